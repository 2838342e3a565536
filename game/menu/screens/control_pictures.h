/// The picture of each control set's layout, under the art folder, alone and beside the second player's keys.
#pragma once

#include <array>
#include <string_view>

#include "game/base/options/gameplay_options.h"

namespace menus {

inline constexpr std::array<std::string_view, zb_skateboarding::kControlSetCount> kControlPictures{
    "menus/loading/config_cvb.txa",     "menus/loading/config_numpad.txa", "menus/loading/config_gamepad.txa",
    "menus/loading/config_compact.txa", "menus/loading/config_sdf.txa",
};

/// The two-player game's, in which each player finds his keys under his name.
inline constexpr std::array<std::string_view, zb_skateboarding::kControlSetCount> kTwoPlayerControlPictures{
    "menus/loading/config_cvb_2p.txa",     "menus/loading/config_numpad_2p.txa", "menus/loading/config_gamepad_2p.txa",
    "menus/loading/config_compact_2p.txa", "menus/loading/config_sdf_2p.txa",
};

/// The page of the controls screen that shows the second player's keys, after those of the control sets.
inline constexpr uint32_t kSecondPlayerControlsPage = zb_skateboarding::kControlSetCount;

}  // namespace menus
