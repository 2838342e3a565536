/// The popups of a paused game. They only record the player's choice: the in-game menu, their owner, carries it out and
/// takes them down.
#pragma once

#include <span>

#include "game/menu/base/game_dialog.h"

namespace menus {

enum PauseChoice : int32_t {
    kChoiceContinue,
    kChoiceRestartChallenge,
    kChoiceEndChallenge,
    kChoiceTourBook,
    kChoiceTricks,
    kChoiceQuit,
    kChoiceQuitAsked,
};

/// A button of a pause popup, and what it chooses.
struct PauseButton {
    std::string_view name;
    PauseChoice choice;
};

class CMenuPauseGame : public CKelvarinModalDialog {
public:
    CMenuPauseGame();
    ~CMenuPauseGame() override;

    PauseChoice GetChoice() const { return m_choice; }
    /// Lights the button that makes that choice, so that a pause opened again is lit where it was left.
    void FocusOnChoice(PauseChoice choice);

    void Enter(bool asScreen) override;
    void ListLayoutElements(std::vector<std::string_view>& names) const override;
    void Update(float seconds) override;
    void Close() override { ReportClosed(); }
    [[nodiscard]] bool UseTransitions() const override { return false; }
    bool OnKeyDown(const Event& event) override;
    /// Once the player has confirmed leaving, nothing but the leaving happens.
    void OnMenuAction(MenuAction action, uint32_t controller) override;
    void OnButtonPressed(std::string_view name) override;
    void OnPopupShown(CMenuBase& popup) override;
    void OnPopupClosed(CMenuBase& popup) override;

protected:
    /// `buttons` is borrowed, and not empty; the first has the focus as the popup opens.
    CMenuPauseGame(std::string name, std::string_view scenePath, std::span<const PauseButton> buttons,
                   std::string_view quitQuestion);

    void OnCancel() override {}
    void OnAccepted() override {}

    void OnContinue() { Choose(kChoiceContinue); }
    void OnRestartChallenge() { Choose(kChoiceRestartChallenge); }
    void OnEndChallenge();
    void OnViewTourBook();
    void OnViewTricks();
    void OnQuit();

private:
    void Choose(PauseChoice choice);
    void UpdateChallengeButtons();

    std::span<const PauseButton> m_buttons;
    std::string_view m_quitQuestion;
    PauseChoice m_choice = kChoiceContinue;
    bool m_quitConfirmed = false;
    uint32_t m_updateCount = 0;
};

class CMenuPauseTutorialGame : public CMenuPauseGame {
public:
    CMenuPauseTutorialGame();

private:
    void OnCancel() override { CKelvarinModalDialog::OnCancel(); }
};

/// The pause of a two-player game, where no challenge runs: it leaves out the buttons that restart or end one.
class CMenuPauseTwoPlayerGame : public CMenuPauseGame {
public:
    CMenuPauseTwoPlayerGame();
};

}  // namespace menus
