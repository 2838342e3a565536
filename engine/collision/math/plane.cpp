/*
 * Finds where segments, rays and planes cross, and builds distances in layers: point to segment,
 * segment to segment, segment to quad, quad to quad. Each layer takes the least of several
 * candidates from the one below, and kNoResult fills in for a candidate that does not apply. Once
 * a search has stopped at its threshold, its result tells that the distance is within it, but need
 * not be the least.
 */
#include "engine/collision/math/plane.h"

#include <algorithm>

#include "engine/core/math/matrix.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

/// The squared distance from `point` straight to the quad's face; kNoResult when it does not lie over the quad.
float SquaredDistanceToFace(const CVector3& point, const CTBoundPlane& quad) {
    return quad.ContainsPoint(quad.ProjectPoint(point)) ? quad.SquaredDistance(point) : kNoResult;
}

}  // namespace

SweepResult IntersectRayPlane(const CVector3& origin, const CVector3& direction, const CVector3& planePoint,
                              const CVector3& planeNormal) {
    const float approach = direction.Dot(planeNormal);
    if (IsNearZero(approach)) return std::nullopt;
    // From a height of 6 with an approach of -2 this is -6 / -2, a time of 3. The length of the
    // normal cancels out here, though not in the parallel test above.
    return SweepHit{(planePoint - origin).Dot(planeNormal) / approach, planeNormal};
}

bool IsOnPlane(const CVector3& point, const CVector3& planePoint, const CVector3& planeNormal) {
    // The tolerance is a distance only if the normal has unit length.
    return IsNearZero(planeNormal.Dot(point - planePoint), kOnPlaneTolerance);
}

std::optional<CVector3> IntersectThreePlanes(const CTPlane& a, const CTPlane& b, const CTPlane& c) {
    const auto term = [](const CTPlane& plane, const CTPlane& second, const CTPlane& third) {
        // The cyclic order of the arguments gives all three terms the sign of `volume`. For the
        // planes x = 2, y = 3 and z = 4 the volume is 1 and the terms add up to (2, 3, 4). A
        // volume near zero means that the planes share no single point.
        return Cross(second.GetNormal(), third.GetNormal()) * plane.GetNormal().Dot(plane.GetPoint());
    };
    const float volume = a.GetNormal().Dot(Cross(b.GetNormal(), c.GetNormal()));
    if (IsNearZero(volume)) return std::nullopt;
    return (term(a, b, c) + term(b, c, a) + term(c, a, b)) / volume;
}

std::optional<CTSegment> ClipSegmentToPlane(const CTSegment& segment, const CVector3& planePoint,
                                            const CVector3& planeNormal) {
    // A point on the plane, or less than the tolerance behind it, counts as in front, so a segment
    // that lies in the plane is dropped.
    const bool startInFront = (segment.start - planePoint).Dot(planeNormal) > -kParallelTolerance;
    const bool endInFront = (segment.end - planePoint).Dot(planeNormal) > -kParallelTolerance;
    if (startInFront && endInFront) return std::nullopt;
    if (!startInFront && !endInFront) return segment;

    // A start a hair behind the plane counts as in front, which puts the crossing just before time
    // 0. The ray test accepts that where IntersectSegmentPlane would miss. From height 2 to -6 the
    // cut is at 0.25, and the rest is kept.
    const SweepResult crossing = IntersectRayPlane(segment.start, segment.end - segment.start, planePoint, planeNormal);
    if (!crossing) return segment;
    const CVector3 cut = segment.PointAt(crossing->time);
    return startInFront ? CTSegment{cut, segment.end} : CTSegment{segment.start, cut};
}

void CTPlane::Set(const CVector3& point, const CVector3& normal) {
    ORMO_CHECK_MSG(normal != CVector3(), "a zero normal");
    m_point = point;
    // SignedDistance and ProjectPoint rely on the unit length.
    m_normal = Normalized(normal);
}

void CTPlane::Transform(const CMatrix& matrix) {
    m_point.TransformPoint(matrix);
    m_normal.TransformVector(matrix);
    // Keeps rounding from building up over repeated transforms, and spares the work while the
    // length still holds.
    if (!IsNearZero(m_normal.LengthSquared() - 1)) m_normal.Normalize();
}

SweepResult CTPlane::IntersectSegment(const CTSegment& segment) const {
    return IntersectSegmentPlane(segment.start, segment.end, m_point, m_normal);
}

SweepResult CTPlane::IntersectRay(const CVector3& origin, const CVector3& direction) const {
    return IntersectRayPlane(origin, direction, m_point, m_normal);
}

void CTBoundPlane::Transform(const CMatrix& matrix) {
    for (CVector3& corner : m_corners) corner.TransformPoint(matrix);
    CTPlane::Transform(matrix);
}

