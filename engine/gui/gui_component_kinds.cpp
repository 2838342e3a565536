/*
 * Enters three GUI component classes in the table it is given, with one RegisterComponentKind call
 * for each, and keeps no state itself.
 */
#include "engine/gui/gui_component_kinds.h"

#include "engine/gui/gui_element_component.h"
#include "engine/gui/menu_component.h"
#include "engine/gui/menu_transition_component.h"
#include "engine/scene/component/component_factory.h"

namespace ormo {

void RegisterGuiComponentKinds(ComponentKinds& kinds) {
    RegisterComponentKind<CGuiElementComponent>(kinds);
    RegisterComponentKind<CMenuComponent>(kinds);
    RegisterComponentKind<CMenuTransitionComponent>(kinds);
}

}  // namespace ormo
