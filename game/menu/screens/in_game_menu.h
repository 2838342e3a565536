/// The unseen screen that is on top while a level is played. It opens the pause popups, keeps the input from the
/// skaters while they are up, and carries out what the player chose.
#pragma once

#include <optional>

#include "engine/core/event/event_subscription.h"
#include "game/menu/base/game_screen.h"
#include "game/menu/popups/pause_popups.h"

namespace menus {

class CMenuStateInGameMenu : public CSkateboardingMenuBase {
public:
    CMenuStateInGameMenu();
    ~CMenuStateInGameMenu() override;

    void OpenPauseMenu();
    void QuitToCredits();

    void Update(float seconds) override;
    [[nodiscard]] bool UseTransitions() const override { return false; }
    void OnPopupShown(CMenuBase& popup) override;
    void OnPopupClosed(CMenuBase& popup) override;
    /// In the two-player game, a round ends the level once its winner has been shown.
    int32_t OnHudEvent(const Event& event);

private:
    /// What an update does once the popup has gone.
    enum class Request { kNone, kResume, kRestart, kChallengeList, kTrickList, kReopenPause, kQuit };

    Request CarryOut(PauseChoice choice);
    void BlockSkaterInput(bool block);
    void LeaveLevel();

    /// It binds nothing, and exists while it is the top layer of the players' input.
    OrmoPtr<CActionMap> m_actionMap;
    Request m_request = Request::kNone;
    /// The page of the tour book that the pause led to, where the pause is lit again when it comes back.
    std::optional<PauseChoice> m_page;
    int32_t m_quitDelay = 0;
    CEventSubscription m_roundEnd;
    /// Of the game's time, from the end of the two-player game's round until the menus come back.
    std::optional<float> m_secondsToLeave;
};

}  // namespace menus
