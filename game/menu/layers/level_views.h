/// The scene that shows each level behind the menus.
#pragma once

#include <array>
#include <string_view>

#include "game/base/options/levels.h"

namespace menus {

inline constexpr std::array<std::string_view, zb_skateboarding::kLevelCount> kLevelViewScenes{
    "menus/BaseMenu/baseMenu3dBackgroundNeighborhood.osf", "menus/BaseMenu/baseMenu3dBackgroundBrdwalk.osf",
    "menus/BaseMenu/baseMenu3dBackgroundRooftops.osf",     "menus/BaseMenu/baseMenu3dBackgroundCastle.osf",
    "menus/BaseMenu/baseMenu3dBackgroundSkatepark.osf",    "menus/BaseMenu/baseMenu3dBackgroundPlywood.osf",
};

}  // namespace menus
