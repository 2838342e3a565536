/*
 * Shows the trick book both as a screen and as an in-game popup, which share the scene and leave
 * the rows to CTrickList. The list holds a character, a category and a row window, and rebuilds
 * its tricks from these whenever it scrolls or redraws. Scrolling past either end returns false,
 * and the owner then turns its spinner to another character. Both owners reset the list before the
 * spinner's first notification, which leads to ShowCharacter and fills the rows.
 */
#include "game/menu/screens/progress/trick_book.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/options/menu_options.h"
#include "game/base/tricks/trick_manager.h"
#include "game/menu/base/control_keys.h"
#include "game/menu/base/menu_effects.h"
#include "game/menu/menu_manager.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/save/storage/user_data_folder.h"
#include "game/save/unlockables_mgr.h"
#include "platform/os/contract.h"
#include "platform/os/file_system.h"

namespace menus {
namespace {

constexpr const char* kMenuName = "TrickBookMenu";
constexpr std::string_view kScenePath = "menus/trickbook/trickbook.osf";
constexpr SpinnerElements kSkaterSpinner{"SkaterSpinner", "SkaterNameLeft", "SkaterNameRight"};
// The groups that the popup hides on closing; the screen itself doesn't use them.
constexpr std::string_view kPageGroups[] = {"arrows", "trickText", "checkMarks", "spinner", "otherText"};

constexpr std::string_view kPerformedFont = "BLOCKBE_18px_Green_w_blackstroke";
constexpr std::string_view kUnperformedFont = "BLOCKBE_18px_White_w_Blackstroke";
enum CheckFrame : uint32_t { kFrameChecked, kFrameUnchecked };

// A tab of the book. The family finds the standard tricks, and the key finds a character's own
// trick of the same kind.
struct Category {
    TrickFamily family;
    ActionId uniqueKey;
};

/// In the order of the frames of "TrickType".
constexpr Category kCategories[] = {
    {kManual, ACTION_SKATER_STATE_UNIQUE_FLATLAND}, {kFlip, ACTION_SKATER_STATE_UNIQUE_FLIP_COMBO},
    {kGrab, ACTION_SKATER_STATE_UNIQUE_GRAB_COMBO}, {kGrind, ACTION_SKATER_STATE_UNIQUE_GRIND_COMBO},
    {kLip, ACTION_SKATER_STATE_UNIQUE_LIP},         {kDoubleGrab, ACTION_SKATER_STATE_UNIQUE_DOUBLEGRAB_COMBO},
};
// Also the number of tabs and the modulus of StepCategory, so a new category needs a tab and a
// frame in the scene.
constexpr int32_t kCategoryCount = std::size(kCategories);

/// The book lists each slide once, for both sides.
constexpr int32_t kFrontsideSlides[] = {SKATER_FS_BOARD_SLIDE, SKATER_FS_NOSE_SLIDE, SKATER_FS_NOSEBLUNT_SLIDE,
                                        SKATER_FS_TAIL_SLIDE, SKATER_FS_LIP_SLIDE};

/// Whose tricks each value of the screen's spinner shows.
constexpr int32_t kTrickBookSlotCharacter[] = {kNoCharacter, 2, 0, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 3, kCustomSkater};

/// A longer name is cut to its first word, which fits beside the spinner's arrows.
constexpr size_t kMaxBioNameLength = 11;

// For kNoCharacter this gives the family's standard tricks without the frontside slides. For a
// character it gives at most one trick, or an empty list when there is none for that category.
std::vector<int32_t> ListTricks(int32_t character, const Category& category) {
    std::vector<int32_t> tricks;
    if (character == kNoCharacter) {
        CTrickManager::ListBasicTricks(category.family, tricks);
        std::erase_if(tricks, [](int32_t trick) { return std::ranges::count(kFrontsideSlides, trick) > 0; });
    } else if (const TrickId own = MenuOptions().GetTrickManager().GetUniqueTrick(character, category.uniqueKey);
               own != kNoTrick) {
        tricks.push_back(own);
    }
    return tricks;
}

// Counts through ListTricks, as the pages do, so the total matches what the book can list. A
// character with own tricks in four of the six categories adds 4 to the total, not 6.
std::string DescribePerformed(std::span<const int32_t> characters) {
    uint32_t performed = 0;
    uint32_t total = 0;
    for (const int32_t character : characters) {
        for (const Category& category : kCategories) {
            for (const int32_t trick : ListTricks(character, category)) {
                performed += MenuOptions().GetTrickManager().IsTrickPerformed(trick);
                ++total;
            }
        }
    }
    return Format("%u of %u", performed, total);
}

std::string GetSpinnerCaption(int32_t character) {
    if (character == kNoCharacter) return "STANDARD TRICKS";
    if (character == kCustomSkater) {
        const std::string name = Env().Get<CCustomSkaterManager>().GetDisplayName();
        // A name that is empty or made up of spaces would leave the spinner blank.
        return name.find_first_not_of(' ') == name.npos ? "CUSTOM" : ToUpper(name);
    }
    const std::string_view name = GetCharacterName(character);
    // One character is shown under another name than the one GetCharacterName gives, so it is
    // swapped before the upper casing.
    return ToUpper(name == "marrek" ? "old school quim" : name);
}

/// The name that the user's own biography file gives the custom skater.
std::string GetBioCaption(const std::optional<std::vector<std::string>>& bio) {
    // A single space counts as no name, as do a missing file and an empty list.
    if (!bio || bio->empty() || bio->front() == " ") return "CUSTOM";
    const std::string& name = bio->front();
    // "Rolling Thunder" has 15 characters and becomes "Rolling", while "Big Ollie" stays whole. A
    // long name without a space isn't cut: find gives npos, and substr then takes everything.
    return name.size() > kMaxBioNameLength ? name.substr(0, name.find(' ')) : name;
}

}  // namespace

CTrickList::CTrickList(CMenuBase& menu) : m_menu(menu), m_tabs(menu, "TrickType", {"TrickTab", "", kCategoryCount}) {}

void CTrickList::Reset() {
    m_category = 0;
    // Must run before ListTricks asks for the custom skater's own tricks, so each visit does it
    // first.
    MenuOptions().GetTrickManager().BuildCustomSkaterUniqueTricks();
}

void CTrickList::ShowCharacter(int32_t character) {
    // Set before RefreshTrickList, which reads it. The category stays as it was, so turning the
    // spinner compares characters on the same tab.
    m_character = character;
    m_rows.Reset();
    m_menu.SetElementGraphic(
        "TrickType", InArtFolder(character == kNoCharacter ? "menus/trickbook/trickBook_text_dividers.txa"
                                                           : "menus/trickbook/trickBook_text_dividers_sig.txa"));
    RefreshTrickList();
}

void CTrickList::StepCategory(int32_t delta) {
    ORMO_CHECK_MSG(delta == 1 || delta == -1, "a step of %d categories", delta);
    // Adding the count keeps the left side from going negative: from 0, a step of -1 gives 5 % 6 =
    // 5, and from 5, a step of 1 gives 12 % 6 = 0.
    TurnTo((m_category + delta + kCategoryCount) % kCategoryCount);
}

void CTrickList::OnButtonPressed(std::string_view name) {
    if (const auto category = m_tabs.FindPressed(name)) TurnTo(*category);
}

void CTrickList::TurnTo(int32_t category) {
    // The new category may have fewer tricks, so the window goes back to the top before the rows
    // are drawn.
    m_rows.Reset();
    m_category = category;
    RefreshTrickList();
    m_tabs.Focus(m_category);
}

bool CTrickList::ScrollTrickList(int32_t delta) {
    // The list is built anew for its length alone. False means that the window couldn't move,
    // which the owners take as the sign to turn their spinner.
    if (!m_rows.Scroll(delta, static_cast<int32_t>(ListTricks(m_character, kCategories[m_category]).size())))
        return false;
    RefreshTrickList();
    return true;
}

bool CTrickList::ScrollTrickPage(int32_t direction) {
    if (!m_rows.ScrollPage(direction, static_cast<int32_t>(ListTricks(m_character, kCategories[m_category]).size())))
        return false;
    RefreshTrickList();
    return true;
}

void CTrickList::RefreshTrickList() const {
    m_tabs.Show(m_category);
    // Only the first player's keys are a control set that may be a pad's.
    const bool isPad = m_player == 0 && MenuOptions().GetControlSet() == kControlSetGamepad;
    const std::vector<int32_t> tricks = ListTricks(m_character, kCategories[m_category]);
    for (int32_t row = 0; row < m_rows.GetRowCount(); ++row) {
        const std::string name = Format("TRICKTEXT_%d", row + 1);
        const std::string combo = Format("KEYBOARD_%d", row + 1);
        const std::string check = Format("STATUS_%d", row + 1);
        // With 7 tricks and the first row at 5, rows 0 and 1 are used, and row 2 would be trick 7,
        // past the end.
        const bool used = m_rows.GetFirst() + row < std::ssize(tricks);
        // Unused rows hide all three elements, since their old contents are not cleared.
        for (const std::string& element : {name, combo, check}) m_menu.ShowElement(element, used);
        if (!used) continue;

        const int32_t trick = tricks[m_rows.GetFirst() + row];
        const bool performed = MenuOptions().GetTrickManager().IsTrickPerformed(trick);
        m_menu.SetElementFont(name, performed ? kPerformedFont : kUnperformedFont);
        m_menu.SetElementCaption(name, CTrickManager::GetTrickName(trick));
        m_menu.SetElementFont(combo, isPad ? "Buttons_Gamepad" : "Buttons_Keyboard");
        // The trick's number also serves as the control's, so the row shows the keys of the player
        // set by SetPlayer.
        m_menu.SetElementCaption(combo, Env().GetInputMgr(m_player)->GetControlText(trick));
        m_menu.SetElementFrame(check, performed ? kFrameChecked : kFrameUnchecked);
    }
}

CMenuStateTrickBook::CMenuStateTrickBook() : CSpinnerScreen(kMenuName, kScenePath, kSkaterSpinner) {
    AddWheelList({"TrickScrollUp", "TrickScrollDown", "STATUS_1", "STATUS_5"});
}

void CMenuStateTrickBook::Enter(bool asScreen) {
    ReloadControls();
    m_list.Reset();
    LoadCustomBio();
    // The base Enter fills the spinner and shows the first page, so the list and m_bio must be
    // ready by now.
    CSpinnerScreen::Enter(asScreen);
    HidePopupParts(*this);
    ShowTrickCounts();
    m_list.FocusCategory();
}

void CMenuStateTrickBook::FillSpinner(CCaptionSpinner& spinner) {
    for (const int32_t character : kTrickBookSlotCharacter) {
        spinner.AddCaption(character == kCustomSkater ? GetBioCaption(m_bio) : GetSpinnerCaption(character));
        const bool alwaysOpen = character == kNoCharacter || character == kCustomSkater;
        // The caption just added is the last one. Locked characters are disabled rather than left
        // out, which keeps the spinner's index equal to the slot's.
        spinner.SetEnabled(spinner.GetCount() - 1,
                           alwaysOpen || Unlockables().GetSkaterState(character) == kLockSelectable);
    }
}

void CMenuStateTrickBook::LoadCustomBio() {
    // Without this, a name from an earlier visit would survive the removal of the file.
    m_bio.reset();
    const std::string folder = GetUserDataFolder(/*create=*/false);
    const std::string path = folder + "custom.xml";
    if (folder.empty() || !platform::FileExists(path)) return;
    std::vector<std::string> bio;
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    loader->GetVariables().Bind("m_vBio", bio);
    // The user's file may be missing or faulty without harm: m_bio then stays empty and the
    // caption falls back to "CUSTOM".
    if (loader->LoadUserVariablesFile(path)) m_bio = std::move(bio);
}

void CMenuStateTrickBook::ShowPage(uint32_t index) {
    // The index needs no mapping, because FillSpinner adds one caption for each slot in table
    // order.
    m_list.ShowCharacter(kTrickBookSlotCharacter[index]);
}

void CMenuStateTrickBook::ShowTrickCounts() {
    const std::span<const int32_t> slots = kTrickBookSlotCharacter;
    // Slot 0 holds the standard tricks; the 14 slots after it hold the characters' own ones, the
    // custom skater's included.
    SetElementCaption("WORDS_GENERIC_TRICKS_SCORED", DescribePerformed(slots.first(1)));
    SetElementCaption("WORDS_SIGNATURE_TRICKS_COMPLETED", DescribePerformed(slots.subspan(1)));
}

void CMenuStateTrickBook::OnButtonPressed(std::string_view name) {
    CSpinnerScreen::OnButtonPressed(name);
    m_list.OnButtonPressed(name);
    if (name == "TrickScrollUp") OnUp();
    if (name == "TrickScrollDown") OnDown();
}

void CMenuStateTrickBook::Scroll(int32_t delta) {
    // At the end of the list the same step goes to the next or previous character, whose list
    // starts at its top.
    if (!m_list.ScrollTrickList(delta)) TurnSpinner(delta);
}

bool CMenuStateTrickBook::OnPage(int32_t direction) {
    if (!m_list.ScrollTrickPage(direction)) TurnSpinner(direction);
    return true;
}

CMenuStateTrickBookInGame::CMenuStateTrickBookInGame()
    : CPagePopup(kMenuName, kScenePath, kPageGroups), m_spinner(*this, kSkaterSpinner.value) {}

void CMenuStateTrickBookInGame::Enter(bool asScreen) {
    CPagePopup::Enter(asScreen);
    SetGroupVisible("otherText", false);
    ShowElement(kSkaterSpinner.leftArrow, true);
    ShowElement(kSkaterSpinner.rightArrow, true);
    const uint32_t player = MenuManager().GetPausingPlayer();
    // Character and player must be set before SetValue below, whose notification draws the rows
    // with both.
    m_character = MenuOptions().GetSkater(player);
    m_list.Reset();
    m_list.SetPlayer(player);
    // This spinner lives as long as the popup, so without clearing, each opening would add two
    // more captions.
    m_spinner.Clear();
    m_spinner.AddCaption(GetSpinnerCaption(kNoCharacter));
    m_spinner.AddCaption(GetSpinnerCaption(m_character));
    // Opens on the pausing player's own character; value 0 is the standard tricks.
    m_spinner.SetValue(1, /*refresh=*/true, /*notify=*/true);
}

void CMenuStateTrickBookInGame::OnButtonPressed(std::string_view name) {
    CPagePopup::OnButtonPressed(name);
    m_list.OnButtonPressed(name);
    if (name == kSkaterSpinner.leftArrow) m_spinner.Previous();
    if (name == kSkaterSpinner.rightArrow) m_spinner.Next();
}

void CMenuStateTrickBookInGame::Scroll(int32_t delta) {
    // The list is tried first, and only a window that can't move passes the step on to the
    // spinner.
    if (!m_list.ScrollTrickList(delta)) delta > 0 ? m_spinner.Next() : m_spinner.Previous();
}

void CMenuStateTrickBookInGame::OnPage(int32_t direction) {
    if (!m_list.ScrollTrickPage(direction)) direction > 0 ? m_spinner.Next() : m_spinner.Previous();
}

void CMenuStateTrickBookInGame::OnSpinnerChanged(CBaseSpinner&, uint32_t index) {
    // The popup has just two values, so the index picks between the standard tricks and
    // m_character instead of going through kTrickBookSlotCharacter.
    m_list.ShowCharacter(index == 0 ? kNoCharacter : m_character);
}

}  // namespace menus
