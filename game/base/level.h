/// Everything that exists only while a level is in play. The application fills it at set-up and empties it at teardown.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/base/fwd.h"

namespace zb_skateboarding {

/// Set by the "world_object" section of each level's file.
struct LevelTunables {
    float m_fResetHeight = 0;
    CVector3 m_vInitPos;
    float m_fInitRotAngle = 0;
    CVector3 m_vAmbientColor;
    CVector3 m_vLightMain, m_vColorMain;
    CVector3 m_vLightFill2, m_vColorFill2;
    CVector3 m_vLightFill3, m_vColorFill3;
    CVector3 m_vLightBounce, m_vColorBounce;
};

struct Level {
    LevelTunables tunables;
    std::string directory;  ///< Under the art folder; ends in a separator.
    std::string sceneName;

    OrmoPtr<IObjectSceneFile> scene;
    OrmoPtr<IWorld> world;
    OrmoPtr<IWorld> collisionWorld;
    OrmoPtr<ILight> ambientLight;
    OrmoPtr<CParticleManager> particles;
    OrmoPtr<CSkaterCollisionMgr> collision;
    OrmoPtr<CQuadTree> quadTree;
    OrmoPtr<CGrindManager> grindManager;
    OrmoPtr<CGameObjectMgr> objects;
    OrmoPtr<CIntroScenesMgr> introScenes;
    OrmoPtr<C2DSceneManager> overlays;
    OrmoPtr<CHUD> hud;

    uint32_t playerCount = 0;
    std::array<OrmoPtr<CPlayerSkater>, kMaxPlayers> skaters;
    std::array<OrmoPtr<CCamera>, kMaxPlayers> cameras;
};

}  // namespace zb_skateboarding
