/// The fatal error of a level object whose variables name what isn't there, which the level file can't tell by itself.
#pragma once

#include <string_view>

#include "game/base/fwd.h"

namespace zb_skateboarding {

/// "The level "neighborhood": its object "<name>" <problem>".
[[noreturn]] void RefuseLevelObject(const IGameObject& object, std::string_view problem);

}  // namespace zb_skateboarding
