/// The poses that moves start from, end in and are variations of.
#pragma once

#include "tools/datagen/skater/motion/pose.h"

namespace datagen::motion {

/// Riding at ease, looking over the nose.
Pose Stand();
Pose Crouch();
/// In flight, with the board drawn up a little.
Pose Air();
/// In flight, with the knees at the chest and the board within reach.
Pose Tuck();
/// On the board, but square to the direction of travel.
Pose Forwards();
/// On the ground and facing the model's +Z, with the board stood on its tail under the right hand.
Pose Idle();

// Places for a hand.
Limb Hanging();
Limb Spread();
Limb Raised();
Limb OnHip();
Limb AtChin();
Limb AtTemple();

}  // namespace datagen::motion
