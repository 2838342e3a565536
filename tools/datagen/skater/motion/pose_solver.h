/// Turns a pose into the placements of the skeleton's bones.
#pragma once

#include <vector>

#include "platform/kit/anim/pose.h"
#include "tools/datagen/skater/motion/pose.h"

namespace datagen::motion {

/// One for each node of the rig, relative to its parent. The body stoops and shifts as far as it must for the anchored
/// hands and feet to reach their places; where both can't, the feet win.
std::vector<kit::NodePose> SolvePose(const Pose& pose);

}  // namespace datagen::motion
