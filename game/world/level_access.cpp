#include "game/world/level_access.h"

#include "engine/anim/ianimation.h"
#include "engine/collision/icollision_mgr.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/idff.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/audio/sound_manager.h"
#include "game/base/game_env.h"
#include "game/base/options/display_options.h"
#include "game/base/util/resources.h"
#include "game/skater/player_skater.h"
#include "game/world/game_object_mgr.h"
#include "game/world/npc/npc.h"

namespace zb_skateboarding {

IObjectSceneFile* FindLevelScene() {
    return FindEnv() ? Env().GetLevel().scene.Get() : nullptr;
}

void DiscardVolume(ICollisionVolume* volume) {
    if (!volume) return;
    if (IObjectSceneFile* scene = FindLevelScene()) scene->RemoveCollisionVolume(volume);
    if (FindEnv()) Env().GetCollisionMgr()->RemoveVolume(volume);
    volume->SetFrame(nullptr);
    if (auto* box = volume->QueryInterface<ICollBoundBox>()) box->SetOrientation(nullptr);
    if (auto* plane = volume->QueryInterface<ICollPlane>()) plane->SetOrientation(nullptr);
}

OrmoPtr<CSkateObject> FindLevelObject(std::string_view name) {
    CGameObjectMgr* root = Env().GetLevel().objects;
    return root ? root->FindByName(name) : nullptr;
}

CPlayerSkater* FindPlayerByModel(const ISceneElement* element) {
    for (CPlayerSkater* skater : Env().GetLevel().skaters) {
        if (element && skater && skater->GetModel() == element) return skater;
    }
    return nullptr;
}

bool IsFirstPlayerModel(const ISceneElement* element) {
    const CPlayerSkater* skater = FindPlayerByModel(element);
    return skater && skater == Env().GetPlayerSkater();
}

OrmoPtr<CNPC> FindEngagedCharacter() {
    return QueryPtr<CNPC>(Env().GetEngagedNPC());
}

OrmoPtr<CChallenge> FindEngagedChallenge() {
    const OrmoPtr<CNPCBase> npc = Env().GetEngagedNPC();
    return npc ? npc->GetChallenge() : nullptr;
}

bool AreParticlesOn() {
    return DisplayOptions().GetParticlesOn();
}

void PlayLevelSound(std::string_view name) {
    if (CSoundManager* sounds = Env().GetSoundManager()) sounds->PlaySound(name);
}

std::string GetArtPath(std::string_view file) {
    return Env().GetPaths().m_strArtPath + std::string(file);
}

OrmoPtr<IDff> LoadModelData(std::string_view path) {
    return LoadTyped<IDff>(path, "an IDff");
}

OrmoPtr<IAnimationData> LoadAnimationData(std::string_view path) {
    return LoadTyped<IAnimationData>(path, "an IAnimationData");
}

}  // namespace zb_skateboarding
