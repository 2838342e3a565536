/// What the level in play owns of the folders above `base`, beside its `Level`. The application fills it at set-up,
/// in the order in which the objects must be made, and empties it at teardown; it lends each member by its class, so
/// that every folder finds them through `Env().Find<T>()` while the level exists. Two are not lent, so that each object
/// has one way to it: the overlays, handed to the HUD when it is made and to the frame that shows the pointer, and the
/// HUD, which every folder reaches as an IHud through `Env().GetHUD()`.
#pragma once

#include <array>

#include "game/base/fwd.h"

namespace zb_skateboarding {

class C2DSceneManager;
class CCamera;
class CGameObjectMgr;
class CGrindManager;
class CHUD;
class CIntroScenesMgr;
class CParticleManager;
class CPlayerSkater;
class CQuadTree;
class CSkaterCollisionMgr;

struct LevelInPlay {
    OrmoPtr<CParticleManager> particles;
    OrmoPtr<CSkaterCollisionMgr> collision;
    OrmoPtr<CQuadTree> quadTree;
    OrmoPtr<CGrindManager> grindManager;
    OrmoPtr<CGameObjectMgr> objects;
    OrmoPtr<CIntroScenesMgr> introScenes;
    OrmoPtr<C2DSceneManager> overlays;
    OrmoPtr<CHUD> hud;

    std::array<OrmoPtr<CPlayerSkater>, kMaxPlayers> skaters;
    std::array<OrmoPtr<CCamera>, kMaxPlayers> cameras;
};

}  // namespace zb_skateboarding
