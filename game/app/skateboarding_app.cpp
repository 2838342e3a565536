/*
 * Keeps the one application object and answers for what it owns. The constructor lends out the
 * places of the managers and level objects while they are still empty, so lookups by class follow
 * whatever is put there later. The getters fetch engine systems on request or pass on members.
 * `SetApp` and `ShutdownGame` replace or end the application, and depend on their order of steps,
 * because objects being destroyed may still ask for it.
 */
#include "game/app/skateboarding_app.h"

#include "engine/core/event/event_manager.h"
#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/core.h"
#include "engine/render/effects/screen_effects.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object_warehouse.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/options/display_options.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/options/menu_options.h"
#include "game/base/options/sound_options.h"
#include "game/challenge/challenge.h"
#include "game/challenge/level_objects.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc.h"
#include "game/challenge/scenes/intro_scenes_mgr.h"
#include "game/hud/talkies_manager.h"
#include "game/menu/menu_app.h"
#include "game/physics/grind/grind_manager.h"
#include "game/physics/physics_manager.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/save/hall_of_fame.h"
#include "game/save/save_load.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/effects/particle_manager.h"
#include "game/skater/npc_skater_mgr.h"
#include "game/skater/player_skater.h"
#include "game/speech/dialog_script.h"
#include "game/world/game_object_mgr.h"

namespace zb_skateboarding {
namespace {

// Null until `SetApp` is first given an application, and again after `ShutdownGame`.
OrmoPtr<CSkateboardingApp> g_app;

}  // namespace

// The effect set is made here because `GetScreenEffects` dereferences it without a test.
CSkateboardingApp::CSkateboardingApp() : m_screenEffects(std::make_unique<rorur::CScreenEffectSet>()) {
    RegisterChallengeObjects();
    LendOwnedObjects();
}

// The places where the application keeps each object, lent once for as long as it lives: what they hold comes and
// goes with the level and the managers. Those asked for most often come first, as the lookup searches in order.
void CSkateboardingApp::LendOwnedObjects() {
    // The engagement is a member held by value, so the object itself is lent. It is lent twice, so
    // that both its class and its interface find it.
    m_lent.LendObject(m_engagement);
    m_lent.LendObject<IEngagedCharacter>(m_engagement);
    // Each slot is lent under its player's number, whether or not that player takes part; an
    // unused one just holds null.
    for (uint32_t player = 0; player < kMaxPlayers; ++player) {
        m_lent.Lend(m_levelInPlay.skaters[player], player);
        m_lent.Lend(m_levelInPlay.cameras[player], player);
    }
    m_lent.Lend(m_levelInPlay.particles);
    m_lent.Lend(m_levelInPlay.collision);
    m_lent.Lend(m_levelInPlay.quadTree);
    m_lent.Lend(m_levelInPlay.grindManager);
    m_lent.Lend(m_levelInPlay.objects);
    m_lent.Lend(m_levelInPlay.introScenes);

    // The data loader, the input managers and the menus are left out here, as they have getters of
    // their own.
    m_lent.Lend(m_managers.unlockables);
    m_lent.Lend(m_managers.talkies);
    m_lent.Lend(m_managers.dialogScript);
    m_lent.Lend(m_managers.customSkaters);
    m_lent.Lend(m_managers.music);
    m_lent.Lend(m_managers.sound);
    m_lent.Lend(m_managers.npcSkaters);
    m_lent.Lend(m_managers.physics);
}

// Defined here because the header only declares `CScreenEffectSet`, and a `unique_ptr` needs the
// whole class to delete it.
CSkateboardingApp::~CSkateboardingApp() = default;

ICore* CSkateboardingApp::GetCore() const {
    return GetSystemPtr<CCore>();
}

CEventManager* CSkateboardingApp::GetEventManager() const {
    return GetSystemPtr<CEventManager>();
}

IResourceManager* CSkateboardingApp::GetResourceManager() const {
    return GetSystemPtr<CResourceManager>();
}

ICollisionMgr* CSkateboardingApp::GetCollisionMgr() const {
    return GetCore()->GetCollisionMgr();
}

// Made at the first request and then kept; if the making gives null, the next request tries again.
IObjectSceneFile* CSkateboardingApp::GetSoundScene() {
    if (!m_soundScene) m_soundScene = GetSystemPtr<CObjectWarehouse>()->CreateObjectSceneFile("Sounds");
    return m_soundScene;
}

menus::CMenuManager* CSkateboardingApp::GetMenuManager() const {
    return GetMenuApp() ? GetMenuApp()->GetMenuManager() : nullptr;
}

// Reads 0 until the stopwatch exists, and runs on through a pause, unlike the game clock.
double CSkateboardingApp::GetGameTime() const {
    return m_stopwatch ? m_stopwatch->GetElapsed() : 0;
}

void CSkateboardingApp::AdvanceClock(float seconds) {
    m_frameTimeStep = seconds;
    // With the clock at 10 and a step of 0.5, play moves it to 10.5; a pause leaves it at 10,
    // though the step is still stored.
    if (!m_flags.paused) m_gameClock += seconds;
}

OrmoPtr<IChallengeInPlay> CSkateboardingApp::GetChallengeInPlay() const {
    return FindEngagedChallenge();
}

CSkateboardingApp* FindApp() {
    return g_app;
}

// Needs an application to be set; where there may be none, ask `FindApp`.
CSkateboardingApp& App() {
    return *g_app;
}

void SetApp(OrmoPtr<CSkateboardingApp> app) {
    // The old application is still in `g_app` here, so `App()` works throughout its shutdown.
    if (g_app) g_app->Shutdown();
    SetFatalErrorShutdown(ShutdownGame);
    // Before the old one goes, so that its destructors find what FindApp() finds.
    SetEnv(app);
    // Last, as `app` can't be relied on once it has been moved from.
    g_app = std::move(app);
}

void ShutdownGame() {
    SetApp(nullptr);
    SetMenuOptions(nullptr);
    // What the game filled beyond the application, so that another game may start in this process.
    SaveLoad() = {};
    HallOfFame() = {};
    DisplayOptions() = {};
    SoundOptions() = {};
    GameplayOptions() = {};
    // The application holds engine objects, such as the render target and timers, so the engine
    // must outlast it.
    ShutdownEngine();
}

}  // namespace zb_skateboarding
