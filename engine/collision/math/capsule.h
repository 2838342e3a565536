/// A capsule that moves by `motion` over one step, against resting boxes, quads and triangles.
#pragma once

#include "engine/collision/math/box.h"
#include "engine/collision/math/plane.h"
#include "engine/collision/math/sphere.h"

namespace ormo {

class IRenderUtilityMgr;

class CTCapsule {
public:
    /// `height` lies between the centres of the two ends, along the Y axis turned by `orientation`.
    CTCapsule(const CVector3& centre, float height, float radius, const CMatrix& orientation);

    CVector3 GetTop() const { return m_centre + m_halfAxis; }
    CVector3 GetBottom() const { return m_centre - m_halfAxis; }

    // Whether they touch anywhere on the way, the start included.
    [[nodiscard]] bool OverlapsOrientedBox(const CTOrientedBox& box, const CVector3& motion) const;
    [[nodiscard]] bool OverlapsBoundPlane(const CTBoundPlane& quad, const CVector3& motion) const;

    /// Misses when moving away from the front face, even of a two-sided triangle.
    SweepResult SweepAgainstTriangle(const CTTriangle& triangle, const CVector3& motion) const;

    /// Red at the start and blue at the end.
    void DrawDebug(IRenderUtilityMgr& drawing, const CVector3& motion) const;

private:
    /// The quad that the axis sweeps; none when the capsule rests or moves along its axis.
    std::optional<CTBoundPlane> GetSweptQuad(const CVector3& motion) const;
    /// What the axis covers in that case.
    CTSegment GetSweptSegment(const CVector3& motion) const;

    CVector3 m_centre;
    CVector3 m_halfAxis;
    float m_radius;
};

}  // namespace ormo
