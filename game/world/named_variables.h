/// A level object's variables that name a trick, an animation, an order or an action by the names of the data files. A
/// name that the game doesn't have would make the challenge ask for nothing, or for the first trick, so it is a fatal
/// error that names the level, the object and the variable.
#pragma once

#include <string_view>

#include "game/base/fwd.h"
#include "game/base/input/action_ids.h"

namespace zb_skateboarding {

/// The id of `name`, the text of `object`'s `variable` (see `FindNamedId`).
int32_t GetNamedIdOf(const IGameObject& object, std::string_view variable, std::string_view name);
/// An order's, which an empty `name` leaves at `fallback`.
int32_t GetOrderOf(const IGameObject& object, std::string_view variable, std::string_view name, int32_t fallback);
ActionId GetActionOf(const IGameObject& object, std::string_view variable, std::string_view name);

/// The fatal error of a level object whose variables name what isn't there: "The level "neighborhood": its object
/// "<name>" <problem>".
[[noreturn]] void RefuseLevelObject(const IGameObject& object, std::string_view problem);

}  // namespace zb_skateboarding
