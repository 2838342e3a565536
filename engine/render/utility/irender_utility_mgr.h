/// Helper shapes for developers' views. They may be queued at any time; the next camera to end its frame draws them.
#pragma once

#include <span>

#include "engine/core/math/matrix.h"
#include "engine/core/object/object.h"
#include "engine/render/core/color.h"

namespace ormo {

class ICamera;

/// A mesh is built once for each kind and colour, so the first cone or solid cylinder in a colour fixes the segments
/// and the sides of all later ones in that colour.
class IRenderUtilityMgr : public virtual IObject {
public:
    /// Of the shapes queued from now on.
    virtual void SetColor(const Color& color) = 0;

    /// X in red, Y in white and Z in blue, which stays the current colour.
    virtual void DrawAxes(const CVector3& position, float length) = 0;
    virtual void DrawBox(const CVector3& centre, float halfX, float halfY, float halfZ, const CMatrix& orientation) = 0;
    virtual void DrawSphere(const CVector3& centre, float radius) = 0;
    virtual void DrawSphereOriented(const CVector3& centre, float radius, const CMatrix& orientation) = 0;
    virtual void DrawLine(const CVector3& start, const CVector3& end) = 0;
    virtual void DrawLineStrip(std::span<const CVector3> points) = 0;
    virtual void DrawPlane(const CVector3& centre, const CVector3& normal, float halfHeight, float halfWidth,
                           const CMatrix* orientation = nullptr) = 0;
    virtual void DrawCylinder(const CVector3& centre, const CVector3& direction, float length, float radius) = 0;
    /// These two are solid and reach from `base` along `direction`.
    virtual void DrawCone(const CVector3& base, const CVector3& direction, float radius, float height,
                          uint32_t segments) = 0;
    virtual void DrawSolidCylinder(const CVector3& base, const CVector3& direction, float radius, float length,
                                   uint32_t segments, bool twoSided) = 0;

    /// Draws the queue into the camera that is in its update, and empties it.
    virtual void Render(ICamera* camera) = 0;
    virtual void Clear() = 0;
};

}  // namespace ormo
