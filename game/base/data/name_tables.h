/// The names by which data files refer to tricks, animations and actions. The tables are built once, for all loaders.
#pragma once

#include <optional>
#include <string_view>

#include "game/base/input/action_ids.h"

namespace zb_skateboarding {

/// A trick, a trick class, an animation or a trick order: they share one table, though their numbers overlap.
std::optional<int32_t> FindNamedId(std::string_view name);
std::optional<ActionId> FindActionId(std::string_view name);

}  // namespace zb_skateboarding
