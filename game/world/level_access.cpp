#include "game/world/level_access.h"

#include "game/audio/sound_manager.h"
#include "game/base/game_env.h"
#include "game/world/game_object_mgr.h"
#include "game/world/npc/npc.h"

namespace zb_skateboarding {

OrmoPtr<CSkateObject> FindLevelObject(std::string_view name) {
    CGameObjectMgr* root = Env().GetLevel().objects;
    return root ? root->FindByName(name) : nullptr;
}

OrmoPtr<CNPC> FindEngagedCharacter() {
    return QueryPtr<CNPC>(Env().GetEngagedNPC());
}

OrmoPtr<CChallenge> FindEngagedChallenge() {
    const OrmoPtr<CNPCBase> npc = Env().GetEngagedNPC();
    return npc ? npc->GetChallenge() : nullptr;
}

void PlayLevelSound(std::string_view name) {
    if (CSoundManager* sounds = Env().GetSoundManager()) sounds->PlaySound(name);
}

}  // namespace zb_skateboarding
