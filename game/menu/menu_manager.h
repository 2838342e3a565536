/// The game's menu subsystem, reached as `MenuManager()`; the folders below the menus see it as `IGameMenus`. It makes
/// the screens and popups (the tables are in menu_factory.cpp), keeps the four layers behind and before the screens,
/// turns the controllers into menu actions, and pauses the game.
#pragma once

#include <optional>

#include "engine/core/event/event_subscription.h"
#include "game/base/game_menus.h"
#include "game/base/options/menu_options.h"
#include "game/menu/menu_ids.h"
#include "game/menu/sbmenu/menu_subsys.h"

namespace sbinput {
struct CControllerEventPayload;
}

namespace zb_skateboarding {
class CCustomSkaterObject;
}

namespace menus {

class CBackground3dMenuBase;
class CBackground3dSkater;
class CBackgroundMenu;
class CToolbarMenu;

/// What OnAppStateChanged is told.
enum MenuAppState : uint32_t { kMenusEntered = 5, kGameEntered = 7, kGameResumed = 10 };

enum MenuMode : int32_t { kMenuModeUnset = -1, kMenuModeNormal, kMenuModeInTour = 2, kMenuModeDelete = 7 };

class CMenuManager : public CMenuSubsys, public zb_skateboarding::IGameMenus {
public:
    sbcore::ScreenSize GetScreenSize() const override;
    OrmoPtr<CMenuBase> CreateMenu(int32_t id) override;
    OrmoPtr<CMenuBase> CreatePopup(int32_t id, CMenuBase* owner) override;
    /// Makes each screen and popup, without its scene, and checks that its layout holds what it names (see
    /// `CheckLayout`). Once, at start-up, so that a layout that lacks a row ends the start rather than show nothing.
    void CheckLayouts();
    [[nodiscard]] bool TakesTyping(int32_t popupId) const override { return popupId == kPopupName; }
    void OnAppStateChanged(uint32_t newState, uint32_t oldState) override;

    MenuMode GetMenuMode() const { return m_menuMode; }
    void SetMenuMode(MenuMode mode) { m_menuMode = mode; }
    /// The screen that opened the settings.
    int32_t GetSettingsReturnScreen() const { return m_settingsReturnScreen; }
    void SetSettingsReturnScreen(int32_t id) { m_settingsReturnScreen = id; }
    /// The two-player game that the main menu starts: its game mode lasts until `EndHeadToHead`, which puts back the
    /// one that it found (the normal game, or the two-player game of a start-up switch).
    void StartHeadToHead();
    /// Nothing unless the main menu has started one.
    void EndHeadToHead();
    /// Its rounds end in the main menu.
    [[nodiscard]] bool PlaysHeadToHeadFromMainMenu() const { return m_modeBeforeHeadToHead.has_value(); }

    /// The layers exist, and these are never null, while the application is in its menu state.
    CBackgroundMenu* GetBackgroundMenu() const { return m_background; }
    CToolbarMenu* GetToolbar() const { return m_toolbar; }
    CBackground3dMenuBase* GetLevelBackground() const { return m_levelBackground; }
    CBackground3dSkater* GetSkaterBackground() const { return m_skaterBackground; }
    CCustomSkaterObject* GetPreviewSkater() const;

    // Each does nothing without its layer.
    /// The 2D background, the toolbar and the level behind them.
    void ShowBaseMenu(bool show);
    void ShowToolbarFooter(bool show);
    void ShowLevelBackground(bool show);
    void ShowSkaterBackground(bool show, bool shifted);
    /// Replaces the level background when it shows another level than the current one.
    void RefreshLevelBackground();

    void PauseGame(bool openMenu, uint32_t player = 0) override;
    /// Who paused the game last: the pause's trick book opens on his skater and his keys.
    uint32_t GetPausingPlayer() const { return m_pausingPlayer; }
    void ResumeGame(bool withSound) override;
    /// For leaving a level.
    void StopGameSounds();
    void QuitToCredits() override;
    /// Goes to the screen, or, while a modal dialog holds the menus back, as soon as it has closed.
    void GoToMenuWhenFree(int32_t id);

protected:
    void OnAttach() override;
    void OnDetach() override;
    void OnUpdate(float seconds) override;

private:
    int32_t OnEvent(const Event& event);
    void SendMenuActions(const sbinput::CControllerEventPayload& snapshot);
    void EnterMenus();
    void EnterGame();
    void DropLayers();
    [[nodiscard]] bool IsPausePopupOnTop() const;

    OrmoPtr<CBackgroundMenu> m_background;
    OrmoPtr<CToolbarMenu> m_toolbar;
    OrmoPtr<CBackground3dMenuBase> m_levelBackground;
    OrmoPtr<CBackground3dSkater> m_skaterBackground;
    MenuMode m_menuMode = kMenuModeUnset;
    bool m_playsTutorial = false;  ///< The game in play is the tutorial, which the main menu's button started.
    int32_t m_settingsReturnScreen = kScreenMainMenu;
    std::optional<GameMode> m_modeBeforeHeadToHead;
    uint32_t m_pausingPlayer = 0;
    /// Seconds until a held stick acts again. Counted in frame time, so that a recorded run repeats.
    float m_stickDelay = kStickRepeatSeconds;
    int32_t m_heldScreen = kNoMenu;  ///< Where `GoToMenuWhenFree` goes once the modal dialog has closed.
    CEventSubscription m_snapshots;

    static constexpr float kStickRepeatSeconds = 0.2f;
};

/// The application's, which is the one implementation of IGameMenus.
CMenuManager& MenuManager();

}  // namespace menus
