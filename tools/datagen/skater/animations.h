/// The skaters' and the characters' animation files, and the two default animation lists that name the skaters'.
#pragma once

#include "tools/datagen/output.h"

namespace datagen {

/// Writes "models/anims/", the animations of "models/NPC/", "models/default.xml" and "models/default_npc.xml".
void GenerateSkaterAnimations(COutput& output);

}  // namespace datagen
