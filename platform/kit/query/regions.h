// The part of space that a query may reach, as it goes down a tree of axis-aligned splits.
//
// `KeepBelow` and `KeepAbove` narrow a region to one side of a split, and answer false when nothing is left.
// Both err towards keeping too much: the exact test comes afterwards.
#pragma once

#include <algorithm>

#include "platform/kit/types.h"

namespace kit {

/// Borrows its box, which the walk never needs to narrow.
class CBoxRegion {
public:
    explicit CBoxRegion(const Box& box) : m_box(&box) {}

    bool KeepBelow(int axis, float value) const { return (&m_box->min.x)[axis] <= value; }
    bool KeepAbove(int axis, float value) const { return (&m_box->max.x)[axis] >= value; }

private:
    const Box* m_box;
};

/// A stretch of a borrowed line, so that a long probe visits only the leaves that it passes through.
class CLineRegion {
public:
    explicit CLineRegion(const Line& line) : m_line(&line) {}

    bool KeepBelow(int axis, float value) {
        return KeepNegative(Start(axis) - value - kSlack, End(axis) - value - kSlack);
    }
    bool KeepAbove(int axis, float value) {
        return KeepNegative(value - Start(axis) - kSlack, value - End(axis) - kSlack);
    }

private:
    /// Covers the rounding of coordinates as large as a level's.
    static constexpr float kSlack = 0.05f;

    /// Keeps the stretch where a quantity that runs from `atStart` to `atEnd` along the line is at most zero.
    bool KeepNegative(float atStart, float atEnd) {
        if (atStart <= 0.0f && atEnd <= 0.0f) return true;
        if (atStart > 0.0f && atEnd > 0.0f) return false;
        const float crossing = atStart / (atStart - atEnd);
        if (atStart > 0.0f) {
            m_from = std::max(m_from, crossing);
        } else {
            m_to = std::min(m_to, crossing);
        }
        return m_from <= m_to;
    }

    // Read as arrays, as the box does: a vector's own index picks its component by a switch, on every split.
    float Start(int axis) const { return (&m_line->start.x)[axis]; }
    float End(int axis) const { return (&m_line->end.x)[axis]; }

    const Line* m_line;
    float m_from = 0.0f;
    float m_to = 1.0f;
};

}  // namespace kit
