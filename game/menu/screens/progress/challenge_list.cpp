/*
 * Lists the challenges of one level and type through a window of rows, for a full screen with a
 * level spinner and for a popup in the game. Both own a CChallengeList and pass it their input; it
 * keeps the level, type and scroll position and redraws the rows after each change. Challenge ids
 * are built from the level's prefix, a type code and a number from 1, and are looked up in the
 * menu options for the text and in the tour for the state.
 */
#include "game/menu/screens/progress/challenge_list.h"

#include "engine/core/io/text.h"
#include "game/base/options/menu_options.h"
#include "game/save/save_load.h"

namespace menus {
namespace {

constexpr const char* kMenuName = "ChallengesMenu";
constexpr std::string_view kScenePath = "menus/challenges/challenges.osf";
constexpr SpinnerElements kLevelSpinner{"LevelNameSpinner", "LevelNameLeft", "LevelNameRight"};
constexpr std::string_view kPageGroups[] = {"highlights", "statusIcons", "tokenWords", "arrows", "titles"};

// Indexed by CChallengeList::Type, so the order must match. The third pro challenge of a level has
// the level's prefix followed by "P_3" as its id.
constexpr std::string_view kTypeCodes[] = {"R_", "P_", "B_"};
constexpr std::string_view kCompletedFont = "BlockBE_18_green_blkoutline";
/// Two lines of the row's own font fill it to its borders. This one is white, and takes each state's colour as a tint.
constexpr std::string_view kTwoLineFont = "Block_14";

// The font is for a caption of one line; the tint is used only when the caption takes two lines or
// more.
struct RowLook {
    std::string_view font;
    kit::Color twoLineTint;
};
constexpr RowLook kOpenLook{kOpenFont, {255, 255, 255, 255}};
constexpr RowLook kLockedLook{kLockedFont, {165, 165, 170, 255}};
constexpr RowLook kCompletedLook{kCompletedFont, {110, 235, 90, 255}};

/// The last is followed by those of the other two types.
enum StatusFrame : uint32_t { kFrameOpen, kFrameLocked, kFrameRookieCompleted };

}  // namespace

void CChallengeList::ShowLevel(int32_t level) {
    m_level = level;
    // The level is stored first, since HasType reads it. TurnTo resets and redraws the list
    // itself, and also moves the focus to the new tab.
    if (!HasType(m_type)) return TurnTo(kRookie);
    m_rows.Reset();
    RefreshList();
}

void CChallengeList::StepChallengeType(int32_t delta) {
    int32_t type = m_type;
    do {
        // Adding kTypeCount keeps the remainder from going negative: from kRookie by -1, (0 - 1 +
        // 3) % 3 is 2, the boss type. If the level has none, the next turn gives 1. Where only the
        // current type exists, the loop comes round to it again.
        type = (type + delta + kTypeCount) % kTypeCount;
    } while (!HasType(type));
    TurnTo(type);
}

void CChallengeList::OnButtonPressed(std::string_view name) {
    if (const auto type = m_tabs.FindPressed(name)) TurnTo(*type);
}

bool CChallengeList::ScrollList(int32_t delta) {
    if (!m_rows.Scroll(delta, static_cast<int32_t>(CountChallenges()))) return false;
    RefreshList();
    return true;
}

bool CChallengeList::ScrollPage(int32_t direction) {
    if (!m_rows.ScrollPage(direction, static_cast<int32_t>(CountChallenges()))) return false;
    RefreshList();
    return true;
}

bool CChallengeList::HasType(int32_t type) const {
    // Numbers start at 1, so the first challenge stands for the whole type.
    return MenuOptions().FindChallengeInfo(GetPrefix(type) + "1") != nullptr;
}

std::string CChallengeList::GetPrefix(int32_t type) const {
    return std::string(GetLevelIdPrefix(m_level)).append(kTypeCodes[type]);
}

uint32_t CChallengeList::CountChallenges() const {
    const CTourData* tour = SaveLoad().GetCurrentTour();
    // Without a tour the count is 0, which hides all the rows.
    return tour ? tour->CountLocksWithPrefix(GetPrefix(m_type)) : 0;
}

void CChallengeList::TurnTo(int32_t type) {
    m_type = type;
    m_rows.Reset();
    RefreshList();
    // Comes after the refresh, which decides which tabs are available.
    m_tabs.Focus(m_type);
}

void CChallengeList::RefreshList() const {
    m_tabs.Show(m_type);
    for (int32_t type = 0; type < kTypeCount; ++type) m_tabs.SetAvailable(type, HasType(type));
    const std::string prefix = GetPrefix(m_type);
    const int32_t count = static_cast<int32_t>(CountChallenges());
    for (int32_t row = 1; row <= m_rows.GetRowCount(); ++row) {
        const std::string text = Format("CHALLENGE_%d", row);
        const std::string icon = Format("STATUS_%d", row);
        // Rows count from 1 and GetFirst from 0. With GetFirst at 2, the five rows stand for
        // challenges 3 to 7; if there are only 6, the last row is hidden.
        const int32_t challenge = m_rows.GetFirst() + row;
        if (challenge <= count) ShowChallenge(prefix + std::to_string(challenge), text, icon);
        m_menu.ShowElement(text, challenge <= count);
        m_menu.ShowElement(icon, challenge <= count);
    }
}

void CChallengeList::ShowChallenge(const std::string& id, const std::string& textElement,
                                   const std::string& iconElement) const {
    const auto setLook = [&](const RowLook& look, uint32_t frame) {
        m_menu.SetElementFrame(iconElement, frame);
        const auto text = m_menu.FindComponent<IGuiElementComponent>(textElement);
        if (!text) return;
        text->SetCaptionFont(look.font);
        // Rows are reused as the list scrolls, so a tint left by an earlier two-line caption has
        // to be cleared.
        text->SetColor(kit::kWhite);
        // The lines are counted in the row's own font, so the caption and that font must both be
        // set before this.
        if (text->GetLineCount() < 2) return;
        text->SetCaptionFont(kTwoLineFont);
        text->SetColor(look.twoLineTint);
    };
    const ChallengeInfo* info = MenuOptions().FindChallengeInfo(id);
    m_menu.SetElementCaption(textElement, info ? info->text : "");
    // An id without info gets an empty caption and the locked look, and the tour isn't asked about
    // it.
    switch (info ? GetTourLockState(id) : kLockInvalid) {
        case kLockSelectable: return setLook(kOpenLook, kFrameOpen);
        // The completed frames follow each other in the order of the types: for kBoss, 2 + 2 gives
        // frame 4.
        case kLockCompleted: return setLook(kCompletedLook, kFrameRookieCompleted + m_type);
        default: return setLook(kLockedLook, kFrameLocked);
    }
}

CMenuStateChallenges::CMenuStateChallenges() : CSpinnerScreen(kMenuName, kScenePath, kLevelSpinner) {
    AddWheelList({"ChallengeScrollUp", "ChallengeScrollDown", "STATUS_1", "STATUS_5"});
}

void CMenuStateChallenges::Enter(bool asScreen) {
    // Done before the base class enters, so that a page it shows starts with the rookie
    // challenges.
    m_list.ResetChallengeType();
    CSpinnerScreen::Enter(asScreen);
    // The popup in the game uses the same scene, and its parts don't belong on this screen.
    HidePopupParts(*this);
    m_list.FocusType();
}

void CMenuStateChallenges::OnButtonPressed(std::string_view name) {
    CSpinnerScreen::OnButtonPressed(name);
    m_list.OnButtonPressed(name);
    // The arrows take the same path as the up and down keys, so they too turn the level at the
    // ends of the list.
    if (name == "ChallengeScrollUp") OnUp();
    if (name == "ChallengeScrollDown") OnDown();
}

void CMenuStateChallenges::Scroll(int32_t delta) {
    if (!m_list.ScrollList(delta)) TurnSpinner(delta);
}

bool CMenuStateChallenges::OnPage(int32_t direction) {
    if (!m_list.ScrollPage(direction)) TurnSpinner(direction);
    return true;
}

CMenuStateChallengesInGame::CMenuStateChallengesInGame() : CPagePopup(kMenuName, kScenePath, kPageGroups) {}

void CMenuStateChallengesInGame::Enter(bool asScreen) {
    CPagePopup::Enter(asScreen);
    SetGroupVisible("tokenWords", false);
    // The level can't be turned here, so the spinner's value element serves as a plain label.
    SetElementCaption(kLevelSpinner.value, ToUpper(MenuOptions().GetCurrentLevelName()));
    // The type isn't reset as on the full screen: a popup entered again keeps its last type if the
    // level has it.
    m_list.ShowLevel(MenuOptions().GetCurrentLevel());
}

void CMenuStateChallengesInGame::OnButtonPressed(std::string_view name) {
    CPagePopup::OnButtonPressed(name);
    m_list.OnButtonPressed(name);
}

}  // namespace menus
