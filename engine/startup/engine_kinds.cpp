#include "engine/startup/engine_kinds.h"

#include <utility>

#include "engine/anim/animation_factory.h"
#include "engine/collision/collision_mgr.h"
#include "engine/components/component_kinds.h"
#include "engine/core/event/event_script_factory.h"
#include "engine/formats/graphics_formats.h"
#include "engine/gui/gui_component_kinds.h"
#include "engine/render/core/render_kinds.h"
#include "engine/scene/component/component_factory.h"
#include "engine/scene/script/event_script.h"
#include "engine/text/font_manager.h"
#include "platform/os/contract.h"

namespace ormo {

void RegisterEngineKinds() {
    ORMO_CHECK_MAIN_THREAD();
    static bool registered = false;
    if (std::exchange(registered, true)) return;

    // What render makes or calls of the folders above it.
    RenderKinds& renderKinds = GetRenderKindsToFill();
    RegisterAnimationKinds(renderKinds);
    RegisterCollisionKinds(renderKinds);
    RegisterTextKinds(renderKinds);
    RegisterFormatKinds(renderKinds);
    // The component kinds, each folder's its own.
    ComponentKinds& componentKinds = GetComponentKindsToFill();
    RegisterSceneComponentKinds(componentKinds);
    RegisterSubsystemComponentKinds(componentKinds);
    RegisterGuiComponentKinds(componentKinds);
    // What the event manager makes of the scene's.
    RegisterEventScriptFactory(GetEventScriptFactoryToFill());
}

}  // namespace ormo
