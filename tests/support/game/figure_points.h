/// The points that show how far a skater's arms, head and board reach: joints, finger tips, and the board's tips and
/// edges. The game's and the bare skeleton's tests look at the same ones.
#pragma once

#include <span>

#include "engine/core/math/vector.h"
#include "tools/datagen/skater/rig.h"

namespace test {

struct FigurePoint {
    const char* name;
    datagen::rig::Bone bone;
    kit::Vec3 offset;  ///< From the bone, in the model's space of the bind pose.

    /// In the bone's own space, for its matrix to place.
    ormo::CVector3 GetPlaceOnBone() const;
};

std::span<const FigurePoint> GetReachingPoints();

}  // namespace test
