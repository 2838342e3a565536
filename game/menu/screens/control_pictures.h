/// The picture of each control set's layout, under the art folder.
#pragma once

#include <array>
#include <string_view>

#include "game/base/options/gameplay_options.h"

namespace menus {

inline constexpr std::array<std::string_view, zb_skateboarding::kControlSetCount> kControlPictures{
    "menus/loading/config_cvb.txa",     "menus/loading/config_numpad.txa", "menus/loading/config_gamepad.txa",
    "menus/loading/config_compact.txa", "menus/loading/config_sdf.txa",
};

}  // namespace menus
