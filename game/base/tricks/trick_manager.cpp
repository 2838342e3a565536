/*
 * Looks up a trick's name and actions in the trick table, and works out which unique trick belongs
 * to a character. The unique tricks of a kind fill one range of ids, and a character has the same
 * place in each range, so the id is the range's first plus that place. The custom skater's place
 * depends on a copy of its body, so BuildCustomSkaterUniqueTricks must run again after the body
 * changes.
 */
#include "game/base/tricks/trick_manager.h"

#include <algorithm>

#include "game/base/data/characters.h"
#include "game/base/options/menu_options.h"

namespace zb_skateboarding {
namespace {

struct UniqueKind {
    ActionId key;
    TrickId placeholder;
    IdRange tricks;
};

// Flips have no placeholder id, so their row holds kNoTrick there; ResolveUniqueTrick must rule
// that value out before it trusts a match.
constexpr UniqueKind kUniqueKinds[] = {
    {ACTION_SKATER_STATE_UNIQUE_FLATLAND, SKATER_UNIQUE_MANUAL, kUniqueManuals},
    {ACTION_SKATER_STATE_UNIQUE_LIP, SKATER_UNIQUE_LIP, kUniqueLips},
    {ACTION_SKATER_STATE_UNIQUE_FLIP_COMBO, kNoTrick, kUniqueFlips},
    {ACTION_SKATER_STATE_UNIQUE_GRAB_COMBO, SKATER_UNIQUE_GRAB, kUniqueGrabs},
    {ACTION_SKATER_STATE_UNIQUE_DOUBLEGRAB_COMBO, SKATER_UNIQUE_DOUBLE_GRAB, kUniqueDoubleGrabs},
    {ACTION_SKATER_STATE_UNIQUE_GRIND_COMBO, SKATER_UNIQUE_GRIND, kUniqueGrinds},
};

/// Each character's place among the twelve unique tricks of every kind. Marrek, being Quim of old, shares Quim's;
/// the custom skater borrows by its body.
constexpr int32_t kPlaceOfCharacter[] = {1, 2, 0, 0, 0, 3, 4, 5, 6, 8, 7, 9, 10, 11};
// Indexed by the body, 0 to 2. These places are also those of characters 6, 10 and 12 in the table
// above.
constexpr int32_t kPlaceOfCustomBody[] = {4, 7, 10};

}  // namespace

std::string_view CTrickManager::GetTrickName(int32_t trick) {
    // The table is asked first, so the fixed names below serve only ids without a row.
    if (const TrickInfo* info = FindTrick(trick)) return info->name;
    switch (trick) {
        case SKATER_ALL_GRAB: return "Any Grab";
        case SKATER_ALL_GRIND: return "Any Grind";
        case SKATER_ALL_LIP: return "Any Lip Trick";
        case SKATER_ALL_SKITCH: return "Any Skitch";
        case SKATER_ALL_MANUAL: return "Any Manual";
        case SKATER_GAP: return "Gap";
        case BALANCE_JUST_FOR_TEXT: return "Balance";
        default: return {};
    }
}

ActionId CTrickManager::GetTrickAction(int32_t trick) {
    const TrickInfo* info = FindTrick(trick);
    return info ? info->action : kNoAction;
}

ActionId CTrickManager::GetTrickModifierAction(int32_t trick) {
    const TrickInfo* info = FindTrick(trick);
    return info ? info->modifier : kNoAction;
}

void CTrickManager::ListBasicTricks(TrickFamily category, std::vector<int32_t>& tricks) {
    for (const TrickInfo& info : GetTricks()) {
        if (info.family == category && !IsUniqueTrick(info.id)) tricks.push_back(info.id);
    }
}

TrickId CTrickManager::GetUniqueTrick(int32_t character, int32_t key) const {
    const UniqueKind* kind = std::ranges::find(kUniqueKinds, key, &UniqueKind::key);
    // This must come before the place is looked up, since the arrays are read without a check of
    // their own.
    if (kind == std::end(kUniqueKinds) || !kPlayableCharacters.Contains(character)) return kNoTrick;
    const int32_t place = character == kCustomSkater ? kPlaceOfCustomBody[m_customBody] : kPlaceOfCharacter[character];
    // Places count from 0, so place 3 is the fourth id of the range.
    return static_cast<TrickId>(kind->tricks.first + place);
}

// For a character with place 1, SKATER_UNIQUE_GRAB becomes the second id of kUniqueGrabs. A
// placeholder becomes kNoTrick when the character is not playable.
int32_t CTrickManager::ResolveUniqueTrick(int32_t character, int32_t trick) const {
    const UniqueKind* kind = std::ranges::find(kUniqueKinds, trick, &UniqueKind::placeholder);
    return trick == kNoTrick || kind == std::end(kUniqueKinds) ? trick : GetUniqueTrick(character, kind->key);
}

void CTrickManager::BuildCustomSkaterUniqueTricks() {
    // Clamped to the last body, so a 5 counts as 2; GetUniqueTrick uses the number as an index.
    m_customBody = std::min<uint32_t>(MenuOptions().GetCustomBody(), std::size(kPlaceOfCustomBody) - 1);
}

bool CTrickManager::IsTrickPerformed(int32_t trick) const {
    const auto isMarked = [this](int32_t id) {
        const bool* performed = m_performed.Find(id);
        // GetLinkedSlide gives kNoTrick for a trick without a counterpart, so a mark on that id
        // must not count, or all such tricks would seem performed. An entry that holds false
        // doesn't count either.
        return id != kNoTrick && performed && *performed;
    };
    return isMarked(trick) || isMarked(GetLinkedSlide(trick));
}

}  // namespace zb_skateboarding
