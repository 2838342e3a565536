/// The component kinds of the menus: the gui element, the menu and the menu transition.
#pragma once

namespace ormo {

/// Enters them in the scene's table of kinds; called once at start-up, by RegisterEngineKinds.
void RegisterGuiComponentKinds();

}  // namespace ormo
