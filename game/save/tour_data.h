/// One player's career. `SaveLoad().GetCurrentTour()` gives the loaded one.
///
/// Its document also carries what lives elsewhere: the current level (CMenuOptions), the levels' lock states
/// (CUnlockablesMgr), the performed tricks (CTrickManager) and who the custom skater is (CCustomSkaterManager).
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "engine/core/container/sorted_vector_map.h"
#include "game/base/data/characters.h"
#include "game/base/data/saveable.h"
#include "game/base/options/levels.h"
#include "game/save/custom/part_item.h"
#include "game/save/lock_state.h"

namespace zb_skateboarding {

enum TokenStatus : int32_t { kTokenNotCollected = 1, kTokenCollected };

/// The tutorial has no tokens.
constexpr int32_t kTokenLevelCount = kTutorialLevel;
constexpr int32_t kTokensPerLevel = 150;

class CTourData : public ISaveable {
public:
    CTourData() : ISaveable(kScopeOwnFile) {}

    /// Of a challenge, or of an item that this tour has unlocked; kLockInvalid for any other name.
    LockState GetLockState(std::string_view name) const;
    void SetLockState(std::string_view name, LockState state) { m_locks[name] = state; }
    /// kViewInvalid for an unknown name.
    ViewState GetViewState(std::string_view name) const;
    void SetViewState(std::string_view name, ViewState state) { m_views[name] = state; }

    uint32_t CountLocksWithPrefix(std::string_view prefix) const;
    uint32_t CountLocksWithPrefixAndState(std::string_view prefix, LockState state) const;
    /// Leaves out those with "_L_" in their name.
    uint32_t CountCompletedChallenges() const;
    /// The same count in a tour's document, without loading it.
    static uint32_t CountCompletedChallenges(std::string_view document);

    int32_t GetCurrentSkater() const { return m_currentSkater; }
    /// Ignores an index that is no character, as does SetSkaterSelections.
    void SetCurrentSkater(int32_t character);
    /// All zero for an index that is no character.
    const SkaterSelections& GetSkaterSelections(int32_t character) const;
    /// A value outside 1 to 49 is stored as 0.
    void SetSkaterSelections(int32_t character, const SkaterSelections& selections);

    static constexpr int32_t GetTotalTokens() { return kTokenLevelCount * kTokensPerLevel; }
    /// 0 for a level without tokens.
    int32_t CountTokens(int32_t level, TokenStatus status) const;
    /// Of the current level's token with that name's number.
    TokenStatus GetTokenStatus(std::string_view tokenName) const;
    /// Answers the token's index. Ignores a level or a number that has no token.
    int32_t SetTokenStatus(std::string_view tokenName, TokenStatus status, int32_t level);

    [[nodiscard]] bool HasInfoSpot(std::string_view name) const;
    void AddInfoSpot(std::string_view name);

    /// Not yet spent.
    uint32_t GetSkillPoints() const { return m_uiSkillPoints; }
    void SetSkillPoints(uint32_t points) { m_uiSkillPoints = points; }
    uint32_t GetLargestComboSize() const { return m_uiLargestComboSize; }
    void SetLargestComboSize(uint32_t tricks) { m_uiLargestComboSize = tricks; }
    uint32_t GetHighComboScore() const { return m_uiHighComboScore; }
    void SetHighComboScore(uint32_t score) { m_uiHighComboScore = score; }
    float GetHighGrindScore() const { return m_fHighGrindScore; }
    void SetHighGrindScore(float score) { m_fHighGrindScore = score; }
    float GetHighLipScore() const { return m_fHighLipScore; }
    void SetHighLipScore(float score) { m_fHighLipScore = score; }
    float GetHighFlatlandScore() const { return m_fHighFlatlandScore; }
    void SetHighFlatlandScore(float score) { m_fHighFlatlandScore = score; }

    /// Writes the children of "tour_info".
    void Save(CSaveDocument& document) const override;
    /// Replaces the whole tour. False, with nothing changed, for a malformed document.
    [[nodiscard]] bool Load(std::string_view document) override;

private:
    void SaveVariables(CSaveDocument& document) const;
    void SaveStates(CSaveDocument& document) const;
    void SaveTokens(CSaveDocument& document) const;

    int32_t m_currentSkater = kDefaultSkater;
    ormo::SortedVectorMap<std::string, LockState> m_locks;
    ormo::SortedVectorMap<std::string, ViewState> m_views;
    std::array<std::bitset<kTokensPerLevel>, kTokenLevelCount> m_tokens;
    std::array<SkaterSelections, kCharacterCount> m_selections{};
    std::vector<std::string> m_infoSpots;
    uint32_t m_uiSkillPoints = 0;
    uint32_t m_uiLargestComboSize = 0;
    uint32_t m_uiHighComboScore = 0;
    float m_fHighGrindScore = 0;
    float m_fHighLipScore = 0;
    float m_fHighFlatlandScore = 0;
};

}  // namespace zb_skateboarding
