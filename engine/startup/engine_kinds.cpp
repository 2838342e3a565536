#include "engine/startup/engine_kinds.h"

#include "engine/components/component_kinds.h"
#include "engine/gui/gui_component_kinds.h"
#include "engine/scene/component/component_factory.h"

namespace ormo {

void RegisterEngineKinds() {
    // The component kinds, each folder's its own.
    RegisterSceneComponentKinds();
    RegisterSubsystemComponentKinds();
    RegisterGuiComponentKinds();
}

}  // namespace ormo
