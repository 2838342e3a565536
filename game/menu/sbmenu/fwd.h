/// The menu framework's classes, and the few numbers that all of them share.
#pragma once

#include <cstdint>

#include "engine/core/object/object.h"

namespace ormo {
class ICamera;
class IGameObject;
class ILight;
class IObjectSceneFile;
class IRenderTarget;
struct Event;
}  // namespace ormo

namespace sbmenu {

using namespace ormo;

class CBaseSpinner;
class CMenuBase;
class CMenuEventHandler;
class CMenuGraphics;
class CMenuSubsys;

/// The ids that the framework itself knows. The game numbers its menus from 3.
enum ReservedMenuId : int32_t {
    kNoMenu,
    kMenuBack,  ///< As a target: the previous screen.
    kMenuQuit,  ///< As a target: leaves the screen and enters none.
};

/// The numbers of the controllers' buttons. The keys are, in this order, Space, Backspace, Enter, Alt, Escape, arrows.
enum MenuAction : uint32_t {
    kActionCancel = 0,  ///< In popups; a screen may give it any meaning.
    kActionBack = 1,
    kActionAccept = 2,
    kActionExtra = 3,
    kActionPause = 11,
    kActionUp,
    kActionDown,
    kActionRight,
    kActionLeft,
};

using SceneHandle = int32_t;
constexpr SceneHandle kNoScene = -1;

/// The draw position of a scene that goes over all others.
constexpr int32_t kDrawLast = -1;

}  // namespace sbmenu
