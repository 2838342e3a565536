/*
 * Runs the first screen. Button presses and popup callbacks either set the next screen at once or
 * leave a Request, which Update carries out when the menu is idle. A new tour goes through the
 * name popup: a name already in use leads to a message box and back to the name popup, with
 * m_nameTaken marking that loop. Each way to start a tour sets the level and skaters first, then
 * creates the tour through SaveLoad, and leaves the screen only if that succeeded.
 */
#include "game/menu/screens/main_menu.h"

#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/menu/popups/message_box.h"
#include "game/menu/popups/name_popup.h"
#include "game/save/save_load.h"

namespace menus {
namespace {

constexpr std::string_view kButtons = "mainMenuButtons";

/// The level comes first: it decides which defaults a new tour starts from.
void ChooseTourStart() {
    MenuOptions().SetCurrentLevel(0);
    // Each player gets the same skater here, which is why the two-player mode needs the step
    // below.
    for (uint32_t player = 0; player < kMaxPlayers; ++player) MenuOptions().SetSkater(player, kDefaultSkater);
    // A tour of the two-player game, which a start-up switch chose, still shows two skaters.
    if (MenuOptions().GetGameMode() == kGameModeHeadToHead) MenuOptions().SetSecondSkaterApart();
}

}  // namespace

CMenuStateMainMenu::CMenuStateMainMenu()
    : CSkateboardingMenuBase("MainMenu", "menus/mainmenu/mainmenu.osf", kSwooshNarrow | kHideBack | kHideAccept) {}

void CMenuStateMainMenu::Enter(bool asScreen) {
    // Back from the two-player game, by its end or by the way back: the game mode is again the one it found.
    GetManager().EndHeadToHead();
    CSkateboardingMenuBase::Enter(asScreen);
    // The delete button leaves its own mode behind when it opens the tour list, so coming back
    // resets it.
    GetManager().SetMenuMode(kMenuModeNormal);
    RefreshButtons();
}

void CMenuStateMainMenu::OnReady() {
    // A damaged file is asked about on the way, and broken defaults are fatal.
    (void)SaveLoad().LoadGlobal();
    // The buttons depend on the saved tours, and the load may have changed what is known of them.
    RefreshButtons();
}

void CMenuStateMainMenu::RefreshButtons() {
    // A new game needs a free slot, and the other two need a tour to work on: with no tours, only
    // the first of the three is available.
    const std::pair<std::string_view, bool> buttons[] = {{"NewGameButton", !SaveLoad().AreAllTourSlotsUsed()},
                                                         {"ContinueGameButton", SaveLoad().HasAnyTour()},
                                                         {"DeleteButton", SaveLoad().HasAnyTour()}};
    for (const auto& [name, available] : buttons) {
        // A button that is in the right state already is left alone, so this can be called at any
        // time.
        if (IsElementActive(name) != available) SetButtonAvailable(name, available);
    }
}

void CMenuStateMainMenu::Update(float seconds) {
    CSkateboardingMenuBase::Update(seconds);
    // Counted before the idle check, and compared for equality, so the tour starts on exactly one
    // update however long the screen stays.
    if (IsSmokeTestOn() && ++m_smokeUpdates == kSmokeTestUpdates) StartSmokeTour();
    if (!IsIdle()) return;
    // The request is cleared before it is carried out, so it runs once, and callbacks of the popup
    // opened here can leave a new one.
    switch (std::exchange(m_request, Request::kNone)) {
        case Request::kNone: break;
        case Request::kAskName: AskName(); break;
        case Request::kStartTour: SetTarget(kScreenTourHome); break;
        // Both use the same box; OnPopupShown picks its text by m_nameTaken.
        case Request::kSayNameTaken:
        case Request::kAskQuit: GetManager().OpenPopup(kPopupMessageBox, this); break;
    }
}

void CMenuStateMainMenu::OnMenuAction(MenuAction action, uint32_t controller) {
    // Input is dropped while a request waits or a refused name is being dealt with, so a press
    // can't start something else in between.
    if (IsIdle() && m_request == Request::kNone && !m_nameTaken)
        CSkateboardingMenuBase::OnMenuAction(action, controller);
}

void CMenuStateMainMenu::OnButtonPressed(std::string_view name) {
    if (name == "NewGameButton") {
        AskName();
    } else if (name == "ContinueGameButton" || name == "DeleteButton") {
        // Both buttons open the same screen and differ only in this mode, which is set before the
        // screen changes.
        GetManager().SetMenuMode(name == "DeleteButton" ? kMenuModeDelete : kMenuModeNormal);
        SetTarget(kScreenTourContinue);
    } else if (name == "TutorialButton") {
        StartTutorial();
    } else if (name == "HallOfFameButton") {
        SetTarget(kScreenHallOfFame);
    } else if (name == "OptionsButton") {
        GetManager().SetSettingsReturnScreen(kScreenMainMenu);
        SetTarget(kScreenSettings);
    } else if (name == "QuitButton") {
        m_request = Request::kAskQuit;
    } else if (name == "HeadToHeadButton") {
        StartHeadToHead();
    }
}

void CMenuStateMainMenu::AskName() {
    GetManager().OpenPopup(kPopupName, this);
}

void CMenuStateMainMenu::OnPopupShown(CMenuBase& popup) {
    auto* box = popup.QueryInterface<CMessageBox>();
    // The name popup takes the buttons away while it is up. OnNameEntered gives them back.
    if (!box) return SetGroupActive(kButtons, false);
    box->Setup(kBoxQuestion, m_nameTaken ? "There is a tour of that name already. Please pick another."
                                         : "Do you really want to quit Zelbrink Skateboarding?");
    // A refusal can only be acknowledged, while the question about quitting can be declined.
    box->ShowElement("BTN_CANCEL", !m_nameTaken);
}

void CMenuStateMainMenu::OnPopupClosed(CMenuBase& popup) {
    if (const auto* entry = popup.QueryInterface<CMenuStateNamePopup>()) OnNameEntered(entry->GetText());
    const auto* box = popup.QueryInterface<CMessageBox>();
    // Closing the refusal does nothing here: m_nameTaken stays set for OnPopupDestroyed, which
    // needs it to ask for a name again. Only a confirmed wish to quit gets past this line.
    if (!box || m_nameTaken || !box->GetResult()) return;
    SetTarget(kMenuQuit);
    Env().RequestQuit();
}

void CMenuStateMainMenu::OnNameEntered(const std::string& name) {
    m_nameTaken = SaveLoad().IsTourNameTaken(name);
    if (m_nameTaken) return;
    // Not reached for a refused name, as the name popup will come back. The group is switched on
    // as a whole, so the single buttons are worked out again after it.
    SetGroupActive(kButtons, true);
    RefreshButtons();
    if (name.empty()) return;
    ChooseTourStart();
    // The popup is still closing, so the change of screen waits for an idle update.
    if (SaveLoad().NewTour(name)) m_request = Request::kStartTour;
}

// Runs for both popups of the refusal loop. When the name popup goes, the flag stays true and the
// message is requested; when the message box goes, the flag turns false and the name is asked for
// again.
void CMenuStateMainMenu::OnPopupDestroyed(int32_t popupId) {
    if (!m_nameTaken) return;
    m_nameTaken = popupId == kPopupName;
    m_request = m_nameTaken ? Request::kSayNameTaken : Request::kAskName;
}

void CMenuStateMainMenu::StartTutorial() {
    MenuOptions().SetGameMode(kGameModeNormal);
    MenuOptions().SetSkater(0, kDefaultSkater);
    // Set before the tour is made, as in ChooseTourStart, since the level decides the tour's
    // defaults.
    MenuOptions().SetCurrentLevel(kTutorialLevel);
    if (SaveLoad().NewUnsavedTour("tutorial")) SetTarget(kScreenLoading);
}

/// The selection screens read the open skaters and levels from a tour, which the two-player game never saves.
void CMenuStateMainMenu::StartHeadToHead() {
    // Must come before ChooseTourStart, which reads the game mode to give the second player
    // another skater.
    GetManager().StartHeadToHead();
    ChooseTourStart();
    if (SaveLoad().NewUnsavedTour("H2H")) SetTarget(kScreenSelectPlayerOne);
}

void CMenuStateMainMenu::StartSmokeTour() {
    ChooseTourStart();
    if (SaveLoad().NewUnsavedTour("smoke")) SetTarget(kScreenSelectPlayer);
}

}  // namespace menus
