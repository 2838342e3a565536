#include "engine/collision/math/sphere.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/matrix.h"

namespace ormo {
namespace {

/// When, within the step, a point that moves from `offset` by `motion` comes within `radius` of the origin.
std::optional<float> FindEntryTime(const CVector3& offset, const CVector3& motion, float radius) {
    const float speedSquared = motion.LengthSquared();
    if (IsNearZero(speedSquared)) return std::nullopt;

    // Solved from the nearest point of the line: the plain discriminant cancels badly on a long, fast path.
    const float nearestTime = -offset.Dot(motion) / speedSquared;
    const float depthSquared = radius * radius - (offset + motion * nearestTime).LengthSquared();
    if (depthSquared <= 0) return std::nullopt;
    const float t = nearestTime - std::sqrt(depthSquared / speedSquared);
    return t >= 0 && t <= 1 ? std::optional(t) : std::nullopt;
}

CVector3 Flattened(const CVector3& v) {
    return {v.x, 0, v.z};
}

/// Undoes a pure rotation, whose inverse is its transpose.
CVector3 Unrotated(const CVector3& v, const CMatrix& rotation) {
    return {v.Dot(rotation.GetRight()), v.Dot(rotation.GetUp()), v.Dot(rotation.GetAt())};
}

/// The contact of a moving cylinder's side with the inner part of an edge.
SweepResult SweepSideAgainstEdge(const CTCylinder& cylinder, const CTSegment& edge, const CVector3& motion) {
    const CVector3 axis = Normalized(cylinder.axis);
    CVector3 normal = Cross(edge.end - edge.start, axis);
    if (normal.IsZero()) return std::nullopt;
    if (motion.Dot(normal) > 0) normal = -normal;

    const CTPlane edgePlane(edge.start, normal);
    const SweepResult hit = CTSphere{cylinder.centre, cylinder.radius}.SweepAgainstPlane(edgePlane, motion);
    if (!hit) return std::nullopt;

    // The side now lies in the edge's plane, along one line. They touch if that line and the edge cross.
    const CVector3 centre = cylinder.centre + motion * hit->time;
    const SweepResult cut = IntersectSegmentPlane(edge.start, edge.end, centre, Cross(hit->normal, axis));
    if (!cut) return std::nullopt;
    const CVector3 onAxis = edge.PointAt(cut->time) - motion * hit->time + hit->normal * cylinder.radius;
    return cylinder.ContainsPoint(onAxis) ? hit : std::nullopt;
}

/// Whether a sphere's centre comes near enough to an edge or a corner along its path to meet it, to pass over the
/// tests of those that it cannot meet. The slack covers the rounding of those tests, which measure in the same
/// centimetres.
class PathReach {
public:
    PathReach(const CTSegment& path, float radius)
        : m_start(path.start),
          m_motion(path.end - path.start),
          m_speedSquared(m_motion.LengthSquared()),
          m_radius(radius),
          m_slack(kAbsoluteSlack + kShareSlack * (radius + std::sqrt(m_speedSquared))) {}

    /// By the nearest point of the path.
    bool MayMeetCorner(const CVector3& corner) const {
        const CVector3 offset = corner - m_start;
        const float along = m_speedSquared > 0 ? std::clamp(offset.Dot(m_motion) / m_speedSquared, 0.0f, 1.0f) : 0.0f;
        return (offset - m_motion * along).Length() <= m_radius + m_slack;
    }
    /// By the nearest points of the path and the edge. Where the two are all but parallel, rounding may pick others,
    /// but those lie no farther apart than the slack covers.
    bool MayMeetEdge(const CTSegment& edge) const {
        const CVector3 along = edge.end - edge.start;
        const CVector3 offset = m_start - edge.start;
        const float lengthSquared = along.LengthSquared();
        const float onEdge = along.Dot(offset);
        float path = 0, side = 0;
        if (m_speedSquared == 0) {
            side = lengthSquared > 0 ? std::clamp(onEdge / lengthSquared, 0.0f, 1.0f) : 0.0f;
        } else {
            const float onPath = m_motion.Dot(offset);
            if (lengthSquared == 0) {
                path = std::clamp(-onPath / m_speedSquared, 0.0f, 1.0f);
            } else {
                const float both = m_motion.Dot(along);
                const float denominator = m_speedSquared * lengthSquared - both * both;
                path = denominator > 0 ? std::clamp((both * onEdge - onPath * lengthSquared) / denominator, 0.0f, 1.0f)
                                       : 0.0f;
                side = (both * path + onEdge) / lengthSquared;
                if (side < 0) {
                    side = 0;
                    path = std::clamp(-onPath / m_speedSquared, 0.0f, 1.0f);
                } else if (side > 1) {
                    side = 1;
                    path = std::clamp((both - onPath) / m_speedSquared, 0.0f, 1.0f);
                }
            }
        }
        const float gap = (offset + m_motion * path - along * side).Length();
        return gap <= m_radius + m_slack + kShareSlack * std::sqrt(lengthSquared);
    }

private:
    static constexpr float kAbsoluteSlack = 0.01f;  // cm
    static constexpr float kShareSlack = 1e-3f;     // of the lengths measured

