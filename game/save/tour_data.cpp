/*
 * Keeps a tour's state in memory and answers queries on it, while Save and Load turn the same
 * members into a document and back. Lock and view states are looked up by name, and a missing name
 * gives the invalid state. Skaters, levels and tokens index fixed arrays, so their numbers are
 * range-checked before the arrays are touched.
 */
#include "game/save/tour_data.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "game/base/options/menu_options.h"
#include "game/save/tokens.h"

namespace zb_skateboarding {
namespace {

// Both ends belong to the range, hence the minus 1: with 150 tokens a level the indices run from 0
// to 149.
constexpr IdRange kTokenLevels{0, kTokenLevelCount - 1};
constexpr IdRange kTokenIndices{0, kTokensPerLevel - 1};
constexpr IdRange kStorableSelections{1, 49};

}  // namespace

LockState CTourData::GetLockState(std::string_view name) const {
    const LockState* state = m_locks.Find(name);
    return state ? *state : kLockInvalid;
}

ViewState CTourData::GetViewState(std::string_view name) const {
    const ViewState* state = m_views.Find(name);
    return state ? *state : kViewInvalid;
}

uint32_t CTourData::CountLocksWithPrefix(std::string_view prefix) const {
    return std::ranges::count_if(m_locks, [&](const auto& lock) { return lock.first.starts_with(prefix); });
}

uint32_t CTourData::CountLocksWithPrefixAndState(std::string_view prefix, LockState state) const {
    return std::ranges::count_if(
        m_locks, [&](const auto& lock) { return lock.second == state && lock.first.starts_with(prefix); });
}

uint32_t CTourData::CountCompletedChallenges() const {
    return std::ranges::count_if(
        m_locks, [](const auto& lock) { return lock.second == kLockCompleted && !Contains(lock.first, "_L_"); });
}

void CTourData::SetCurrentSkater(int32_t character) {
    if (kCharacters.Contains(character)) m_currentSkater = character;
}

// The fallback is static, so the returned reference stays valid after the call. For a real
// character it refers to the tour's own array, where a later SetSkaterSelections shows through it.
const SkaterSelections& CTourData::GetSkaterSelections(int32_t character) const {
    static constexpr SkaterSelections kFirstItems{};
    return kCharacters.Contains(character) ? m_selections[character] : kFirstItems;
}

void CTourData::SetSkaterSelections(int32_t character, const SkaterSelections& selections) {
    if (!kCharacters.Contains(character)) return;
    // Each slot is judged alone and not clamped: 49 stays 49, while 50 becomes 0 and leaves the
    // other slots as given.
    std::ranges::transform(selections, m_selections[character].begin(),
                           [](int32_t item) { return kStorableSelections.Contains(item) ? item : 0; });
}

int32_t CTourData::CountTokens(int32_t level, TokenStatus status) const {
    if (!kTokenLevels.Contains(level)) return 0;
    const auto collected = static_cast<int32_t>(m_tokens[level].count());
    // A level's uncollected tokens are the rest of its 150: with 40 bits set, 40 are collected and
    // 110 are not.
    return status == kTokenCollected ? collected : kTokensPerLevel - collected;
}

// The name's level part plays no role: "BOARDWALK_12" asked on another level reads index 11 of
// that level.
TokenStatus CTourData::GetTokenStatus(std::string_view tokenName) const {
    const int32_t level = MenuOptions().GetCurrentLevel();
    const int32_t index = TokenIndexFromName(tokenName);
    // The range checks come first, so short-circuiting keeps a bad level or index from reaching
    // the array and the bitset.
    const bool collected = kTokenLevels.Contains(level) && kTokenIndices.Contains(index) && m_tokens[level][index];
    return collected ? kTokenCollected : kTokenNotCollected;
}

int32_t CTourData::SetTokenStatus(std::string_view tokenName, TokenStatus status, int32_t level) {
    const int32_t index = TokenIndexFromName(tokenName);
    if (kTokenLevels.Contains(level) && kTokenIndices.Contains(index)) {
        m_tokens[level][index] = status == kTokenCollected;
    }
    // The index is returned even when nothing was stored: number 151 gives 150, which is no
    // token's index. Callers have to check the range before using it.
    return index;
}

bool CTourData::HasInfoSpot(std::string_view name) const {
    return std::ranges::find(m_infoSpots, name) != m_infoSpots.end();
}

void CTourData::AddInfoSpot(std::string_view name) {
    if (!HasInfoSpot(name)) m_infoSpots.emplace_back(name);
}

}  // namespace zb_skateboarding
