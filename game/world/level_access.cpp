#include "game/world/level_access.h"

#include "game/audio/sound_manager.h"
#include "game/base/game_env.h"
#include "game/world/game_object_mgr.h"

namespace zb_skateboarding {

OrmoPtr<CSkateObject> FindLevelObject(std::string_view name) {
    CGameObjectMgr* root = Env().Find<CGameObjectMgr>();
    return root ? root->FindByName(name) : nullptr;
}

void PlayLevelSound(std::string_view name) {
    if (CSoundManager* sounds = Env().Find<CSoundManager>()) sounds->PlaySound(name);
}

}  // namespace zb_skateboarding
