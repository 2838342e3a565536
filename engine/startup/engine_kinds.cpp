#include "engine/startup/engine_kinds.h"

#include "engine/anim/animation_factory.h"
#include "engine/collision/collision_mgr.h"
#include "engine/components/component_kinds.h"
#include "engine/formats/graphics_formats.h"
#include "engine/gui/gui_component_kinds.h"
#include "engine/scene/component/component_factory.h"
#include "engine/text/font_manager.h"

namespace ormo {

void RegisterEngineKinds() {
    // What render makes or calls of the folders above it.
    RegisterAnimationKinds();
    RegisterCollisionKinds();
    RegisterTextKinds();
    RegisterFormatKinds();
    // The component kinds, each folder's its own.
    RegisterSceneComponentKinds();
    RegisterSubsystemComponentKinds();
    RegisterGuiComponentKinds();
}

}  // namespace ormo
