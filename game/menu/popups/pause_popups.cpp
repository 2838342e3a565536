/*
 * Turns a button press into a PauseChoice by looking its name up in the popup's table. Choose
 * stores the choice and closes the popup, and the owner then reads it with GetChoice. Leaving
 * takes a longer way: OnQuit opens a message box over the popup, OnPopupClosed takes the answer,
 * and after a yes Update counts a few frames before it chooses kChoiceQuit. From that yes on,
 * m_quitConfirmed shuts out keys, menu actions and buttons. The pauseSubMenu flag is shared with
 * the rest of the game through Env.
 */
#include "game/menu/popups/pause_popups.h"

#include <algorithm>

#include "engine/input/input_device.h"
#include "game/base/game_env.h"
#include "game/base/input/key_names.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/hud/hud.h"
#include "game/menu/menu_manager.h"
#include "game/menu/popups/message_box.h"
#include "game/menu/sbmenu/menu_subsys.h"
#include "game/world/level_access.h"
#include "platform/os/contract.h"

namespace menus {
namespace {

constexpr std::string_view kButtons = "buttons";
/// What the popup shows in place of its buttons from the confirmation until the level has gone.
constexpr std::string_view kLeaving = "leaving";
/// Until the question has left the stack.
constexpr uint32_t kQuitDelayUpdates = 2;

/// From the top of the popup down.
constexpr PauseButton kPauseButtons[] = {
    {"ContinueButton", kChoiceContinue},         {"RestartChallengeButton", kChoiceRestartChallenge},
    {"EndChallengeButton", kChoiceEndChallenge}, {"ViewTourBookButton", kChoiceTourBook},
    {"ViewTricksButton", kChoiceTricks},         {"QuitButton", kChoiceQuitAsked},
};

constexpr PauseButton kTwoPlayerPauseButtons[] = {
    {"ContinueButton", kChoiceContinue},
    {"ViewTourBookButton", kChoiceTourBook},
    {"ViewTricksButton", kChoiceTricks},
    {"QuitButton", kChoiceQuitAsked},
};

// The names are those of this scene's own elements, so they differ from the other tables while the
// choices are the same. Presses are matched by name and then handled by choice.
constexpr PauseButton kTutorialPauseButtons[] = {
    {"PAUSEBTN_CONTINUE", kChoiceContinue},
    {"PAUSEBTN_TRICKLIST", kChoiceTricks},
    {"_BTN_EXIT_MAIN", kChoiceQuitAsked},
};

}  // namespace

CMenuPauseGame::CMenuPauseGame()
    : CMenuPauseGame("PauseMenu", "menus/Pause/pause.osf", kPauseButtons, "Leave this spot and go back to your tour?") {
}

// The question is kept as a view, like the buttons, so the caller must pass text that outlives the
// popup, as the literals here do.
CMenuPauseGame::CMenuPauseGame(std::string name, std::string_view scenePath, std::span<const PauseButton> buttons,
                               std::string_view quitQuestion)
    : CKelvarinModalDialog(std::move(name), scenePath), m_buttons(buttons), m_quitQuestion(quitQuestion) {
    // Enter takes the front of the span, which is undefined for an empty one.
    ORMO_CHECK_MSG(!buttons.empty(), "popup %.*s has no buttons", static_cast<int>(scenePath.size()), scenePath.data());
}

CMenuPauseGame::~CMenuPauseGame() {
    // Ends what OnViewTourBook and OnViewTricks began: the flag outlasts the closing of the popup
    // and falls when the popup is destroyed.
    Env().GetFlags().pauseSubMenu = false;
}

void CMenuPauseGame::ListLayoutElements(std::vector<std::string_view>& names) const {
    CKelvarinModalDialog::ListLayoutElements(names);
    for (const PauseButton& button : m_buttons) names.push_back(button.name);
}

void CMenuPauseGame::Enter(bool asScreen) {
    CKelvarinModalDialog::Enter(asScreen);
    // Comes before the focus, because FocusOn does nothing for an element that can't take it.
    UpdateChallengeButtons();
    FocusOn(m_buttons.front().name);
}

// A choice that the table lacks leaves the focus where it is: kChoiceEndChallenge finds no button
// in the two-player popup. The quit button is found by kChoiceQuitAsked, not by kChoiceQuit.
void CMenuPauseGame::FocusOnChoice(PauseChoice choice) {
    const auto button = std::ranges::find(m_buttons, choice, &PauseButton::choice);
    if (button != m_buttons.end()) FocusOn(button->name);
}

void CMenuPauseGame::Update(float seconds) {
    CKelvarinModalDialog::Update(seconds);
    // The count starts with the confirmation: the first update after it makes 1, the second makes
    // 2 and chooses. Testing for equality keeps later updates from choosing again.
    if (m_quitConfirmed && ++m_updateCount == kQuitDelayUpdates) Choose(kChoiceQuit);
}

bool CMenuPauseGame::OnKeyDown(const Event& event) {
    if (m_quitConfirmed) return true;
    // Either player's pause key goes on, as Escape does.
    if (!FindPausingPlayer(event.elementID, Env().GetPlayerCount())) return false;
    // A pause key counts as dealt with even when these conditions fail, so it never goes on to
    // become a menu action.
    const AppFlags& flags = Env().GetFlags();
    if (Env().GetStateId() == kAppStateGame && flags.paused && !flags.pauseSubMenu) OnContinue();
    return true;
}

void CMenuPauseGame::OnMenuAction(MenuAction action, uint32_t controller) {
    if (!m_quitConfirmed) CKelvarinModalDialog::OnMenuAction(action, controller);
}

void CMenuPauseGame::OnButtonPressed(std::string_view name) {
    const auto button = std::ranges::find(m_buttons, name, &PauseButton::name);
    // A second press after closing must not replace the choice already reported. Names outside the
    // table are ignored, since a press may come from another visible menu.
    if (IsClosed() || m_quitConfirmed || button == m_buttons.end()) return;
    switch (button->choice) {
        case kChoiceContinue: return OnContinue();
        case kChoiceRestartChallenge: return OnRestartChallenge();
        case kChoiceEndChallenge: return OnEndChallenge();
        case kChoiceTourBook: return OnViewTourBook();
        case kChoiceTricks: return OnViewTricks();
        case kChoiceQuitAsked: return OnQuit();
        // No table holds this value, which Update chooses by itself; the case keeps the switch
        // complete.
        case kChoiceQuit: return;
    }
}

void CMenuPauseGame::Choose(PauseChoice choice) {
    // Stored before Close, which reports to the owner, so that GetChoice already gives the new
    // value.
    m_choice = choice;
    Close();
}

void CMenuPauseGame::OnEndChallenge() {
    // The challenge is wound down before the choice is reported. With none engaged, the choice is
    // still reported.
    if (const OrmoPtr<CChallenge> challenge = FindEngagedChallenge()) {
        challenge->SetObjectsActive(false);
        challenge->FinishDeclineScenes();
        challenge->StopResult();
    }
    Choose(kChoiceEndChallenge);
}

void CMenuPauseGame::OnViewTourBook() {
    Env().GetFlags().pauseSubMenu = true;
    Choose(kChoiceTourBook);
}

void CMenuPauseGame::OnViewTricks() {
    SetGroupActive(kButtons, false);
    SetGroupVisible("BG", false);
    Env().GetFlags().pauseSubMenu = true;
    Choose(kChoiceTricks);
}

void CMenuPauseGame::OnQuit() {
    // Not through Choose: the popup has to stay open beneath the message box. If the player says
    // no, this value remains until another button is pressed.
    m_choice = kChoiceQuitAsked;
    GetMenuSubsys()->OpenPopup(kPopupMessageBox, this);
}

void CMenuPauseGame::OnPopupShown(CMenuBase& popup) {
    SetGroupActive(kButtons, false);
    // The two-player game that the main menu started goes back there.
    const bool toMainMenu = MenuManager().PlaysHeadToHeadFromMainMenu();
    if (auto* box = popup.QueryInterface<CMessageBox>())
        box->Setup(kBoxQuestion, toMainMenu ? "Leave this spot and go back to the main menu?" : m_quitQuestion);
}

void CMenuPauseGame::OnPopupClosed(CMenuBase& popup) {
    const auto* box = popup.QueryInterface<CMessageBox>();
    // A closed popup that isn't a message box counts as a no. A no also has to give the buttons
    // back, which OnPopupShown switched off.
    m_quitConfirmed = box && box->GetResult();
    if (!m_quitConfirmed) return UpdateChallengeButtons();
    // Taking the level down can take seconds: the popup says at once that the answer was heard.
    SetGroupActive(kButtons, false);
    SetGroupVisible(kButtons, false);
    SetGroupVisible(kLeaving, true);
}

void CMenuPauseGame::UpdateChallengeButtons() {
    // The whole group goes on first and the two challenge buttons are greyed afterwards; the other
    // order would undo the greying. They stay enabled only with an engaged challenge and no
    // challenge dialog, where a missing HUD counts as no dialog.
    SetGroupActive(kButtons, true);
    const IHud* hud = Env().GetHUD();
    if (FindEngagedChallenge() && !(hud && hud->IsChallengeDialogActive())) return;
    // In the popups whose scenes lack these two buttons, the calls do nothing.
    SetElementEnabled("RestartChallengeButton", false);
    SetElementEnabled("EndChallengeButton", false);
}

CMenuPauseTwoPlayerGame::CMenuPauseTwoPlayerGame()
    : CMenuPauseGame("PauseTwoPlayersMenu", "menus/Pause_TwoPlayers/pause_two_players.osf", kTwoPlayerPauseButtons,
                     "Leave this spot and go back to your tour?") {}

CMenuPauseTutorialGame::CMenuPauseTutorialGame()
    : CMenuPauseGame("PauseTutorialMenu", "menus/Pause_Tutorial/menu_pause_tutorial.osf", kTutorialPauseButtons,
                     "Leave the tutorial and go back to the main menu?") {}

}  // namespace menus
