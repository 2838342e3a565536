/// What challenges show: the givers' halos and icons, the things to collect and to pass, and the moving camera.
#pragma once

#include "tools/datagen/formats/mesh.h"
#include "tools/datagen/output.h"

namespace datagen::levels {

// How near the skater must come, in centimetres.
inline constexpr float kFlagReach = 170;
inline constexpr float kGateReach = 300;

/// An animation for "camera_rig.dff", which eases from the first view to the second.
Bytes EncodeCameraGlide(const Vec3& fromEye, const Vec3& fromTarget, const Vec3& toEye, const Vec3& toTarget,
                        float seconds);

void WriteChallengeModels(COutput& output);

}  // namespace datagen::levels
