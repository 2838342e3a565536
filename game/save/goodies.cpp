/*
 * Decides whether a goodie is won by looking up its rule in a table, where the goodie's number is
 * the index. Depending on the rule, the answer comes from the unlockables manager, the trick
 * manager or the token counts. Nothing is stored here, so each call works it out afresh. The cheat
 * that unlocks items satisfies the trick and token rules directly, while item rules go by the
 * state that the unlockables manager reports.
 */
#include "game/save/goodies.h"

#include <algorithm>
#include <ranges>
#include <string_view>
#include <vector>

#include "game/base/options/menu_options.h"
#include "game/base/tricks/trick_manager.h"
#include "game/save/tokens.h"
#include "game/save/unlockables_mgr.h"

namespace zb_skateboarding {
namespace {

enum Feat { kItem, kStandardTricks, kUniqueTricks, kLevelTokens, kAllTokens, kAllOtherGoodies };

// The position in kRules is the goodie's number, so moving a row renumbers goodies: the bonus
// videos have to stay at 10 to 12 to match kBonusVideoGoodies.
struct GoodieRule {
    Feat feat;
    std::string_view name = {};  ///< The unlockable item, or the level whose tokens count.
};

// clang-format off
constexpr GoodieRule kRules[] = {
    {kItem, "marrek"}, {kItem, "tamso"}, {kItem, "sollo"}, {kItem, "zuvek"}, {kItem, "vintor"}, {kItem, "nuvara"},
    {kItem, "boardwalk"}, {kItem, "rooftops"}, {kItem, "castle"}, {kItem, "skatepark"},
    {kItem, "bonusvideo1"}, {kItem, "bonusvideo2"}, {kItem, "bonusvideo3"},
    {kItem, "song1"}, {kItem, "song2"},
    {kItem, "CHEAT_PERMA_MEGA_OLLIE"}, {kItem, "CHEAT_PERMA_MOLASSES_TIME"}, {kItem, "CHEAT_PERMA_SPIN_CYCLE"},
    {kItem, "CHEAT_ALL_CHEATS"},
    {kStandardTricks},
    {kItem, "caplab1"}, {kItem, "aviator"}, {kItem, "diving"}, {kItem, "kelvarin"},
    {kItem, "moto"}, {kItem, "racing"}, {kItem, "kaiser"}, {kItem, "viking"},
    {kLevelTokens, "rooftops"},
    {kUniqueTricks}, {kUniqueTricks}, {kUniqueTricks},
    {kLevelTokens, "neighborhood"}, {kLevelTokens, "boardwalk"}, {kLevelTokens, "castle"}, {kLevelTokens, "skatepark"},
    {kAllTokens},
    {kItem, "dravshoes"}, {kItem, "runeboard"}, {kItem, "dravdecks"}, {kItem, "dravdecks2"},
    {kAllOtherGoodies},
};
// clang-format on
static_assert(std::size(kRules) == kGoodieCount);

constexpr ActionId kUniqueTrickKeys[] = {
    ACTION_SKATER_STATE_UNIQUE_FLATLAND,    ACTION_SKATER_STATE_UNIQUE_GRAB_COMBO,
    ACTION_SKATER_STATE_UNIQUE_GRIND_COMBO, ACTION_SKATER_STATE_UNIQUE_FLIP_COMBO,
    ACTION_SKATER_STATE_UNIQUE_LIP,         ACTION_SKATER_STATE_UNIQUE_DOUBLEGRAB_COMBO,
};

bool IsCheating() {
    return MenuOptions().GetCheats().m_bUnlockItems;
}

// An empty list counts as performed, since all_of is true for no elements.
bool AllPerformed(const std::vector<int32_t>& tricks) {
    const CTrickManager& manager = MenuOptions().GetTrickManager();
    return IsCheating() || std::ranges::all_of(tricks, [&](int32_t trick) { return manager.IsTrickPerformed(trick); });
}

}  // namespace

// The three kUniqueTricks rules, 29 to 31, give the same answer and are won together.
bool IsGoodieUnlocked(int32_t goodie) {
    if (goodie < 0 || goodie >= kGoodieCount) return false;
    const auto& [feat, name] = kRules[goodie];
    switch (feat) {
        case kItem: return Unlockables().GetItemState(name) == kLockSelectable;
        case kStandardTricks: return AllStandardTricksPerformed();
        case kUniqueTricks: return AllUniqueTricksPerformed();
        case kLevelTokens: return AllLevelTokensCollected(CMenuOptions::FindLevelIndex(name));
        case kAllTokens: return IsCheating() || CountAllCollectedTokens() == GetTotalTokenCount();
        case kAllOtherGoodies: break;
    }
    // Only the kAllOtherGoodies rule gets here. It asks for the goodies before its own, so it has
    // to be the last row, 41, to cover 0 to 40. The recursion ends because each call is for a
    // lower number.
    if (IsCheating()) return true;
    // A loop rather than a view of the numbers, which clang 14 can't read in this standard library.
    for (int32_t earlier = 0; earlier < goodie; ++earlier) {
        if (!IsGoodieUnlocked(earlier)) return false;
    }
    return true;
}

// The feat is compared as well because level rules use names too: "neighborhood" belongs only to
// the token rule 32 and gives nothing, while "rooftops" gives 7, the item, and not 28.
std::optional<int32_t> FindItemGoodie(std::string_view item) {
    const auto rule =
        std::ranges::find_if(kRules, [&](const GoodieRule& rule) { return rule.feat == kItem && rule.name == item; });
    return rule == std::end(kRules) ? std::nullopt : std::optional<int32_t>(rule - std::begin(kRules));
}

bool AllStandardTricksPerformed() {
    // The frontside slides ask for nothing more: a slide counts from either side.
    std::vector<int32_t> tricks;
    for (const TrickFamily category : {kManual, kGrind, kLip, kFlip, kGrab, kDoubleGrab}) {
        CTrickManager::ListBasicTricks(category, tricks);
    }
    return AllPerformed(tricks);
}

bool AllUniqueTricksPerformed() {
    std::vector<int32_t> tricks;
    for (int32_t character = kPlayableCharacters.first; character <= kPlayableCharacters.last; ++character) {
        for (const ActionId key : kUniqueTrickKeys) {
            const TrickId trick = MenuOptions().GetTrickManager().GetUniqueTrick(character, key);
            // Characters need not have a trick for each key; the gaps ask for nothing.
            if (trick != kNoTrick) tricks.push_back(trick);
        }
    }
    return AllPerformed(tricks);
}

bool AllLevelTokensCollected(int32_t level) {
    // The counts are compared for equality, so a level without tokens passes with 0 of 0.
    return IsCheating() || CountCollectedTokens(level) == CountLevelTokens(level);
}

}  // namespace zb_skateboarding
