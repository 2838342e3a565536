/*
 * Drives the menus from the application's state changes, turns controller snapshots into menu
 * actions, and pauses and resumes the game. OnAppStateChanged either registers the four layers and
 * goes to the main menu, or drops them and goes to the in-game screen. A screen change that
 * GoToMenu refuses is kept in m_heldScreen, and OnUpdate tries it again. Snapshots arrive through
 * a subscription that lasts from OnAttach to OnDetach, and m_stickDelay, which OnUpdate counts
 * down, limits how often a stick acts. PauseGame and ResumeGame work together through the flags
 * `paused` and `resumeOnActivation`.
 */
#include "game/menu/menu_manager.h"

#include <bit>
#include <optional>
#include <utility>

#include "engine/render/device/irender_target.h"
#include "game/audio/sound_manager.h"
#include "game/base/framework/controller_state.h"
#include "game/base/framework/named_events.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/hud/talkies_manager.h"
#include "game/menu/layers/backgrounds.h"
#include "game/menu/layers/skater_background.h"
#include "game/menu/layers/toolbar.h"
#include "game/menu/sbmenu/menu_event_handler.h"
#include "game/menu/screens/in_game_menu.h"
#include "game/skater/player_skater.h"
#include "platform/os/contract.h"

namespace menus {
namespace {

constexpr float kStickThreshold = 0.85f;
/// The application's states that leave the menus as they are.
constexpr uint32_t kNeutralStates[] = {3, 8, 11};

// The horizontal axis is tested first, so a diagonal push such as x = 0.9, y = 0.9 gives right and
// not down. A positive y means down.
std::optional<MenuAction> GetStickAction(const sbinput::CControllerState& controller) {
    const float x = controller.axes[sbinput::kLeftStickX];
    const float y = controller.axes[sbinput::kLeftStickY];
    if (x > kStickThreshold) return kActionRight;
    if (x < -kStickThreshold) return kActionLeft;
    if (y > kStickThreshold) return kActionDown;
    if (y < -kStickThreshold) return kActionUp;
    return std::nullopt;
}

// Keeps the paused flag, the cursor and the lock on the skaters in step, which is why both
// PauseGame and ResumeGame go through it.
void SetPaused(bool paused) {
    Env().GetFlags().paused = paused;
    Env().GetRenderTarget()->ShowCursor(paused);
    for (CPlayerSkater* skater : Env().FindEach<CPlayerSkater>()) {
        if (skater) skater->SetStateLocked(paused);
    }
}

}  // namespace

void CMenuManager::OnAttach() {
    CMenuSubsys::OnAttach();
    m_snapshots.Subscribe({sbcore::kClassFrameworkEvent}, this, &CMenuManager::OnEvent);
}

void CMenuManager::OnDetach() {
    // The subscription ends first, so that no snapshot reaches OnEvent while the base class
    // detaches.
    m_snapshots.Cancel();
    CMenuSubsys::OnDetach();
    DropLayers();
}

sbcore::ScreenSize CMenuManager::GetScreenSize() const {
    return GetApp()->GetScreenSize();
}

void CMenuManager::OnUpdate(float seconds) {
    for (CMenuBase* layer : GetRegisteredMenus()) layer->Update(seconds);
    if (m_heldScreen != kNoMenu) GoToMenuWhenFree(m_heldScreen);
    CMenuSubsys::OnUpdate(seconds);
    m_stickDelay = std::max(m_stickDelay - seconds, 0.0f);
}

int32_t CMenuManager::OnEvent(const Event& event) {
    if (const auto* snapshot = sbinput::GetControllerSnapshot(event)) SendMenuActions(*snapshot);
    return kEventPassed;
}

void CMenuManager::SendMenuActions(const sbinput::CControllerEventPayload& snapshot) {
    // Filtered once, before the loop. The keyboard's entry below uses these bits in place of its
    // own, so a key dropped here reaches no menu.
    const uint32_t keys = GetEventHandler().DropHandledKeys(snapshot.controllers[sbinput::kControllerKeyboard].pressed);
    for (const sbinput::CControllerState& controller : snapshot.controllers) {
        // Asked anew for each controller, since the action of the one before may have changed
        // which menu takes the input.
        const OrmoPtr<CMenuBase> top = GetInputMenu();
        if (!top || controller.type == sbinput::kControllerMouse || controller.type == sbinput::kControllerNone)
            continue;
        // One delay serves all controllers. While it runs the sticks are ignored, but buttons
        // still act.
        if (const auto action = m_stickDelay > 0 ? std::nullopt : GetStickAction(controller)) {
            m_stickDelay = kStickRepeatSeconds;
            // A stick move ends the whole snapshot: the buttons of this controller and the
            // controllers after it are not looked at.
            return top->OnMenuAction(*action, controller.type);
        }
        const uint32_t pressed = controller.type == sbinput::kControllerKeyboard ? keys : controller.pressed;
        // The lowest set bit is the action's number and the other bits are ignored: 0b1100 gives
        // action 2. Zero has to be kept out, as countr_zero would return 32 for it.
        if (pressed) top->OnMenuAction(static_cast<MenuAction>(std::countr_zero(pressed)), controller.type);
    }
}

void CMenuManager::OnAppStateChanged(uint32_t newState, uint32_t) {
    if (std::ranges::count(kNeutralStates, newState)) return;
    // The neutral states have returned by now, so they keep the clearing as the last other state
    // set it.
    GetGraphics().SetClearScreen(newState != kGameEntered && newState != kGameResumed);
    if (newState == kMenusEntered) EnterMenus();
    if (newState == kGameEntered) EnterGame();
    if (newState == kGameResumed && IsPausePopupOnTop()) ClosePopup();
}

void CMenuManager::EnterMenus() {
    SetCacheMenus(true);
    // Registered already: the layer stays.
    for (const MenuId id : {kLayerLevel, kLayerSkater, kLayerBackground, kLayerToolbar}) (void)RegisterMenu(id);
    // Back from the tutorial, the main menu comes back on the button that started it, as from any screen.
    if (std::exchange(m_playsTutorial, false)) RememberFocus(kScreenMainMenu, "TutorialButton");
    // Only looks at the two-player game and does not end it: the earlier game mode stays stored
    // until EndHeadToHead.
    if (PlaysHeadToHeadFromMainMenu()) RememberFocus(kScreenMainMenu, "HeadToHeadButton");
    GoToMenuWhenFree(kScreenMainMenu);
}

void CMenuManager::EnterGame() {
    // Read from the level on each entry, so entering any other level clears it again. EnterMenus
    // uses it up on the way back.
    m_playsTutorial = MenuOptions().GetCurrentLevel() == kTutorialLevel;
    ClearCache();
    UnregisterAll();
    DropLayers();
    if (IsPausePopupOnTop()) {
        ClosePopup();
    } else if (GetTopMenuId() != kScreenInGame) {
        GoToMenuWhenFree(kScreenInGame);
    }
}

// There is room for one held screen. A later call replaces it, and a call that succeeds clears it:
// with 10 held, going to 44 at once means that 10 is not visited afterwards.
void CMenuManager::GoToMenuWhenFree(int32_t id) {
    m_heldScreen = GoToMenu(id) ? kNoMenu : id;
}

// Gives up the manager's own pointers. From here on the Show functions do nothing and
// GetPreviewSkater returns null, until the layers are made again.
void CMenuManager::DropLayers() {
    m_levelBackground.Reset();
    m_background.Reset();
    m_toolbar.Reset();
    m_skaterBackground.Reset();
}

bool CMenuManager::IsPausePopupOnTop() const {
    return GetTopMenuId() == kPopupPause || GetTopMenuId() == kPopupPauseAlternate;
}

CCustomSkaterObject* CMenuManager::GetPreviewSkater() const {
    return m_skaterBackground ? m_skaterBackground->GetSkaterObject() : nullptr;
}

void CMenuManager::ShowBaseMenu(bool show) {
    if (m_background) m_background->ShowBaseMenu(show);
}

void CMenuManager::ShowToolbarFooter(bool show) {
    if (m_toolbar) m_toolbar->ShowFooter(show);
}

void CMenuManager::ShowLevelBackground(bool show) {
    if (m_levelBackground) m_levelBackground->ShowWorld(show);
}

void CMenuManager::ShowSkaterBackground(bool show, bool shifted) {
    if (m_skaterBackground) m_skaterBackground->ShowSkater(show, shifted, false);
}

void CMenuManager::RefreshLevelBackground() {
    if (!m_levelBackground || m_levelBackground->GetLevel() == MenuOptions().GetCurrentLevel()) return;
    // Not registered is as good.
    (void)UnregisterMenu(kLayerLevel);
    // Registered already: the layer stays.
    (void)RegisterMenu(kLayerLevel);
}

// Does nothing unless the game runs unpaused with the in-game screen on top. A second call during
// a pause is therefore ignored, and m_pausingPlayer stays with whoever paused first.
void CMenuManager::PauseGame(bool openMenu, uint32_t player) {
    const auto inGameMenu = QueryPtr<CMenuStateInGameMenu>(GetTopMenu());
    if (Env().GetFlags().paused || !inGameMenu || Env().GetStateId() != kAppStateGame) return;
    ORMO_CHECK_MSG(player < Env().GetPlayerCount(), "player %u of %u paused", player, Env().GetPlayerCount());
    m_pausingPlayer = player;
    SetPaused(true);
    // A pause without the menu leaves the sounds alone and marks itself here, so that
    // ResumeGame(true) does not end it.
    Env().GetFlags().resumeOnActivation = !openMenu;
    if (!openMenu) return;
    inGameMenu->OpenPauseMenu();
    Env().Get<CSoundManager>().StopAllSounds();
    Env().Get<CSoundManager>().StopAmbientSound();
    if (CTalkiesManager* talkies = Env().Find<CTalkiesManager>()) talkies->PauseVoices(true);
}

// `withSound` has to match the pause. After PauseGame(true), ResumeGame(true) unlocks the skaters
// and restarts the ambient sound and the voices. After PauseGame(false) only ResumeGame(false)
// works, and it returns before the sounds, which were not stopped.
void CMenuManager::ResumeGame(bool withSound) {
    AppFlags& flags = Env().GetFlags();
    if (!flags.paused || (flags.resumeOnActivation && withSound)) return;
    flags.resumeOnActivation = false;
    SetPaused(false);
    if (!withSound) return;
    Env().Get<CSoundManager>().StartAmbientSound();
    if (CTalkiesManager* talkies = Env().Find<CTalkiesManager>()) talkies->PauseVoices(false);
}

void CMenuManager::StartHeadToHead() {
    // Only the first start stores the mode. A second one would store head-to-head itself, and
    // EndHeadToHead could not bring the earlier mode back.
    if (!m_modeBeforeHeadToHead) m_modeBeforeHeadToHead = MenuOptions().GetGameMode();
    MenuOptions().SetGameMode(kGameModeHeadToHead);
}

void CMenuManager::EndHeadToHead() {
    // The exchange empties the stored mode, so a second call changes nothing and
    // PlaysHeadToHeadFromMainMenu turns false.
    if (const std::optional<GameMode> mode = std::exchange(m_modeBeforeHeadToHead, std::nullopt))
        MenuOptions().SetGameMode(*mode);
}

void CMenuManager::StopGameSounds() {
    if (CTalkiesManager* talkies = Env().Find<CTalkiesManager>()) talkies->StopAll();
    CSoundManager& sound = Env().Get<CSoundManager>();
    sound.StopAmbientSound();
    sound.StopAllSounds();
    sound.PopSoundSystemState(kSoundStateLevel);
}

void CMenuManager::QuitToCredits() {
    // Looks at the bottom of the menu stack, not the top, so that it finds the in-game screen
    // under an open popup too.
    if (const auto inGameMenu = QueryPtr<CMenuStateInGameMenu>(GetBottomMenu())) inGameMenu->QuitToCredits();
}

CMenuManager& MenuManager() {
    // The cast is unchecked: it relies on the environment's menu manager existing and being a
    // CMenuManager.
    return static_cast<CMenuManager&>(*Env().GetMenuManager());
}

}  // namespace menus