    CVector3 m_start;
    CVector3 m_motion;
    float m_speedSquared;
    float m_radius;
    float m_slack;
};

}  // namespace

SweepResult IntersectSegmentSphere(const CVector3& start, const CVector3& end, const CVector3& centre, float radius) {
    const std::optional<float> t = FindEntryTime(start - centre, end - start, radius);
    if (!t) return std::nullopt;
    return SweepHit{*t, Normalized(start - centre + (end - start) * *t)};
}

SweepResult IntersectSegmentCylinderY(const CVector3& start, const CVector3& end, float height, float radius) {
    const std::optional<float> t = FindEntryTime(Flattened(start), Flattened(end - start), radius);
    if (!t) return std::nullopt;
    const CVector3 contact = Lerp(start, end, *t);
    if (std::abs(contact.y) > height / 2) return std::nullopt;
    return SweepHit{*t, Normalized(Flattened(contact))};
}

SweepResult SweepSphereSphere(const CTSegment& pathA, float radiusA, const CTSegment& pathB, float radiusB) {
    return IntersectSegmentSphere(pathA.start - pathB.start, pathA.end - pathB.end, {}, radiusA + radiusB);
}

bool SpheresMeetWhileMoving(const CTSegment& pathA, float radiusA, const CTSegment& pathB, float radiusB) {
    const CVector3 offset = pathB.start - pathA.start;
    const CVector3 motion = (pathB.end - pathB.start) - (pathA.end - pathA.start);
    const float reach = radiusA + radiusB;

    // The squared distance less the squared reach is a t^2 + 2 b t + c.
    const float a = motion.LengthSquared();
    const float b = offset.Dot(motion);
    const float c = offset.LengthSquared() - reach * reach;
    if (c < 0) return true;
    if (b >= 0) return false;
    const bool stillApproachingAtEnd = a + b <= 0;
    if (stillApproachingAtEnd && a + 2 * b + c >= 0) return false;
    return b * b - a * c > 0;
}

SweepResult SweepSphereTriangle(const CTSegment& path, float radius, const CTTriangle& triangle) {
    const bool fromBehind = (path.end - path.start).Dot(triangle.normal) > 0;
    if (fromBehind && !triangle.twoSided) return std::nullopt;
    const CVector3 normal = fromBehind ? -triangle.normal : triangle.normal;

    // The face is pushed out to meet the sphere's centre. Nothing else of the triangle can be met before it.
    const auto& [v0, v1, v2] = triangle.vertices;
    const CVector3 push = normal * radius;
    const SweepResult face = IntersectSegmentPlane(path.start, path.end, v0 + push, normal);
    if (face && PointInTriangle(path.PointAt(face->time) - push, v0, v1, v2)) return face;

    // Where the sphere meets an edge or a corner, its centre comes within the radius of it. Tests that its path keeps
    // clear of that, by more than their rounding, would miss, and are passed over: in a mesh of triangles smaller
    // than the sphere, most of those that it passes near.
    const PathReach reach(path, radius);
    SweepResult best;
    for (int index = 0; index < CTTriangle::kEdgeCount; ++index) {
        const CTSegment side = triangle.GetEdge(index);
        if (!reach.MayMeetEdge(side)) continue;
        const CTCylinder edge = CTCylinder::Around(side, radius);
        if (!edge.axis.IsZero()) KeepEarliest(best, edge.IntersectSegment(path.start, path.end));
    }
    for (const CVector3& vertex : triangle.vertices) {
        if (reach.MayMeetCorner(vertex))
            KeepEarliest(best, IntersectSegmentSphere(path.start, path.end, vertex, radius));
    }
    return best;
}

SweepResult CTSphere::SweepAgainstPlane(const CTPlane& plane, const CVector3& motion) const {
    const CVector3& normal = plane.GetNormal();
    return IntersectSegmentPlane(centre, centre + motion, plane.GetPoint() + normal * radius, normal);
}

bool PointInTriangleOffSeam(const CVector3& point, const CVector3& a, const CVector3& b, const CVector3& c) {
    const CVector3 inwards = Normalized((a + b + c) / 3 - point);
    return PointInTriangle(point + inwards * kSeamWidth, a, b, c);
}

SweepResult CTSphere::SweepAgainstTriangle(const CTTriangle& triangle, const CVector3& motion) const {
    return SweepSphereTriangle({centre, centre + motion}, radius, triangle);
}

SweepResult CTSphere::SweepAgainstBoundPlane(const CTBoundPlane& quad, const CVector3& motion) const {
    const auto& [c0, c1, c2, c3] = quad.GetCorners();
    SweepResult best = SweepAgainstTriangle({{c0, c1, c2}, quad.GetNormal(), quad.IsTwoSided()}, motion);
    KeepEarliest(best, SweepAgainstTriangle({{c2, c3, c0}, quad.GetNormal(), quad.IsTwoSided()}, motion));
    return best;
}

bool CTSphere::TouchesBoundPlane(const CTBoundPlane& quad, const CVector3& motion) const {
    const CTSegment path{centre, centre + motion};
    const float radiusSquared = radius * radius;
    CVector3 nearest;
    if (path.SquaredDistanceToPlane(quad, &nearest) > radiusSquared) return false;
    if (quad.ContainsPoint(quad.ProjectPoint(nearest))) return true;
    for (int edge = 0; edge < CTBoundPlane::kEdgeCount; ++edge) {
        if (quad.GetEdge(edge).SquaredDistanceToSegment(path) <= radiusSquared) return true;
    }
    return false;
}

CTCylinder CTCylinder::Around(const CTSegment& segment, float radius) {
    return {segment.PointAt(0.5f), segment.start - segment.end, segment.start.Distance(segment.end), radius};
}

CMatrix CTCylinder::GetAxisRotation() const {
    // Written out rather than made from an angle: an arc cosine is too coarse for a long edge that is nearly upright.
    const CVector3 up = Normalized(axis);
    const float tiltSquared = up.x * up.x + up.z * up.z;
    if (tiltSquared == 0) return {};
    const float bend = (1 - up.y) / tiltSquared;
    return CMatrix({1 - bend * up.x * up.x, -up.x, -bend * up.x * up.z}, up,
                   {-bend * up.x * up.z, -up.z, 1 - bend * up.z * up.z}, {});
}

SweepResult CTCylinder::IntersectSegment(const CVector3& start, const CVector3& end) const {
    const CMatrix rotation = GetAxisRotation();
    const CVector3 localStart = Unrotated(start - centre, rotation);
    const CVector3 localEnd = Unrotated(end - centre, rotation);
    return Rotated(IntersectSegmentCylinderY(localStart, localEnd, length, radius), rotation);
}

bool CTCylinder::ContainsPoint(const CVector3& point) const {
    const CVector3 halfAxis = Normalized(axis) * (length / 2);
    const std::optional<float> distance = CTSegment{centre - halfAxis, centre + halfAxis}.PerpendicularDistance(point);
    return distance && *distance <= radius;
}

SweepResult CTCylinder::SweepAgainstEdge(const CTSegment& edge, const CVector3& motion) const {
    SweepResult best = SweepSideAgainstEdge(*this, edge, motion);
    for (const CVector3& point : {edge.start, edge.end}) {
        KeepEarliest(best, Reversed(IntersectSegment(point, point - motion)));
    }
    return best;
}

}  // namespace ormo
