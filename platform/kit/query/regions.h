// The part of space that a query may reach, as it goes down a tree of axis-aligned splits.
//
// `KeepBelow` and `KeepAbove` narrow a region to one side of a split, and answer false when nothing is left.
// `Meets` answers whether the region reaches a box at all, and a line's `MeetsFour` the same of four boxes side by
// side. They err towards keeping too much: the exact test comes afterwards.
#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/kit/types.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace kit {

/// Four floats that like operations work on at once. Each lane's arithmetic is exactly that of the same operation on
/// one float, so a test of four boxes side by side answers for each what the test of it alone does.
using FourFloats = float __attribute__((vector_size(16)));
using FourMasks = int32_t __attribute__((vector_size(16)));

/// Four boxes, a component to four lanes.
struct FourBoxes {
    FourFloats min[3];
    FourFloats max[3];
};

/// Bit i for each lane i whose mask is set.
[[gnu::always_inline]] inline unsigned MaskBits(FourMasks mask) {
#if defined(__SSE__)
    return unsigned(_mm_movemask_ps(std::bit_cast<__m128>(mask)));
#else
    return (mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u);
#endif
}

[[gnu::always_inline]] inline FourFloats Magnitudes(FourFloats value) {
    return std::bit_cast<FourFloats>(std::bit_cast<FourMasks>(value) & 0x7fff'ffff);
}

/// Borrows its box, which the walk never needs to narrow.
class CBoxRegion {
public:
    explicit CBoxRegion(const Box& box) : m_box(&box) {}

    [[nodiscard]] bool KeepBelow(int axis, float value) const { return (&m_box->min.x)[axis] <= value; }
    [[nodiscard]] bool KeepAbove(int axis, float value) const { return (&m_box->max.x)[axis] >= value; }
    /// Always fully: the box's overlap costs no more than a rough test would.
    template <bool = true>
    [[gnu::always_inline]] [[nodiscard]] bool Meets(const Box& box) const {
        return m_box->min.x <= box.max.x && m_box->min.y <= box.max.y && m_box->min.z <= box.max.z &&
               m_box->max.x >= box.min.x && m_box->max.y >= box.min.y && m_box->max.z >= box.min.z;
    }

private:
    const Box* m_box;
};

/// A line with what a walk measures by it, worked out once for each query.
struct LineCourse {
    explicit LineCourse(const Line& line)
        : line(line),
          middle((line.start + line.end) * 0.5f),
          half((line.end - line.start) * (0.5f + kEndShare)),
          reach(glm::abs(half)),
          roughly(std::max({reach.x, reach.y, reach.z}) < kRoughReach) {
        for (int axis = 0; axis < 3; ++axis) {
            // Only read where the line crosses a plane of that axis, so never where it runs flat.
            const float along = line.end[axis] - line.start[axis];
            inverse[axis] = along == 0.0f ? 0.0f : 1.0f / along;
        }
    }

    /// Twice the share of its length by which the exact test lets a line reach past each end.
    static constexpr float kEndShare = 2e-4f;
    /// Half the length from which a line passes by so many of a tree's sides that their rough tests cost more than
    /// they save: a long probe runs down the tree by its splits alone, as fast.
    static constexpr float kRoughReach = 250;  // in the geometry's units

    Line line;
    Vec3 middle;
    Vec3 half;         ///< From the middle to the end, lengthened by the share.
    Vec3 reach;        ///< The magnitudes of `half`.
    float inverse[3];  ///< Of the line's step along each axis.
    bool roughly;      ///< Whether the rough tests of boxes pay.
};

/// A stretch of a borrowed line, so that a long probe visits only the leaves that it passes through.
class CLineRegion {
public:
    explicit CLineRegion(const LineCourse& course) : m_course(&course) {}

    [[nodiscard]] bool KeepBelow(int axis, float value) {
        const float atStart = Start(axis) - value - kSlack;
        return KeepNegative(atStart, End(axis) - value - kSlack, -atStart * m_course->inverse[axis]);
    }
    [[nodiscard]] bool KeepAbove(int axis, float value) {
        const float atStart = value - Start(axis) - kSlack;
        return KeepNegative(atStart, value - End(axis) - kSlack, atStart * m_course->inverse[axis]);
    }
    /// Whether the whole line, a little longer at both ends, passes through the box: the stretch does not narrow it.
    /// Measured from the box's centre along its sides, and with `kAcross` across them too, with no division. A box
    /// without finite corners is always met.
    template <bool kAcross = true>
    [[gnu::always_inline]] [[nodiscard]] bool Meets(const Box& box) const {
        const LineCourse& course = *m_course;
        if constexpr (!kAcross) {
            if (!course.roughly) return true;
        }
        const Vec3 size = (box.max - box.min) * 0.5f;
        const Vec3 offset = course.middle - (box.min + box.max) * 0.5f;
        const Vec3& reach = course.reach;
        if (std::abs(offset.x) > size.x + reach.x || std::abs(offset.y) > size.y + reach.y ||
            std::abs(offset.z) > size.z + reach.z) {
            return false;
        }
        if constexpr (!kAcross) return true;
        const Vec3 turn = glm::cross(offset, course.half);
        return !(std::abs(turn.x) > size.y * reach.z + size.z * reach.y ||
                 std::abs(turn.y) > size.x * reach.z + size.z * reach.x ||
                 std::abs(turn.z) > size.x * reach.y + size.y * reach.x);
    }
    /// Whether a walk should test the boxes of four sides at a time rather than go by the splits. A long line passes by
    /// too few of a tree's sides for their boxes to pay, where its stretch between the splits narrows fast.
    [[nodiscard]] bool PrefersBoxes() const { return m_course->roughly; }
    /// Bit i for each box i that `Meets` (with `kAcross`) would answer true of, by the same operations in each lane.
    [[gnu::always_inline]] unsigned MeetsFour(const FourBoxes& boxes) const {
        const LineCourse& course = *m_course;
        FourFloats size[3], offset[3];
        FourMasks apart{};
        for (int axis = 0; axis < 3; ++axis) {
            size[axis] = (boxes.max[axis] - boxes.min[axis]) * 0.5f;
            offset[axis] = course.middle[axis] - (boxes.min[axis] + boxes.max[axis]) * 0.5f;
            apart |= Magnitudes(offset[axis]) > size[axis] + course.reach[axis];
        }
        const Vec3& half = course.half;
        const Vec3& reach = course.reach;
        // The components of glm::cross(offset, half), each worked out as it does.
        const FourFloats turnX = offset[1] * half.z - half.y * offset[2];
        const FourFloats turnY = offset[2] * half.x - half.z * offset[0];
        const FourFloats turnZ = offset[0] * half.y - half.x * offset[1];
        apart |= Magnitudes(turnX) > size[1] * reach.z + size[2] * reach.y;
        apart |= Magnitudes(turnY) > size[0] * reach.z + size[2] * reach.x;
        apart |= Magnitudes(turnZ) > size[0] * reach.y + size[1] * reach.x;
        return MaskBits(~apart);
    }

private:
    /// Covers the rounding of coordinates as large as a level's.
    static constexpr float kSlack = 0.05f;

    /// Keeps the stretch where a quantity that runs from `atStart` to `atEnd` along the line is at most zero; it is
    /// zero at `crossing` where the two differ in sign.
    [[nodiscard]] bool KeepNegative(float atStart, float atEnd, float crossing) {
        if (atStart <= 0.0f && atEnd <= 0.0f) return true;
        if (atStart > 0.0f && atEnd > 0.0f) return false;
        if (atStart > 0.0f) {
            m_from = std::max(m_from, crossing);
        } else {
            m_to = std::min(m_to, crossing);
        }
        return m_from <= m_to;
    }

    // Read as arrays, as the box does: a vector's own index picks its component by a switch, on every split.
    float Start(int axis) const { return (&m_course->line.start.x)[axis]; }
    float End(int axis) const { return (&m_course->line.end.x)[axis]; }

    const LineCourse* m_course;
    float m_from = 0.0f;
    float m_to = 1.0f;
};

}  // namespace kit
