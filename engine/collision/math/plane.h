/// Planes, quads and segments, and the distances between them.
/// A search that takes a `threshold` may stop at the first squared distance that is no larger.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/collision/math/lanes.h"
#include "engine/collision/math/sweep.h"

namespace ormo {

class CTBoundPlane;
class CTPlane;

struct CTSegment {
    CVector3 start;
    CVector3 end;

    CVector3 PointAt(float t) const { return Lerp(start, end, t); }
    /// At least the sum of the magnitudes of the components of any point that PointAt gives for a `t` from 0 to 1.
    float GetMagnitudeBound() const {
        // The point lies between the ends in each component, but for rounding, which the slack more than covers.
        constexpr float kSlack = 1.0001f;
        const auto larger = [](float a, float b) { return std::max(std::abs(a), std::abs(b)); };
        return (larger(start.x, end.x) + larger(start.y, end.y) + larger(start.z, end.z)) * kSlack;
    }

    /// The foot of `point`; none when it lies beyond an end, or the segment has next to no length.
    std::optional<CVector3> ClosestPoint(const CVector3& point) const;
    /// The distance to that foot.
    std::optional<float> PerpendicularDistance(const CVector3& point) const;

    float SquaredDistanceToPoint(const CVector3& point) const;
    float SquaredDistanceToSegment(const CTSegment& other) const;
    /// To the unbounded plane. `nearest`, when given, receives the segment's nearest point.
    float SquaredDistanceToPlane(const CTPlane& plane, CVector3* nearest = nullptr) const;
    float SquaredDistanceToBoundPlane(const CTBoundPlane& quad, float threshold) const;

    /// Where the segment crosses the plane, from either side, at a point that the plane contains.
    SweepResult IntersectBoundedPlane(const CTPlane& plane) const;
};

class CTPlane {
public:
    CTPlane() = default;
    CTPlane(const CVector3& point, const CVector3& normal) { Set(point, normal); }
    virtual ~CTPlane() = default;

    /// `normal` need not have unit length, but must not be zero.
    void Set(const CVector3& point, const CVector3& normal);
    const CVector3& GetPoint() const { return m_point; }
    const CVector3& GetNormal() const { return m_normal; }

    /// The matrix is a rotation, with or without a translation.
    virtual void Transform(const CMatrix& matrix);
    /// For a point of the plane: whether it lies within the plane's bounds, if it has any.
    [[nodiscard]] virtual bool ContainsPoint(const CVector3&) const { return true; }

    // These five take the plane as unbounded.
    SweepResult IntersectSegment(const CTSegment& segment) const;
    SweepResult IntersectRay(const CVector3& origin, const CVector3& direction) const;
    float SignedDistance(const CVector3& point) const { return m_normal.Dot(point - m_point); }
    float SquaredDistance(const CVector3& point) const { return SignedDistance(point) * SignedDistance(point); }
    CVector3 ProjectPoint(const CVector3& point) const { return point - m_normal * SignedDistance(point); }

private:
    CVector3 m_point;
    CVector3 m_normal;
};

/// A flat, convex quad.
class CTBoundPlane : public CTPlane {
public:
    /// In order around the edge.
    using Corners = std::array<CVector3, 4>;
    static constexpr int kEdgeCount = 4;

    CTBoundPlane(const CVector3& point, const CVector3& normal, const Corners& corners)
        : CTPlane(point, normal), m_corners(corners) {}

    const Corners& GetCorners() const { return m_corners; }
    CTSegment GetEdge(int index) const { return {m_corners[index], m_corners[(index + 1) % kEdgeCount]}; }
    /// Whether a swept sphere also hits it from behind.
    void SetTwoSided(bool twoSided) { m_bTwoSided = twoSided; }
    [[nodiscard]] bool IsTwoSided() const { return m_bTwoSided; }