bool CTBoundPlane::ContainsPoint(const CVector3& point) const {
    const auto& [c0, c1, c2, c3] = m_corners;
    // The halves share the diagonal from c0 to c2, which counts for both, so no point on it falls
    // between them. This needs the corners in order around the edge.
    return PointInTriangle(point, c0, c1, c2) || PointInTriangle(point, c2, c3, c0);
}

float CTBoundPlane::SquaredDistanceToBoundPlane(const CTBoundPlane& other, float threshold) const {
    // Two flat quads are nearest somewhere on an edge of one of them.
    float best = kNoResult;
    for (int edge = 0; edge < kEdgeCount && best > threshold; ++edge) {
        best = std::min({best, GetEdge(edge).SquaredDistanceToBoundPlane(other, threshold),
                         other.GetEdge(edge).SquaredDistanceToBoundPlane(*this, threshold)});
    }
    return best;
}

std::optional<CVector3> CTSegment::ClosestPoint(const CVector3& point) const {
    const float lengthSquared = start.DistanceSquared(end);
    if (IsNearZero(lengthSquared)) return std::nullopt;
    // On a segment from x = 0 to 4, a point at x = 1 gives 4 / 16 = 0.25, and one at x = 6 gives
    // 1.5, which has no foot.
    const float t = (point - start).Dot(end - start) / lengthSquared;
    return t >= 0 && t <= 1 ? std::optional(PointAt(t)) : std::nullopt;
}

std::optional<float> CTSegment::PerpendicularDistance(const CVector3& point) const {
    const std::optional<CVector3> foot = ClosestPoint(point);
    return foot ? std::optional(foot->Distance(point)) : std::nullopt;
}

float CTSegment::SquaredDistanceToPoint(const CVector3& point) const {
    if (const std::optional<CVector3> foot = ClosestPoint(point)) return foot->DistanceSquared(point);
    return std::min(start.DistanceSquared(point), end.DistanceSquared(point));
}

float CTSegment::SquaredDistanceToSegment(const CTSegment& other) const {
    // The plane through one line and the common perpendicular cuts the other line at its nearest point.
    const CVector3 direction = end - start;
    const CVector3 otherDirection = other.end - other.start;
    const CVector3 perpendicular = Cross(direction, otherDirection);
    // Take a segment along x from 0 to 4, and another at x = 1, z = 3 that runs from y = -1 to 1.
    // The cuts fall at 0.5 on the other and 0.25 on this one, 3 apart, which gives 9. For parallel
    // segments both normals are zero, both cuts miss and the ends decide.
    const SweepResult onOther = IntersectSegmentPlane(other.start, other.end, start, Cross(direction, perpendicular));
    const SweepResult onThis = IntersectSegmentPlane(start, end, other.start, Cross(otherDirection, perpendicular));

    // The ends are always measured too: between lines that are all but parallel, the cuts are mostly rounding.
    return std::min(
        {onOther && onThis ? other.PointAt(onOther->time).DistanceSquared(PointAt(onThis->time)) : kNoResult,
         SquaredDistanceToPoint(other.start), SquaredDistanceToPoint(other.end), other.SquaredDistanceToPoint(start),
         other.SquaredDistanceToPoint(end)});
}

float CTSegment::SquaredDistanceToPlane(const CTPlane& plane, CVector3* nearest) const {
    if (const SweepResult crossing = plane.IntersectSegment(*this)) {
        if (nearest) *nearest = PointAt(crossing->time);
        return 0;
    }
    // Without a crossing both ends lie on one side, or the segment is all but parallel to the
    // plane. On a tie `nearest` is the end.
    const CVector3& nearerEnd = plane.SquaredDistance(start) < plane.SquaredDistance(end) ? start : end;
    if (nearest) *nearest = nearerEnd;
    return plane.SquaredDistance(nearerEnd);
}

float CTSegment::SquaredDistanceToBoundPlane(const CTBoundPlane& quad, float threshold) const {
    if (IntersectBoundedPlane(quad)) return 0;
    // A segment that does not pass through the quad is nearest to it at an end that lies over the
    // face, or at one of the quad's edges. One lying within the quad counts as parallel and misses
    // above, but its ends give 0 here.
    float best = std::min(SquaredDistanceToFace(start, quad), SquaredDistanceToFace(end, quad));
    for (int edge = 0; edge < CTBoundPlane::kEdgeCount && best > threshold; ++edge) {
        best = std::min(best, SquaredDistanceToSegment(quad.GetEdge(edge)));
    }
    return best;
}

SweepResult CTSegment::IntersectBoundedPlane(const CTPlane& plane) const {
    const SweepResult crossing = plane.IntersectSegment(*this);
    // ContainsPoint is virtual: a plain plane accepts any crossing, a quad those within its
    // corners.
    return crossing && plane.ContainsPoint(PointAt(crossing->time)) ? crossing : std::nullopt;
}

}  // namespace ormo
