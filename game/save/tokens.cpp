/*
 * Converts between token names and numbers, and reads and records token progress in the current
 * tour, which is fetched anew each time. Without a current tour, tokens count as not collected and
 * marking one does nothing.
 */
#include "game/save/tokens.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "game/base/options/menu_options.h"
#include "game/save/save_load.h"

namespace zb_skateboarding {

std::string MakeTokenName(int32_t level, int32_t number) {
    return ToUpper(GetLevelName(level)) + '_' + std::to_string(number);
}

// Names count from 1, indices from 0: when 3 follows the first underscore, the result is 3 - 1 =
// 2. A number of 0 or below gives -1, a name without an underscore 0.
int32_t TokenIndexFromName(std::string_view tokenName) {
    const size_t underscore = tokenName.find('_');
    return underscore == std::string_view::npos ? 0 : std::max(TextToInt(tokenName.substr(underscore + 1)), 0) - 1;
}

TokenStatus GetTokenStatus(std::string_view tokenName) {
    const CTourData* tour = SaveLoad().GetCurrentTour();
    return tour ? tour->GetTokenStatus(tokenName) : kTokenNotCollected;
}

void MarkTokenCollected(std::string_view tokenName) {
    if (CTourData* tour = SaveLoad().GetCurrentTour()) {
        // The level comes from the menu options, not from the token's name.
        tour->SetTokenStatus(tokenName, kTokenCollected, MenuOptions().GetCurrentLevel());
    }
}

int32_t CountCollectedTokens(int32_t level) {
    const CTourData* tour = SaveLoad().GetCurrentTour();
    return tour ? tour->CountTokens(level, kTokenCollected) : 0;
}

int32_t CountLevelTokens(int32_t level) {
    return level >= 0 && level < kTokenLevelCount ? kTokensPerLevel : 0;
}

int32_t CountAllCollectedTokens() {
    int32_t collected = 0;
    for (int32_t level = 0; level < kTokenLevelCount; ++level) collected += CountCollectedTokens(level);
    return collected;
}

}  // namespace zb_skateboarding
