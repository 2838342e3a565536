/*
 * Holds the menu options object and the parts of its class that need more than a field access.
 * SetMenuOptions has to register the object before Init, because reading the challenge texts
 * stores them through `MenuOptions()`. The control set isn't kept here: both accessors forward to
 * GameplayOptions.
 */
#include "game/base/options/menu_options.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "game/base/game_env.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/tricks/trick_manager.h"

namespace zb_skateboarding {
namespace {

OrmoPtr<CMenuOptions> g_menuOptions;

}  // namespace

CMenuOptions::CMenuOptions() : m_spTrickManager(CreateObject<CTrickManager>()) {}

bool CMenuOptions::Init() {
    // The new manager starts with no trick marked as performed. A reference taken earlier from
    // GetTrickManager must not be used after this.
    m_spTrickManager = CreateObject<CTrickManager>();
    return m_spTrickManager && LoadChallengeInfo(Env().GetPaths().m_strXMLPath + "challenges.xml");
}

void CMenuOptions::SetSecondSkaterApart() {
    /// Open from the start, and unlike the default skater.
    constexpr int32_t kOtherOpenSkater = 1;
    const int32_t first = m_iSkater[0];
    // Only the second player's choice moves: if both have the default skater, it becomes character
    // 1; if both have another, it becomes the default.
    if (m_iSkater[1] == first) m_iSkater[1] = first == kDefaultSkater ? kOtherOpenSkater : kDefaultSkater;
}

void CMenuOptions::SetCurrentLevel(int32_t level) {
    if (level >= 0 && level < kLevelCount) m_iCurrentLevel = level;
}

int32_t CMenuOptions::FindLevelIndex(std::string_view name) {
    // The position in kLevels is the level's index, so "CASTLE" gives 3.
    const auto level =
        std::ranges::find_if(kLevels, [name](const LevelRecord& record) { return EqualsNoCase(record.name, name); });
    return level == kLevels.end() ? -1 : static_cast<int32_t>(level - kLevels.begin());
}

std::string CMenuOptions::GetCharacterFileName(int32_t character) {
    return std::string(GetCharacterName(character)) + ".xml";
}

uint32_t CMenuOptions::GetControlSet() const {
    return GameplayOptions().GetControlSet();
}

void CMenuOptions::SetControlSet(uint32_t set) {
    GameplayOptions().SetControlSet(set);
}

CMenuOptions* FindMenuOptions() {
    return g_menuOptions;
}

CMenuOptions& MenuOptions() {
    ORMO_CHECK_MSG(g_menuOptions, "the menu options are asked for before start-up or after shutdown");
    return *g_menuOptions;
}

void SetMenuOptions(OrmoPtr<CMenuOptions> options) {
    g_menuOptions = std::move(options);
}

}  // namespace zb_skateboarding
