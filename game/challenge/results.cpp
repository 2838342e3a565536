/*
 * Turns an object's variables into a list of rewards as a win result loads, and unlocks them when
 * it is switched on. A fail result adds a respawn setting and a stricter test of success.
 */
#include "game/challenge/results.h"

#include <optional>

#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

constexpr std::string_view kRewardVariable = "unlockableType";
constexpr std::string_view kTypeWord = "Type";

struct RewardKind {
    std::string_view word;
    UnlockableType type;
};

/// The first word that the text contains decides.
constexpr RewardKind kRewardKinds[] = {
    {"SPONSOR", UNLOCKABLE_SPONSOR}, {"GEAR", UNLOCKABLE_OTHER},      {"SKATER", UNLOCKABLE_SKATER},
    {"LEVEL", UNLOCKABLE_LEVEL},     {"CHALLENGE", UNLOCKABLE_OTHER}, {"CHEAT", UNLOCKABLE_OTHER},
    {"STAMP", UNLOCKABLE_OTHER},     {"CUTSCENE", UNLOCKABLE_OTHER},
};

std::optional<UnlockableType> FindRewardType(std::string_view text) {
    // The table's order matters: "SKATER_GEAR" gives UNLOCKABLE_OTHER, because GEAR stands before
    // SKATER. The match is case-sensitive, and a text without any of the words gives no reward.
    for (const auto& [word, type] : kRewardKinds) {
        if (text.find(word) != std::string_view::npos) return type;
    }
    return std::nullopt;
}

}  // namespace

bool CWinResult::Init(IGameObject* gameObject) {
    const CObjectVariables variables(gameObject);
    for (std::string name : variables.GetNames()) {
        if (name.find(kRewardVariable) == std::string::npos) continue;
        const std::optional<UnlockableType> type = FindRewardType(variables.GetString(name));
        // The loop's own copy of the name is edited: "unlockableType2" becomes "unlockableName2",
        // whose value names the item. The word is found in every name that passed the test above,
        // since kRewardVariable contains it.
        name.replace(name.find(kTypeWord), kTypeWord.size(), "Name");
        if (type) m_rewards.push_back({variables.GetString(name), *type});
    }
    return CConditionsMgr::Init(gameObject);
}

void CWinResult::SetActive(bool on) {
    CConditionsMgr::SetActive(on);
    if (!on) return;
    // Unlocked already is as good.
    for (const CUnlockable& reward : m_rewards) (void)reward.Apply();
}

bool CFailResult::Init(IGameObject* gameObject) {
    CObjectVariables(gameObject).Read("respawnNoFail", m_respawnNoFail);
    return CConditionsMgr::Init(gameObject);
}

bool CFailResult::Succeeded() const {
    return CountChildren(kTypeWinConditions) > 0 && CConditionsMgr::Succeeded();
}

}  // namespace zb_skateboarding
