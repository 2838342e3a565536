/// What base and the engine define of the level in play. The application fills it at set-up and empties it at
/// teardown; it lends the level's other objects (particles, collision, grinds, objects, HUD, skaters, cameras ...)
/// through `Env().Find<T>()` while the level exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

/// A ball of leaves from the level's file. It is only drawn: the skater rides through it, and the camera keeps out.
struct Crown {
    CVector3 centre;
    float radius = 0;
};

struct Level {
    LevelTunables tunables;
    std::string directory;  ///< Under the art folder; ends in a separator.
    std::string sceneName;

    OrmoPtr<IObjectSceneFile> scene;
    OrmoPtr<IWorld> world;
    OrmoPtr<IWorld> collisionWorld;
    OrmoPtr<ILight> ambientLight;
    std::vector<Crown> crowns;

    uint32_t playerCount = 0;
};

}  // namespace zb_skateboarding
