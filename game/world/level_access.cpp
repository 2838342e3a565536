#include "game/world/level_access.h"

#include "engine/scene/object/igame_object.h"
#include "game/audio/sound_manager.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_env.h"
#include "game/base/util/resources.h"
#include "game/world/game_object_mgr.h"

namespace zb_skateboarding {

OrmoPtr<CSkateObject> FindLevelObject(std::string_view name) {
    CGameObjectMgr* root = Env().Find<CGameObjectMgr>();
    return root ? root->FindByName(name) : nullptr;
}

void PlayLevelSound(GameSound name) {
    if (CSoundManager* sounds = Env().Find<CSoundManager>()) sounds->PlaySound(name);
}

void RequireObjectFile(const IGameObject& object, const std::string& path) {
    if (!DataFileExists(path)) ReportMissingObjectFile(object, path);
}

void ReportMissingObjectFile(const IGameObject& object, const std::string& path) {
    FatalError("%s error: the object \"%s\" names the file \"%s\", which isn't there.",
               Env().GetLevel().sceneName.c_str(), object.GetName().c_str(), path.c_str());
}

}  // namespace zb_skateboarding
