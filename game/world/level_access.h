/// Short ways from a level object to the level in play. Each copes with a level that is only partly set up or torn
/// down.
#pragma once

#include <string>
#include <string_view>

#include "game/world/skate_object.h"

namespace zb_skateboarding {

class CChallenge;
class CNPC;

/// Null while there is none, even while there is no application.
IObjectSceneFile* FindLevelScene();
/// Takes a volume out of the level scene's collision list and the collision manager, and lets go of its matrices.
void DiscardVolume(ICollisionVolume* volume);
/// From the level's "objects" groups.
OrmoPtr<CSkateObject> FindLevelObject(std::string_view name);
/// The player whose model `element` is; null for anything else.
CPlayerSkater* FindPlayerByModel(const ISceneElement* element);
bool IsFirstPlayerModel(const ISceneElement* element);
/// Null for an info spot too.
OrmoPtr<CNPC> FindEngagedCharacter();
/// The challenge of the character that the player is engaged with, or null.
OrmoPtr<CChallenge> FindEngagedChallenge();
bool AreParticlesOn();
void PlayLevelSound(std::string_view name);

/// `file` under the art folder.
std::string GetArtPath(std::string_view file);
/// Never null: a file that is missing or of another kind is fatal.
OrmoPtr<IDff> LoadModelData(std::string_view path);
OrmoPtr<IAnimationData> LoadAnimationData(std::string_view path);

}  // namespace zb_skateboarding
