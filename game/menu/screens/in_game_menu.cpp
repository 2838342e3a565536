/*
 * Turns what the player chose in a popup into a request that a later Update carries out.
 * OnPopupClosed sets the request through CarryOut, and Update holds it until this menu is on top
 * again, except for quitting, which goes ahead under the pause popup. The skaters' input is
 * blocked from OpenPauseMenu until the game runs again. In the two-player game a HUD event starts
 * a countdown that ends in the same quit request.
 */
#include "game/menu/screens/in_game_menu.h"

#include "engine/render/device/irender_target.h"
#include "game/base/game_env.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/menu_options.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/hud/challenge/pickup_duel.h"
#include "game/hud/hud.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"

namespace menus {
namespace {

constexpr int32_t kQuitDelayUpdates = 2;

// The order matters: the tutorial keeps its own popup even when the level is complete, and a
// complete level comes before the number of players.
MenuId ChoosePausePopup() {
    if (MenuOptions().GetCurrentLevel() == kTutorialLevel) return kPopupPauseTutorial;
    if (Env().GetFlags().levelComplete) return kPopupContinue;
    return Env().GetPlayerCount() > 1 ? kPopupPauseTwoPlayers : kPopupPause;
}

}  // namespace

CMenuStateInGameMenu::CMenuStateInGameMenu() : CSkateboardingMenuBase("InGameMenu", "HUD/InGameMenu.osf", kNoLayers) {
    if (MenuOptions().GetGameMode() == kGameModeHeadToHead)
        m_roundEnd.Subscribe({CLASS_HUD}, this, &CMenuStateInGameMenu::OnHudEvent);
}

int32_t CMenuStateInGameMenu::OnHudEvent(const Event& event) {
    // The round's challenge stamps its end, as any challenge does; the HUD shows the winner for a while.
    const auto* hud = dynamic_cast<const CHUD*>(Env().GetHUD());
    // Only the first stamp starts the countdown; later ones find it running and don't lengthen it.
    if (event.Is(CLASS_HUD, kHudStamp) && event.value != 0 && hud && !m_secondsToLeave)
        m_secondsToLeave = GetDuelVerdictSeconds(hud->GetSettings());
    return kEventPassed;
}

CMenuStateInGameMenu::~CMenuStateInGameMenu() {
    // Lifts the suppression that LeaveLevel may have set. With the credits pending it stays on, as
    // QuitToCredits wants.
    if (!Env().GetFlags().creditsPending) GetManager().GetGraphics().SetRenderSuppressed(false);
}

void CMenuStateInGameMenu::OpenPauseMenu() {
    BlockSkaterInput(true);
    GetManager().OpenPopup(ChoosePausePopup(), this);
}

void CMenuStateInGameMenu::BlockSkaterInput(bool block) {
    // The action map doubles as the record of being blocked, so repeated calls do nothing and each
    // push gets one pop.
    if (block == (m_actionMap != nullptr)) return;
    m_actionMap = block ? CreateObject<CActionMap>("CMenuStateInGameMenu") : nullptr;
    for (uint32_t player = 0; player < Env().GetPlayerCount(); ++player) {
        CInputMgr& input = *Env().GetInputMgr(player);
        // A pop takes whichever layer is on top, so input must be released while this menu's layer
        // is the top one, and with as many players as when it was blocked.
        block ? input.PushActionMapLayer(m_actionMap) : input.PopActionMapLayer();
    }
}

void CMenuStateInGameMenu::OnPopupShown(CMenuBase& popup) {
    auto* pause = popup.QueryInterface<CMenuPauseGame>();
    // The page is used up here, so the next pause that doesn't come from the tour book opens
    // without it.
    if (pause && m_page) pause->FocusOnChoice(*std::exchange(m_page, std::nullopt));
}

void CMenuStateInGameMenu::OnPopupClosed(CMenuBase& popup) {
    const auto* pause = popup.QueryInterface<CMenuPauseGame>();
    // A pause popup that leaves stays up, saying so, until the level goes.
    if (!pause || pause->GetChoice() != kChoiceQuit) GetManager().ClosePopup();
    // At once, while it is still the top layer: ending a challenge may push and pop layers of its own.
    if (pause && pause->GetChoice() == kChoiceEndChallenge) BlockSkaterInput(false);
    if (pause) {
        m_request = CarryOut(pause->GetChoice());
    } else if (popup.GetMenuId() == kPopupContinue) {
        // The level-complete flag is the popup's answer: still set means leave the level, cleared
        // means play on.
        m_request = CarryOut(Env().GetFlags().levelComplete ? kChoiceQuit : kChoiceContinue);
    } else {
        // Popups other than these are the pages opened from the pause, so closing one leads back
        // to it.
        m_request = Request::kReopenPause;
    }
}

// The two pages and quitting return before ResumeGame, so the game stays paused behind them.
// Ending a challenge, restarting and continuing all resume it.
CMenuStateInGameMenu::Request CMenuStateInGameMenu::CarryOut(PauseChoice choice) {
    if (choice == kChoiceTourBook || choice == kChoiceTricks) m_page = choice;
    switch (choice) {
        case kChoiceTourBook: return Request::kChallengeList;
        case kChoiceTricks: return Request::kTrickList;
        case kChoiceQuit: return Request::kQuit;
        case kChoiceEndChallenge:
            if (const OrmoPtr<CChallenge> challenge = FindEngagedChallenge()) challenge->SetActive(false);
            break;
        default: break;
    }
    GetManager().ResumeGame(true);
    return choice == kChoiceRestartChallenge ? Request::kRestart : Request::kResume;
}

void CMenuStateInGameMenu::Update(float seconds) {
    // The time is subtracted inside the condition, after the test for a pause, so the countdown
    // stands still while the game is paused.
    if (m_secondsToLeave && !Env().GetFlags().paused && (*m_secondsToLeave -= seconds) <= 0) {
        m_secondsToLeave.reset();
        // With the countdown cleared, another stamp could start it again; cancelling the
        // subscription prevents that.
        m_roundEnd.Cancel();
        m_request = Request::kQuit;
    }
    // The counter moves only while a quit is pending: the first update makes it 1 and waits, the
    // second makes it 2 and leaves.
    const bool waitsToQuit = m_request == Request::kQuit && ++m_quitDelay < kQuitDelayUpdates;
    const bool isOnTop = GetManager().GetTopMenu() == this || m_request == Request::kQuit;
    // The exchange runs only when the request can be carried out. Otherwise kNone is used for this
    // update and m_request is kept for the next.
    switch (waitsToQuit || !isOnTop ? Request::kNone : std::exchange(m_request, Request::kNone)) {
        case Request::kNone:
        case Request::kResume: break;
        case Request::kRestart:
            BlockSkaterInput(false);
            Env().Get<CPlayerSkater>().OnResetAction();
            break;
        case Request::kChallengeList: GetManager().OpenPopup(kPopupChallenges, this); break;
        case Request::kTrickList: GetManager().OpenPopup(kPopupTrickBook, this); break;
        case Request::kReopenPause: OpenPauseMenu(); break;
        case Request::kQuit: LeaveLevel(); break;
    }
    // This is what completes kResume, which does nothing of its own above. While input isn't
    // blocked the call has no effect.
    if (!Env().GetFlags().paused) BlockSkaterInput(false);
    CSkateboardingMenuBase::Update(seconds);
}

// Picks the screen to go to before the state change at the end. A pause popup that stayed up for
// the quit is closed first.
void CMenuStateInGameMenu::LeaveLevel() {
    m_quitDelay = 0;
    // The last frame stays in the window while the level is taken down: the one that says it is left.
    Env().GetRenderTarget()->ShowPresented();
    if (GetManager().GetTopMenu() != this) GetManager().ClosePopup();
    BlockSkaterInput(false);
    GetManager().StopGameSounds();
    // The flag is cleared even in the tutorial, because the exchange is evaluated before the level
    // is looked at.
    if (std::exchange(Env().GetFlags().levelComplete, false) && MenuOptions().GetCurrentLevel() != kTutorialLevel) {
        SetTarget(kScreenLoading);
        GetManager().GetGraphics().SetRenderSuppressed(true);
    } else if (GetManager().PlaysHeadToHeadFromMainMenu()) {
        SetTarget(kScreenMainMenu);
    } else if (MenuOptions().GetCurrentLevel() == kTutorialLevel) {
        MenuOptions().SetCurrentLevel(0);
        SetTarget(kScreenMainMenu);
    } else {
        SetTarget(kScreenTourHome);
    }
    Env().ChangeState(kAppStateMenu);
}

void CMenuStateInGameMenu::QuitToCredits() {
    // Set first, so that the destructor sees it and leaves rendering suppressed.
    Env().GetFlags().creditsPending = true;
    GetManager().StopGameSounds();
    Env().ChangeState(kAppStateMenu);
    GetManager().GoToMenuWhenFree(kScreenCredits);
    GetManager().GetGraphics().SetRenderSuppressed(true);
}

}  // namespace menus
