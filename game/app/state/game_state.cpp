#include "game/app/state/game_state.h"

#include "engine/core/event/event_manager.h"
#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/icore.h"
#include "engine/render/device/irender_target.h"
#include "engine/render/effects/screen_effects.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/app/skateboarding_app.h"
#include "game/audio/music_manager.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_events.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/display_options.h"
#include "game/base/options/menu_options.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/scenes/intro_scenes_mgr.h"
#include "game/hud/hud.h"
#include "game/hud/overlay/scene_manager_2d.h"
#include "game/menu/menu_app.h"
#include "game/menu/menu_manager.h"
#include "game/physics/grind/grind_manager.h"
#include "game/physics/level/skater_collision_mgr.h"
#include "game/physics/physics_manager.h"
#include "game/physics/skater_physics.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/player_skater.h"
#include "game/world/game_object_mgr.h"
#include "game/world/level_access.h"

namespace zb_skateboarding {
namespace {

constexpr int kSmokeTestFrames = 10;

void BlockInput(bool blocked) {
    for (CInputMgr* input : App().GetManagers().input) input->SetBlocked(blocked);
}

void QueueDebugDrawing(const Level& level, const LevelInPlay& inPlay) {
    CSkateboardingApp& app = App();
    if (app.GetSwitches().debugDraw) {
        app.GetCollisionMgr()->DrawDebug();
        level.scene->DrawCollisionVolumes();
    }
    inPlay.grindManager->Update(*app.GetCore()->GetRenderUtilityMgr(), app.GetSwitches().drawSplines,
                                app.Get<CPlayerSkater>().GetPhysics().GetPosition(),
                                app.Get<CPhysicsManager>().m_fGrindSnapToRadius);
}

}  // namespace

CAppStateGame::~CAppStateGame() {
    m_gameEvents.Cancel();
    App().TeardownLevel();
}

bool CAppStateGame::Enter(IStateMachine& machine, CStateStack& stack, int32_t previousId, int32_t id) {
    CSkateboardingApp& app = App();
    // The frame before the load shows during it.
    app.GetRenderTarget()->ShowPresented();
    BlockInput(true);
    app.GetMenuManager()->OnAppStateChanged(menus::kGameEntered, previousId);
    if (!app.LoadLevel())
        FatalError("Error setting up level %s!", std::string(MenuOptions().GetCurrentLevelName()).c_str());

    // Lets the window and the timers catch up with the load, and swallows what was pressed meanwhile. Before the main
    // loop has started the clock has no origin, and a recorded run's input would all fall due at once.
    app.GetRenderTarget()->PumpMessages();
    if (app.GetEventManager()->IsRunning()) app.GetEventManager()->Tick();
    BlockInput(false);

    m_gameEvents.Subscribe({CLASS_SKATER}, this, &CAppStateGame::OnGameEvent);
    app.GetScreenEffects().SetCamera(app.Get<CCamera>().GetEngineCamera());
    return IState::Enter(machine, stack, previousId, id);
}

void CAppStateGame::Update(float seconds) {
    Advance(seconds);
    Render();
    if (IsSmokeTestOn()) CountSmokeTestFrame();
}

void CAppStateGame::Advance(float seconds) {
    CSkateboardingApp& app = App();
    // A save runs frames from inside the simulation, which must not be entered twice.
    if (!app.GetFlags().paused && !app.GetMenuManager()->IsWaitingForSaver()) Simulate(seconds);
    app.Get<CMusicManager>().Update(seconds);
    app.GetHUD()->Update(seconds);
    app.GetLevelInPlay().overlays->Update(seconds);
    app.GetMenuApp()->Update(seconds);
}

void CAppStateGame::Simulate(float seconds) {
    const Level& level = App().GetLevel();
    const LevelInPlay& inPlay = App().GetLevelInPlay();
    inPlay.collision->UpdateObjects();
    level.scene->Advance(seconds);
    if (const OrmoPtr<CChallenge> challenge = FindEngagedChallenge()) challenge->AdvanceObjects(seconds);
    inPlay.objects->Update(seconds);
    inPlay.collision->ReinsertMovedObjects();

    // The intro has just been updated with the level's objects. The skaters wait for its end.
    const bool introPlays = inPlay.introScenes && inPlay.introScenes->IsActive();
    for (CPlayerSkater* skater : inPlay.skaters) {
        if (skater && !introPlays) skater->Update(seconds);
    }
    for (CCamera* camera : inPlay.cameras) {
        if (camera) camera->Update(seconds);
    }
    for (CInputMgr* input : App().GetManagers().input) input->Update(seconds);
}

void CAppStateGame::Render() {
    CSkateboardingApp& app = App();
    const LevelInPlay& inPlay = app.GetLevelInPlay();
    if (app.HasFrameBegun()) QueueDebugDrawing(app.GetLevel(), inPlay);
    UpdateMouseCursorOverlay(*inPlay.overlays);
    inPlay.objects->Render();

    const bool canShowEffects = DisplayOptions().GetScreenResolution() != kResolution640x480x16;
    for (CCamera* camera : inPlay.cameras) {
        if (!camera) continue;
        camera->RenderFrame();
        if (canShowEffects && DisplayOptions().GetFullscreenFXOn()) app.GetScreenEffects().RenderEffects();
        (void)camera->GetEngineCamera()->EndRender();  // false when the view wasn't begun, and drew nothing
    }
    if (app.HasFrameBegun()) {
        inPlay.overlays->Render();
        app.GetMenuManager()->Render();
    }

    // Before presenting: a frame drawn straight into the window may be gone after.
    if (canShowEffects) app.GetScreenEffects().CaptureFrames();
    app.GetRenderTarget()->PumpMessages();
    // The next frame's simulation then runs while the renderer's threads draw this one.
    // False only without the window's rasters, which the render target has said.
    (void)app.GetRenderTarget()->PresentByNextDraw();
}

int32_t CAppStateGame::OnGameEvent(const Event& event) {
    const std::string* item = GetPayload<std::string>(event);
    if (event.eventType != SKATER_EVENT_UNLOCK_ITEM || !item) return kEventPassed;
    if (event.value == static_cast<float>(UNLOCKABLE_LEVEL)) {
        App().GetFlags().levelComplete = true;
        App().GetMenuManager()->PauseGame(true);
    } else if (event.value == static_cast<float>(UNLOCKABLE_SONG)) {
        App().Get<CMusicManager>().UnlockTrack(*item);
    }
    return kEventPassed;
}

void CAppStateGame::CountSmokeTestFrame() {
    if (++m_smokeTestFrames != kSmokeTestFrames) return;
    SmokeLog("Smoke test succeeded!\n");
    SmokeTestFinish();
    App().RequestQuit();
}

}  // namespace zb_skateboarding
