/// The extras that the goodies screen lists and that locked gear depends on, and what wins each of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/base/data/trick_ids.h"

namespace zb_skateboarding {

constexpr int32_t kGoodieCount = 42;
constexpr IdRange kBonusVideoGoodies{10, 12};

/// In the loaded tour. False for an index that is no goodie.
[[nodiscard]] bool IsGoodieUnlocked(int32_t goodie);
/// The goodie that is the unlockable item `item`, such as a skater's name, if there is one.
std::optional<int32_t> FindItemGoodie(std::string_view item);

/// These three also hold while the cheat that unlocks all items is on.
[[nodiscard]] bool AllStandardTricksPerformed();
[[nodiscard]] bool AllUniqueTricksPerformed();
[[nodiscard]] bool AllLevelTokensCollected(int32_t level);

}  // namespace zb_skateboarding