    void Transform(const CMatrix& matrix) override;
    [[nodiscard]] bool ContainsPoint(const CVector3& point) const override;
    float SquaredDistanceToBoundPlane(const CTBoundPlane& other, float threshold) const;

private:
    Corners m_corners;
    bool m_bTwoSided = false;
};

/// The time is in lengths of `direction` and may be any number. A parallel ray misses, even one in the plane.
SweepResult IntersectRayPlane(const CVector3& origin, const CVector3& direction, const CVector3& planePoint,
                              const CVector3& planeNormal);
/// From either side; both ends count. A crossing up to `endSlack` (a share of the segment) past its end is met at the
/// end, time 1. Inline, as are the tests of points below: a ray that the collision manager casts at the world runs
/// them on every triangle that it meets.
inline SweepResult IntersectSegmentPlane(const CVector3& start, const CVector3& end, const CVector3& planePoint,
                                         const CVector3& planeNormal, float endSlack = 0) {
    // One step's end is the next one's start. Measuring both ends alike means that rounding cannot put that point
    // before the plane in the first step and behind it in the second.
    const float startHeight = (start - planePoint).Dot(planeNormal);
    const float endHeight = (end - planePoint).Dot(planeNormal);
    if (IsNearZero(startHeight - endHeight)) return std::nullopt;
    const float t = startHeight / (startHeight - endHeight);
    return t >= 0 && t <= 1 + endSlack ? SweepResult({std::min(t, 1.0f), planeNormal}) : std::nullopt;
}
[[nodiscard]] bool IsOnPlane(const CVector3& point, const CVector3& planePoint, const CVector3& planeNormal);
std::optional<CVector3> IntersectThreePlanes(const CTPlane& a, const CTPlane& b, const CTPlane& c);
/// The part of the segment behind the plane, if any.
std::optional<CTSegment> ClipSegmentToPlane(const CTSegment& segment, const CVector3& planePoint,
                                            const CVector3& planeNormal);

/// Whether `p` and `q` lie on one side of the line through `a` and `b`. A point on the line is on both.
[[nodiscard]] inline bool SameSideOfLine(const CVector3& p, const CVector3& q, const CVector3& a, const CVector3& b) {
    return Cross(b - a, p - a).Dot(Cross(b - a, q - a)) > -kParallelTolerance;
}

/// Edges and corners count. A point off the triangle's plane is tested against the prism over it.
[[nodiscard]] inline bool PointInTriangle(const CVector3& point, const CVector3& a, const CVector3& b,
                                          const CVector3& c) {
    return SameSideOfLine(point, a, b, c) && SameSideOfLine(point, b, a, c) && SameSideOfLine(point, c, a, b);
}

/// True only where PointInTriangle(point + move, a, b, c), as computed in floats, is true for every `move` whose
/// components' magnitudes add up to at most `reach`. False near an edge, where only that test itself can tell, and for
/// a triangle without area; it saves working out the moved point elsewhere. `magnitude` is at least the sum of the
/// magnitudes of the point's components: a caller that knows such a bound before it has the point keeps the point's
/// own magnitude off the test's path.
[[gnu::always_inline]] [[nodiscard]] inline bool PointSurelyInTriangle(const CVector3& point, float magnitude,
                                                                       float reach, const CVector3& a,
                                                                       const CVector3& b, const CVector3& c) {
    // Each float operation is off by at most a share of 2^-24 of its result. Over the few operations of a test, and
    // the subtraction and addition that make the moved point, a share of 1e-6 of the magnitudes bounds them all.
    constexpr float kRounding = 1e-6f;
    constexpr float kLargest = 1e30f;    // beyond it a product might have overflowed
    constexpr float kSmallest = 1e-30f;  // below it one might have lost its precision

    // PointInTriangle's three tests side by side: each compares, for an edge from `from` to `to`, the point's side of
    // it with the third corner's, `other`.
    const PointLanes from = PointLanes::Of(b, a, a);
    const PointLanes to = PointLanes::Of(c, c, b);
    const PointLanes other = PointLanes::Of(a, b, c);
    const PointLanes edges = to - from;
    const PointLanes fromCorners = PointLanes::Of(point) - from;  // from b, a and a
    const PointLanes areas = Cross(edges, other - from);          // twice the triangle's area long, across it
    const FloatLanes sides = Dot(Cross(edges, fromCorners), areas);

    // A move m shifts what a test compares by Cross(edge, m) . area, at most |edge| |m| |area|, and |m| is at most
    // `reach`; that is compared squared, which needs no root and cannot overflow towards a wrong answer. The rounding
    // of both tests adds a share of the magnitudes involved, which a test multiplies by at most the cube of the longest
    // edge's sum of magnitudes.
    // The point is no farther from a corner than the two magnitudes together, which the slack keeps a bound of the
    // rounded difference too.
    constexpr float kSlack = 1.0001f;
    const float longest = MaxOfThree(SumOfMagnitudes(edges));
    const float farthest = (magnitude + MaxOfThree(SumOfMagnitudes(other))) * kSlack;
    const float rounding = longest * longest * longest * kRounding * (magnitude + farthest + reach + 1);
    const float move = reach * 1.001f;
    const FloatLanes clear = sides - rounding;
    const FloatLanes shiftSquared = Dot(edges, edges) * Dot(areas, areas) * (move * move);
    return longest > kSmallest && AllOfThree((clear > 0) & (clear * clear > shiftSquared) & (sides < kLargest));
}

}  // namespace ormo
