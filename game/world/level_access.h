/// Short ways from a level object to the level in play. Each copes with a level that is only partly set up or torn
/// down.
#pragma once

#include <string_view>

#include "game/audio/sound_names.h"
#include "game/base/util/level_scene.h"
#include "game/skater/player_skater.h"
#include "game/world/skate_object.h"

namespace zb_skateboarding {

/// From the level's "objects" groups.
OrmoPtr<CSkateObject> FindLevelObject(std::string_view name);
void PlayLevelSound(GameSound name);
/// A file that the level's scene names for `object`, at `path`, is there; one that is not is a fatal error that names
/// the scene, the object and the file.
void RequireObjectFile(const IGameObject& object, const std::string& path);
/// The same fatal error, for a file that the caller has looked for in its own way.
[[noreturn]] void ReportMissingObjectFile(const IGameObject& object, const std::string& path);

}  // namespace zb_skateboarding
