/// Every move of the skater, family by family.
#pragma once

#include "tools/datagen/skater/motion/clip.h"

namespace datagen::motion {

/// Rolling, pushing, jumping, bumping, falling and getting up.
Moves MakeRidingMoves();
/// The board is caught by 70% of a flip.
Moves MakeFlips();
/// A grab is at its height at 50%, where the game freezes it, and back on the board by 80%.
Moves MakeGrabs();
Moves MakeManuals();
/// The rail runs along the model's Z.
Moves MakeGrinds();
/// The coping runs along the model's X, with the ramp at -Z.
Moves MakeLipTricks();
Moves MakeSkitches();

/// What a standing skater passes the time with, in a level and in the menus. All start and end in the idle pose.
std::vector<NamedClip> MakeIdleClips();
/// For the characters who stand in a level.
std::vector<NamedClip> MakeCharacterClips();

}  // namespace datagen::motion
