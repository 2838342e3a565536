/// The names by which data files refer to tricks, animations and actions. The tables are built once, for all loaders.
#pragma once

#include <optional>
#include <string_view>

#include "game/base/input/action_ids.h"

namespace zb_skateboarding {

/// A trick, a trick class, an animation or a trick order: they share one table, though their numbers overlap.
std::optional<int32_t> FindNamedId(std::string_view name);
std::optional<ActionId> FindActionId(std::string_view name);
/// The names by which the data files write a trick's id and an action, for messages; empty for an unknown one.
std::string_view GetTrickIdName(int32_t trick);
std::string_view GetAnimationIdName(int32_t animation);
std::string_view GetActionName(ActionId action);

}  // namespace zb_skateboarding
