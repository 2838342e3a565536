/// Moving points and spheres against spheres, cylinders, planes and triangles.
/// A sweep reports the first contact on the way in, so one that starts inside, or only grazes, misses.
#pragma once

#include <array>

#include "engine/collision/math/plane.h"
#include "engine/collision/math/sweep.h"
#include "platform/kit/query/intersect.h"

namespace ormo {

struct CTTriangle {
    static constexpr int kEdgeCount = 3;

    std::array<CVector3, 3> vertices;
    CVector3 normal;  ///< Of the front face, with unit length.
    bool twoSided = false;

    CTSegment GetEdge(int index) const { return {vertices[index], vertices[(index + 1) % kEdgeCount]}; }
};

/// In its sweeps the sphere moves from its centre to centre + motion.
struct CTSphere {
    CVector3 centre;
    float radius = 0;

    /// Against the plane pushed out by the radius along its normal, from either side.
    SweepResult SweepAgainstPlane(const CTPlane& plane, const CVector3& motion) const;
    SweepResult SweepAgainstTriangle(const CTTriangle& triangle, const CVector3& motion) const;
    SweepResult SweepAgainstBoundPlane(const CTBoundPlane& quad, const CVector3& motion) const;
    /// Whether the sphere touches the quad anywhere on its way, the start included.
    [[nodiscard]] bool TouchesBoundPlane(const CTBoundPlane& quad, const CVector3& motion) const;
};

/// Open at both ends: the body of a capsule, or the rounded edge of a shape that a sphere is swept against.
struct CTCylinder {
    CVector3 centre;
    CVector3 axis;  ///< Of any length but zero.
    float length = 0;
    float radius = 0;

    /// The cylinder whose axis is `segment`.
    static CTCylinder Around(const CTSegment& segment, float radius);

    /// The shortest turn that carries the Y axis onto the cylinder's.
    CMatrix GetAxisRotation() const;
    SweepResult IntersectSegment(const CVector3& start, const CVector3& end) const;
    [[nodiscard]] bool ContainsPoint(const CVector3& point) const;
    /// The cylinder moves and the edge rests. The normal points from the edge towards the cylinder.
    SweepResult SweepAgainstEdge(const CTSegment& edge, const CVector3& motion) const;
};

SweepResult IntersectSegmentSphere(const CVector3& start, const CVector3& end, const CVector3& centre, float radius);
/// Against a cylinder around the Y axis with its middle at the origin.
SweepResult IntersectSegmentCylinderY(const CVector3& start, const CVector3& end, float height, float radius);

/// Both spheres move along their paths over the same step. The normal points from B towards A.
SweepResult SweepSphereSphere(const CTSegment& pathA, float radiusA, const CTSegment& pathB, float radiusB);
/// True also for spheres that overlap at the start.
[[nodiscard]] bool SpheresMeetWhileMoving(const CTSegment& pathA, float radiusA, const CTSegment& pathB, float radiusB);

/// On equal times the face goes before the edges, and they before the corners.
SweepResult SweepSphereTriangle(const CTSegment& path, float radius, const CTTriangle& triangle);
/// On an edge, rounding can put a point just outside both of the triangles that share it, so the point's test moves it
/// this far towards the middle first.
constexpr float kSeamWidth = 0.01f;
/// PointInTriangle of the point so moved.
[[nodiscard]] bool PointInTriangleOffSeam(const CVector3& point, const CVector3& a, const CVector3& b,
                                          const CVector3& c);

/// A point moving into the triangle's front. One that meets an edge meets both of the triangles that share it. Touching
/// counts, as in the kit's test of a line: a path that ends on the triangle meets it at time 1, also where rounding
/// puts the crossing up to kit::kEdgeSlack of the path past its end. Inline: the collision manager runs it on every
/// triangle that a ray of the game's meets.
[[gnu::always_inline]] inline SweepResult SweepPointTriangle(const CTSegment& path, const CTTriangle& triangle) {
    if ((path.end - path.start).Dot(triangle.normal) >= kParallelTolerance) return std::nullopt;
    const auto& [v0, v1, v2] = triangle.vertices;
    const SweepResult hit = IntersectSegmentPlane(path.start, path.end, v0, triangle.normal, kit::kEdgeSlack);
    if (!hit) return std::nullopt;

    // Where the point is well inside, no move off the seam can take it out, and the move need not be worked out: a
    // saving on nearly every ray that the game casts.
    constexpr float kLongestUnitSum = 1.7321f * 1.001f;  // of the components of a vector of length 1, normalized
    const CVector3 point = path.PointAt(hit->time);
    if (PointSurelyInTriangle(point, path.GetMagnitudeBound(), kSeamWidth * kLongestUnitSum, v0, v1, v2)) return hit;
    return PointInTriangleOffSeam(point, v0, v1, v2) ? hit : std::nullopt;
}

}  // namespace ormo
