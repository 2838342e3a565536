/// The component kinds of the menus: the gui element, the menu and the menu transition.
#pragma once

#include "engine/scene/component/component_factory.h"

namespace ormo {

/// Enters them in a table of the scene's kinds; called once at start-up, by RegisterEngineKinds on the engine's.
void RegisterGuiComponentKinds(ComponentKinds& kinds);

}  // namespace ormo
