/// The first screen: starts, continues and deletes tours, and leads to the tutorial, the two-player game, the records
/// and the settings.
#pragma once

#include "game/menu/base/game_screen.h"

namespace menus {

class CMenuStateMainMenu : public CSkateboardingMenuBase {
public:
    CMenuStateMainMenu();

    void Enter(bool asScreen) override;
    void OnReady() override;
    void Update(float seconds) override;
    /// There is no way back from here.
    void GoTo(int32_t /*id*/) override {}
    void OnMenuAction(MenuAction action, uint32_t controller) override;
    void OnButtonPressed(std::string_view name) override;
    void OnPopupShown(CMenuBase& popup) override;
    void OnPopupClosed(CMenuBase& popup) override;
    void OnPopupDestroyed(int32_t popupId) override;

private:
    /// What the next update does.
    enum class Request { kNone, kAskName, kSayNameTaken, kStartTour, kAskQuit };

    void RefreshButtons();
    void AskName();
    void OnNameEntered(const std::string& name);
    void StartTutorial();
    void StartHeadToHead();
    void StartSmokeTour();

    Request m_request = Request::kNone;
    /// From the refusal of a name until the message about it has gone.
    bool m_nameTaken = false;
    int m_smokeUpdates = 0;
};

}  // namespace menus
