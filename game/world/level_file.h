/// Reading a level's own file into the parts of the level that it makes: the scene and its world, the empty root of the
/// level's objects, the grind edges, the crowns of its trees, the ambient sound (which goes to the sound manager) and
/// the level's tunables (which go to what the level variables are bound to). A fault in the file is fatal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/base/fwd.h"
#include "game/base/level.h"

namespace zb_skateboarding {

class CGameObjectMgr;
class CGrindManager;

struct LevelFile {
    std::string sceneName;                ///< The scene file that was loaded; empty without a world_object.
    OrmoPtr<IObjectSceneFile> scene;      ///< Null without a world_object.
    OrmoPtr<IWorld> world;                ///< The scene's root world.
    OrmoPtr<CGameObjectMgr> objects;      ///< Still to be filled from the scene.
    OrmoPtr<CGrindManager> grindManager;  ///< Null without splines.
    std::vector<Crown> crowns;
};

/// Reads `directory` + `name` + ".xml", then its "world_object" section into `loader`'s level variables. `directory`
/// is under the art folder and ends in a separator; the file's names are relative to it.
LevelFile ReadLevelFile(std::string_view directory, std::string_view name, CDataLoader& loader);

}  // namespace zb_skateboarding
