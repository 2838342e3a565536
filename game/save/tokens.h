/// The loaded tour's tokens. A token is named after its level, in capitals, and its number from 1: "BOARDWALK_12".
/// The tour file spells the level as the level table does ("boardwalk_12"); either spelling reads back.
/// Without a tour nothing is collected and nothing can be.
#pragma once

#include <string>
#include <string_view>

#include "game/save/tour_data.h"

namespace zb_skateboarding {

std::string MakeTokenName(int32_t level, int32_t number);
/// The number after the first underscore, minus 1; 0 without an underscore.
int32_t TokenIndexFromName(std::string_view tokenName);

/// These two mean the current level's token of that number.
TokenStatus GetTokenStatus(std::string_view tokenName);
void MarkTokenCollected(std::string_view tokenName);

int32_t CountCollectedTokens(int32_t level);
/// Collected or not.
int32_t CountLevelTokens(int32_t level);
int32_t CountAllCollectedTokens();
constexpr int32_t GetTotalTokenCount() {
    return CTourData::GetTotalTokens();
}

}  // namespace zb_skateboarding
