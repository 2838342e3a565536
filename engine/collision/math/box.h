/// Moving points and spheres against boxes, and the distances from a turned box to segments and quads.
/// A path is that of a shape's centre over one step. Unless a sweep says otherwise its normal points out of the box,
/// and one that starts overlapping misses.
#pragma once

#include <array>

#include "engine/collision/math/plane.h"
#include "engine/collision/math/sweep.h"
#include "engine/core/math/matrix.h"

namespace ormo {

/// One side of an aligned box that is centred on the origin.
struct BoxFace {
    static constexpr int kCount = 6;

    /// Face `index` in the order -x, +x, -y, +y, -z, +z, moved outwards by `push`.
    BoxFace(int index, const CVector3& halfExtents, float push = 0);

    /// Whether the point lies over the face. Its edges count.
    [[nodiscard]] bool ContainsPoint(const CVector3& point) const;
    /// Only a segment that moves into the face hits it.
    SweepResult IntersectSegment(const CTSegment& segment) const;

    CVector3 centre;
    CVector3 normal;
    CVector3 halfExtents;  ///< Of the whole box.
    int u;                 ///< The two axes that lie in the face.
    int v;
};

class CTOrientedBox {
public:
    /// Only the rotation of `orientation` is used.
    CTOrientedBox(const CVector3& centre, const CVector3& size, const CMatrix& orientation);

    /// Faces, edges and corners count.
    [[nodiscard]] bool ContainsPoint(const CVector3& point) const;
    /// The first face that the segment crosses, on its way in or out.
    SweepResult IntersectSegment(const CTSegment& segment) const;

    // 0 for what lies inside or passes through. The search may stop at the first value no larger than `threshold`.
    float SquaredDistanceToSegment(const CTSegment& segment, float threshold) const;
    float SquaredDistanceToBoundPlane(const CTBoundPlane& quad, float threshold) const;

private:
    CVector3 ToBoxSpace(const CVector3& point) const { return Rotated(point - m_centre, m_inverse); }

    CMatrix m_rotation;
    CMatrix m_inverse;
    CVector3 m_halfExtents;
    CVector3 m_centre;
};

SweepResult SweepSphereMovingBox(const CTSegment& path, float radius, const CTSegment& boxPath,
                                 const CVector3& halfExtents);
/// Two aligned boxes: the centre of the first against the second, grown by the first's size.
SweepResult SweepPointMovingBox(const CTSegment& path, const CVector3& halfExtentsA, const CTSegment& boxPath,
                                const CVector3& halfExtentsB);
/// Here the normal is the inward one: it points from the sphere into the box.
SweepResult SweepSphereOrientedBox(const CTSegment& path, float radius, const CTSegment& boxPath,
                                   const CVector3& halfExtents, const CMatrix& orientation);

}  // namespace ormo
