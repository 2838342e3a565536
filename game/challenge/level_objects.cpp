/*
 * Registers one maker function for each kind of level object that belongs to the challenges, so
 * that the world can create them by kind without knowing their classes.
 */
#include "game/challenge/level_objects.h"

#include "game/challenge/challenge.h"
#include "game/challenge/npc/npc.h"
#include "game/challenge/npc/npc_info_spot.h"
#include "game/challenge/pickups/token.h"
#include "game/challenge/scenes/cut_scenes_mgr.h"
#include "game/challenge/scenes/intro_scenes_mgr.h"
#include "game/world/level_object_makers.h"

namespace zb_skateboarding {
namespace {

// Gives the makers one common signature, with the base pointer as return type, whatever class they
// create.
template <class T>
OrmoPtr<CSkateObject> Make() {
    return CreateObject<T>();
}

// The name is assigned while the pointer still has the token's type, as the caller receives only a
// CSkateObject.
OrmoPtr<CSkateObject> MakeNumberedToken() {
    const OrmoPtr<CTokenPickUp> token = CreateObject<CTokenPickUp>();
    token->AssignTokenName();
    return token;
}

}  // namespace

void RegisterChallengeObjects() {
    RegisterLevelObjectMaker(LevelObjectKind::kChallenge, Make<CChallenge>);
    RegisterLevelObjectMaker(LevelObjectKind::kCharacter, Make<CNPC>);
    RegisterLevelObjectMaker(LevelObjectKind::kInfoSpot, Make<CNPCInfoSpot>);
    RegisterLevelObjectMaker(LevelObjectKind::kToken, MakeNumberedToken);
    RegisterLevelObjectMaker(LevelObjectKind::kPickUp, Make<CPickUp>);
    RegisterLevelObjectMaker(LevelObjectKind::kIntroScenes, Make<CIntroScenesMgr>);
    RegisterLevelObjectMaker(LevelObjectKind::kOutroScenes, Make<COutroScenesMgr>);
    RegisterLevelObjectMaker(LevelObjectKind::kCutScenes, Make<CCutScenesMgr>);
}

}  // namespace zb_skateboarding
