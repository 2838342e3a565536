/// The skater's keys, as the menus name them and answer them.
#pragma once

#include <cstdint>
#include <string>

#include "game/menu/menu_ids.h"

namespace menus {

/// Loads the bindings of the control set that the options name: outside a level, those loaded may be another set's.
void ReloadControls();
/// The key that talks to a person in the game, in words ("V" with the default keys).
std::string GetTalkKeyWords();
/// Whether the keyboard's `key` is that key.
[[nodiscard]] bool IsTalkKey(uint32_t key);

}  // namespace menus
