/// How far the player has come with a challenge or an item, and whether they have seen a cut scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zb_skateboarding {

enum LockState : int32_t { kLockInvalid = -1, kLockHidden, kLockNotSelectable, kLockSelectable, kLockCompleted };
enum ViewState : int32_t { kViewInvalid = -1, kNotViewed = 2, kViewed };

/// Documents spell a state like its enumerator.
const char* GetLockStateName(LockState state);
const char* GetViewStateName(ViewState state);
std::optional<LockState> FindLockState(std::string_view name);

}  // namespace zb_skateboarding
