/// Declares the classes that the game's headers refer to, and brings the engine's names into the game's namespace.
#pragma once

#include "engine/core/math/vector.h"
#include "engine/core/object/object.h"

namespace ormo {
class CEventManager;
class CMatrix;
class IAnimation;
class ICamera;
class IClump;
class ICollisionMgr;
class ICore;
class IDff;
class IEventReceiver;
class IFrame;
class IGameObject;
class ILight;
class IObjectSceneFile;
class IRenderTarget;
class IResource;
class IResourceManager;
class ISceneElement;
class IWorld;
struct Event;
}  // namespace ormo

namespace zb_skateboarding {

using namespace ormo;

class CActionMap;
class CDataLoader;
class CInputMgr;
class CMenuOptions;

/// Seconds: one frame at 60 Hz.
constexpr float kFrameTimeStep = 1.0f / 60;
constexpr uint32_t kMaxPlayers = 2;

}  // namespace zb_skateboarding
