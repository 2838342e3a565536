#include "engine/collision/math/swept_box.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/matrix.h"

namespace ormo {
namespace {

/// What a resting shape covers along one direction.
struct Extent {
    float low;
    float high;
};

/// The times at which a moving box overlaps a resting shape along every direction tried so far.
/// Positions are measured from the box's start. `Measure` gives the shape's Extent along a unit direction.
template <class Measure>
class COverlapWindow {
public:
    COverlapWindow(const CTSweptBox& box, const CVector3& motion, Measure measure)
        : m_box(box), m_motion(motion), m_measure(measure) {}

    /// A zero direction, as parallel edges give, says nothing. On equal times the earlier direction stays the normal.
    void Narrow(CVector3 direction) {
        if (direction.IsZero()) return;
        direction.Normalize();
        const Extent shape = m_measure(direction);
        const float reach = m_box.GetReach(direction);
        const float low = shape.low - reach;
        const float high = shape.high + reach;

        const float speed = m_motion.Dot(direction);
        if (IsNearZero(speed)) {
            if (low >= 0 || high <= 0) m_exit = -kNoResult;
            return;
        }
        const float entry = (speed > 0 ? low : high) / speed;
        if (entry > m_entry.time) m_entry = {entry, speed > 0 ? -direction : direction};
        m_exit = std::min(m_exit, (speed > 0 ? high : low) / speed);
    }

    /// Tries the cross products of `edge` with each of the box's axes.
    void NarrowByEdge(const CVector3& edge) {
        for (const CVector3& axis : m_box.axes) Narrow(Cross(axis, edge));
    }

    SweepResult GetContact() const {
        if (m_entry.time > m_exit || !IsWithinRange(m_entry.time, 1, 0, kParallelTolerance)) return std::nullopt;
        return SweepHit{std::clamp(m_entry.time, 0.0f, 1.0f), m_entry.normal};
    }

private:
    const CTSweptBox& m_box;
    CVector3 m_motion;
    Measure m_measure;
    SweepHit m_entry{-kNoResult, {}};
    float m_exit = kNoResult;
};

}  // namespace

CTSweptBox::CTSweptBox(const CTSegment& path, const CVector3& halfExtents, const CMatrix& orientation)
    : start(path.start),
      motion(path.end - path.start),
      halfExtents(halfExtents),
      axes{orientation.GetRight(), orientation.GetUp(), orientation.GetAt()} {}

float CTSweptBox::GetReach(const CVector3& direction) const {
    float reach = 0;
    for (int axis = 0; axis < 3; ++axis) reach += std::abs(axes[axis].Dot(direction)) * halfExtents[axis];
    return reach;
}

SweepResult SweepOrientedBoxes(const CTSweptBox& a, const CTSweptBox& b) {
    COverlapWindow window(a, a.motion - b.motion, [&](const CVector3& direction) {
        const float centre = (b.start - a.start).Dot(direction);
        const float reach = b.GetReach(direction);
        return Extent{centre - reach, centre + reach};
    });
    for (const CVector3& axis : b.axes) window.Narrow(axis);
    for (const CVector3& axis : a.axes) window.Narrow(axis);
    for (const CVector3& axis : b.axes) window.NarrowByEdge(axis);
    return window.GetContact();
}

SweepResult SweepOrientedBoxTriangle(const CTSweptBox& box, const CTTriangle& triangle) {
    COverlapWindow window(box, box.motion, [&](const CVector3& direction) {
        const auto along = [&](int vertex) { return (triangle.vertices[vertex] - box.start).Dot(direction); };
        const auto [low, high] = std::minmax({along(0), along(1), along(2)});
        return Extent{low, high};
    });
    window.Narrow(triangle.normal);
    for (const CVector3& axis : box.axes) window.Narrow(axis);
    for (int index = 0; index < CTTriangle::kEdgeCount; ++index) {
        const CTSegment edge = triangle.GetEdge(index);
        window.NarrowByEdge(Normalized(edge.end - edge.start));
    }
    return window.GetContact();
}

}  // namespace ormo
