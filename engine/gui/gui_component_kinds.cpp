#include "engine/gui/gui_component_kinds.h"

#include "engine/gui/gui_element_component.h"
#include "engine/gui/menu_component.h"
#include "engine/gui/menu_transition_component.h"
#include "engine/scene/component/component_factory.h"

namespace ormo {

void RegisterGuiComponentKinds() {
    RegisterComponentKind<CGuiElementComponent>();
    RegisterComponentKind<CMenuComponent>();
    RegisterComponentKind<CMenuTransitionComponent>();
}

}  // namespace ormo
