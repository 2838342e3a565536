/// Short ways from a level object to the level in play. Each copes with a level that is only partly set up or torn
/// down.
#pragma once

#include <string_view>

#include "game/base/util/level_scene.h"
#include "game/skater/player_skater.h"
#include "game/world/skate_object.h"

namespace zb_skateboarding {

class CChallenge;
class CNPC;

/// From the level's "objects" groups.
OrmoPtr<CSkateObject> FindLevelObject(std::string_view name);
/// Null for an info spot too.
OrmoPtr<CNPC> FindEngagedCharacter();
/// The challenge of the character that the player is engaged with, or null.
OrmoPtr<CChallenge> FindEngagedChallenge();
void PlayLevelSound(std::string_view name);

}  // namespace zb_skateboarding
