/// A turned box that moves over one step, against another such box or a resting triangle.
///
/// Two convex shapes touch when no direction separates them, and only their face normals and the cross products of
/// their edges can. Along each of these the shapes overlap for one stretch of time; the contact is where all the
/// stretches have begun and none has ended. Face, edge and corner contacts all come out of that one rule.
#pragma once

#include <array>

#include "engine/collision/math/plane.h"
#include "engine/collision/math/sphere.h"
#include "engine/collision/math/sweep.h"

namespace ormo {

/// It does not turn during the step.
struct CTSweptBox {
    CTSweptBox(const CTSegment& path, const CVector3& halfExtents, const CMatrix& orientation);

    /// How far the box reaches from its centre along a unit direction.
    float GetReach(const CVector3& direction) const;

    CVector3 start;  ///< Of the centre.
    CVector3 motion;
    CVector3 halfExtents;
    std::array<CVector3, 3> axes;  ///< The box's X, Y and Z in the world.
};

// Only contacts within the step are reported, so shapes that overlap at its start miss. The normal is in world space,
// has unit length and points towards the first box.
SweepResult SweepOrientedBoxes(const CTSweptBox& a, const CTSweptBox& b);
SweepResult SweepOrientedBoxTriangle(const CTSweptBox& box, const CTTriangle& triangle);

}  // namespace ormo
