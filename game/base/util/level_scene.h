/// Short ways from anywhere in the game to the level in play's scene and files. Each copes with a level that is only
/// partly set up or torn down.
#pragma once

#include <string>
#include <string_view>

#include "game/base/fwd.h"

namespace ormo {
class IAnimationData;
class ICollisionVolume;
}  // namespace ormo

namespace zb_skateboarding {

/// Null while there is none, even while there is no application.
IObjectSceneFile* FindLevelScene();
/// Takes a volume out of the level scene's collision list and the collision manager, and lets go of its matrices.
void DiscardVolume(ICollisionVolume* volume);
[[nodiscard]] bool AreParticlesOn();

/// `file` under the art folder.
std::string GetArtPath(std::string_view file);
/// Never null: a file that is missing or of another kind is fatal.
OrmoPtr<IDff> LoadModelData(std::string_view path);
OrmoPtr<IAnimationData> LoadAnimationData(std::string_view path);

}  // namespace zb_skateboarding
