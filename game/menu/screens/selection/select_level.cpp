/*
 * Lets the player look through the tour's levels and choose the one to skate. Enter reads the
 * texts of all of them, and from then on clicks and arrows go through Select, which sets
 * m_selected and redraws the pictures, words, scores and buttons from it and from the lock states.
 * Accept writes the selection to the menu options and picks the next screen; Exit turns the
 * toolbar's accept button back on, which Select may have turned off.
 */
#include "game/menu/screens/selection/select_level.h"

#include <algorithm>
#include <optional>

#include "engine/core/io/text.h"
#include "game/base/data/data_loader.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/options/menu_options.h"
#include "game/base/util/resources.h"
#include "game/menu/base/menu_effects.h"
#include "game/menu/layers/toolbar.h"
#include "game/save/save_load.h"
#include "game/save/unlockables_mgr.h"

namespace menus {
namespace {

// The tutorial's index serves as the count, so the tour's levels must come before it in kLevels.
constexpr int32_t kTourLevelCount = kTutorialLevel;
constexpr std::array<std::string_view, kTourLevelCount> kButtons{"LEVEL_1", "LEVEL_2", "LEVEL_3", "LEVEL_4", "LEVEL_5"};

// The places of the texts in m_vLevelDesc, so the order here must match that of the level's XML
// file.
enum LevelText : size_t { kTitle, kDescription, kLockedDescription, kLevelTextCount };

std::optional<int32_t> FindButton(std::string_view name) {
    const auto found = std::ranges::find(kButtons, name);
    return found == kButtons.end() ? std::nullopt : std::optional<int32_t>(found - kButtons.begin());
}

// Relies on the order of the lock states: kLockSelectable and whatever ranks above it count as
// open.
bool IsOpen(int32_t level) {
    return Unlockables().GetItemState(GetLevelName(level)) >= kLockSelectable;
}

/// A level that isn't installed has empty ones.
std::vector<std::string> ReadLevelTexts(const LevelRecord& level) {
    std::vector<std::string> texts;
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    loader->GetVariables().Bind("m_vLevelDesc", texts);
    const std::string path = InArtFolder(level.folder).append(level.name).append(".xml");
    // Shipped data: a fault in it is fatal.
    if (DataFileExists(path)) (void)loader->LoadVariablesFile(path);
    // Pads a short or missing list, so that Select can index the texts without a check.
    texts.resize(kLevelTextCount);
    return texts;
}

}  // namespace

CMenuStateSelectLevel::CMenuStateSelectLevel()
    : CSkateboardingMenuBase("SelectLevelMenu", "menus/selectLevel/selectLevel.osf", kSwooshNarrow | kBackIsCancel) {}

void CMenuStateSelectLevel::Enter(bool asScreen) {
    CSkateboardingMenuBase::Enter(asScreen);
    for (int32_t level = 0; level < kTourLevelCount; ++level) m_texts[level] = ReadLevelTexts(kLevels[level]);
    Select(MenuOptions().GetCurrentLevel());
    // The smoke test goes from Update straight to loading, past Accept, so its level is stored
    // here; a negative index becomes 0.
    if (IsSmokeTestOn()) MenuOptions().SetCurrentLevel(std::max(GetSmokeTestLevelIndex(), 0));
}

void CMenuStateSelectLevel::Exit() {
    if (CToolbarMenu* toolbar = GetManager().GetToolbar()) toolbar->SetAcceptActive(true);
    GetManager().RefreshLevelBackground();
    CSkateboardingMenuBase::Exit();
}

void CMenuStateSelectLevel::Update(float seconds) {
    CSkateboardingMenuBase::Update(seconds);
    // The counter moves only in a smoke test, and the inequality lets the jump happen on one
    // update alone.
    if (!IsSmokeTestOn() || ++m_smokeUpdates != kSmokeTestUpdates) return;
    SmokeLog(Format("Selecting level %s. \n", std::string(MenuOptions().GetCurrentLevelName()).c_str()));
    SetTarget(kScreenLoading);
}

void CMenuStateSelectLevel::OnButtonPressed(std::string_view name) {
    if (const auto level = FindButton(name)) Select(*level);
}

void CMenuStateSelectLevel::OnElementRollover(const Rollover& rollover) {
    const auto level = FindButton(rollover.element.GetName());
    level && !rollover.entered ? ShowButton(*level) : CSkateboardingMenuBase::OnElementRollover(rollover);
}

void CMenuStateSelectLevel::Accept(int32_t) {
    MenuOptions().SetCurrentLevel(IsOpen(m_selected) ? m_selected : 0);
    SetTarget(MenuOptions().GetGameMode() == kGameModeHeadToHead ? kScreenH2HOptions : kScreenTourHome);
}

void CMenuStateSelectLevel::Select(int32_t level) {
    // Adding the count first keeps the remainder from going negative: -1 gives 4, and 5 gives 0.
    m_selected = (level + kTourLevelCount) % kTourLevelCount;
    const bool open = IsOpen(m_selected);
    SetElementCaption("WordsLevelName", m_texts[m_selected][kTitle]);
    SetElementCaption("WordsLevelDesc", m_texts[m_selected][open ? kDescription : kLockedDescription]);
    ShowPicture("POSE_COLOR", "POSE_GREY", m_selected);
    ShowScores();
    // All are redrawn, since the button selected before must lose its highlight.
    for (int32_t each = 0; each < kTourLevelCount; ++each) {
        ShowButton(each);
        ShowPicture(Format("THUMB_COLOR_%d", each + 1), Format("THUMB_GREY_%d", each + 1), each);
    }
    GetManager().GetToolbar()->SetAcceptActive(open);
}

void CMenuStateSelectLevel::ShowPicture(const std::string& colour, const std::string& grey, int32_t level) {
    const bool open = IsOpen(level);
    // The level's index is also its frame number in the picture.
    SetElementFrame(open ? colour : grey, level);
    ShowElement(colour, open);
    ShowElement(grey, !open);
}

void CMenuStateSelectLevel::ShowButton(int32_t level) {
    const GuiState unselected = IsOpen(level) ? kGuiNormal : kGuiDisabled;
    SetElementFrame(kButtons[level], level == m_selected ? kGuiHighlighted : unselected);
}

void CMenuStateSelectLevel::ShowScores() {
    constexpr std::pair<std::string_view, std::string_view> kRanks[] = {
        {"ScoreRookie", "R_"}, {"ScorePro", "P_"}, {"ScoreBoss", "B_"}};
    const CTourData* tour = SaveLoad().GetCurrentTour();
    for (const auto& [element, rank] : kRanks) {
        const std::string prefix = std::string(GetLevelIdPrefix(m_selected)).append(rank);
        // Locks are counted by the start of their names, the level's prefix and then the rank's;
        // without a tour the caption reads 0/0.
        const uint32_t won = tour ? tour->CountLocksWithPrefixAndState(prefix, kLockCompleted) : 0;
        SetElementCaption(element, Format("%u/%u", won, tour ? tour->CountLocksWithPrefix(prefix) : 0));
    }
}

}  // namespace menus
