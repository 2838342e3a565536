/// The check that a menu's layout, the scene file that the data generator writes for it, holds every element that the
/// menu's code names. A screen whose row the layout lacks would find no control there and show nothing.
#pragma once

#include "game/menu/sbmenu/menu_base.h"

namespace sbmenu {

/// Reads the menu's layout without loading it: a layout that lacks one of `ListLayoutElements` is a fatal error that
/// names the layout's file, the element and the menu.
void CheckLayout(const CMenuBase& menu);

}  // namespace sbmenu
