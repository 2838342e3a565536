// Setting a level up, and tearing it down.

#include "engine/render/core/bounds.h"
#include "engine/render/core/icore.h"
#include "engine/render/core/iframe.h"
#include "engine/render/device/irender_target.h"
#include "engine/render/effects/screen_effects.h"
#include "engine/render/world/ilight.h"
#include "engine/render/world/iworld.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "game/app/skateboarding_app.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/base/data/data_loader.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_events.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/display_options.h"
#include "game/base/options/menu_options.h"
#include "game/base/util/resources.h"
#include "game/challenge/scenes/intro_scenes_mgr.h"
#include "game/hud/multiplayer_hud.h"
#include "game/hud/overlay/scene_manager_2d.h"
#include "game/hud/talkies_manager.h"
#include "game/physics/grind/grind_manager.h"
#include "game/physics/level/skater_collision_mgr.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/effects/particle_manager.h"
#include "game/skater/player_skater.h"
#include "game/world/game_object_mgr.h"
#include "game/world/level_file.h"
#include "platform/os/heap_block.h"

namespace zb_skateboarding {
namespace {

constexpr int32_t kQuadTreeDepth = 5;
constexpr CVector3 kSkyLight{1, 1, 1};
constexpr CVector3 kDistantLight{0.75f, 0.75f, 0.75f};

// The light is handed back so that a caller can turn it or keep hold of it; a caller that wants
// neither may drop the result, as the light has been added to the world.
OrmoPtr<ILight> AddLight(IWorld& world, LightType type, const CVector3& color) {
    const OrmoPtr<ILight> light = App().GetCore()->CreateLight(type);
    light->SetColor({color.x, color.y, color.z, 0});
    light->Run();
    (void)world.AddElement(light);  // always takes a light
    return light;
}

void AddDirectionalLight(IWorld& world, const CVector3& direction, const CVector3& color) {
    // Turns the light's own frame until its Z axis lies along `direction`, replacing whatever
    // rotation it had.
    AddLight(world, kLightDirectional, color)->GetFrame()->RotateTo(kAxisZ, direction, kCombineReplace);
}

OrmoPtr<IWorld> FindWorldByPrefix(IObjectSceneFile& scene, std::string_view prefix) {
    return GetObjectWorld(FindSceneObjectByPrefix(scene, prefix));
}

// Needs the scene, the world and the tunables of the level in place. The sky and the distant
// scenery are worlds of their own, so the level's lights are not added to them; each gets one
// fixed ambient light, if the scene has it.
void LightLevel(Level& level) {
    if (const auto sky = FindWorldByPrefix(*level.scene, "SkyWorldNode")) AddLight(*sky, kLightAmbient, kSkyLight);
    if (const auto distant = FindWorldByPrefix(*level.scene, "LODWorldNode"))
        AddLight(*distant, kLightAmbient, kDistantLight);

    const LevelTunables& t = level.tunables;
    // Of the lights made here, this is the one the level keeps a pointer to.
    level.ambientLight = AddLight(*level.world, kLightAmbient, t.m_vAmbientColor);
    AddDirectionalLight(*level.world, t.m_vLightMain, t.m_vColorMain);
    // Low detail leaves the level's world with its ambient and main light, and saves the two fill
    // lights and the bounce light.
    if (DisplayOptions().GetModelDetail() == kDetailLow) return;
    AddDirectionalLight(*level.world, t.m_vLightFill2, t.m_vColorFill2);
    AddDirectionalLight(*level.world, t.m_vLightFill3, t.m_vColorFill3);
    AddDirectionalLight(*level.world, t.m_vLightBounce, t.m_vColorBounce);
}

}  // namespace

// Builds a level in an order that its parts depend on: the level's file gives the scene, which the
// cameras and the world need, and the skaters need both of those. False means that a part could
// not be made; what was built before it stays in m_level and m_levelInPlay, and TeardownLevel
// copes with such a half-built level.
bool CSkateboardingApp::LoadLevel() {
    m_cheats = {};
    m_renderTarget->ShowCursor(false);
    // Closes the phase that was open while no level was loading. It is begun again below, once the
    // level's own three phases are over.
    m_memoryPhases.EndMemoryPhase(kPhaseOther, true);

    m_memoryPhases.BeginMemoryPhase(kPhaseWorld);
    m_levelInPlay.particles = CreateObject<CParticleManager>();
    if (!m_levelInPlay.particles || !m_levelInPlay.particles->Init()) return false;
    ReadLevelData();
    m_levelInPlay.collision = CreateObject<CSkaterCollisionMgr>();
    if (!m_levelInPlay.collision || !m_levelInPlay.collision->Init(GetCollisionMgr())) return false;
    // Set before anything is made per player: the loops over cameras and skaters run to this
    // count, and it picks the kind of HUD.
    m_level.playerCount = MenuOptions().GetGameMode() == kGameModeHeadToHead ? 2 : 1;
    if (!CreateCameras() || !SetupWorld()) return false;
    m_memoryPhases.EndMemoryPhase(kPhaseWorld);

    m_memoryPhases.BeginMemoryPhase(kPhaseSkater);
    if (!CreateSkaters()) return false;
    m_memoryPhases.EndMemoryPhase(kPhaseSkater);

    m_memoryPhases.BeginMemoryPhase(kPhaseHud);
    CreateOverlays();
    m_memoryPhases.EndMemoryPhase(kPhaseHud);

    m_memoryPhases.BeginMemoryPhase(kPhaseOther);
    StartLevel();
    // What the load read, decoded and threw away lies in holes among what it kept.
    platform::ReturnFreePages();
    return true;
}

// Shares the file's contents out between m_level, which holds the scene and its world, and
// m_levelInPlay, which holds what acts in them.
void CSkateboardingApp::ReadLevelData() {
    const CMenuOptions& options = MenuOptions();
    // The switch swaps the scene of level 0 alone, and the folder stays that of the current level.
    const bool isPowerUpLevel = m_switches.powerUpLevel && options.GetCurrentLevel() == 0;
    const std::string_view name = isPowerUpLevel ? "neighborhood_powerups" : options.GetCurrentLevelName();
    m_level.directory = m_paths.m_strArtPath + std::string(options.GetCurrentLevelFolder());
    LevelFile file = ReadLevelFile(m_level.directory, name, *GetDataLoader());
    if (!file.scene) FatalError("Error: level %s has no world_object.", std::string(name).c_str());
    m_level.sceneName = std::move(file.sceneName);
    m_level.scene = std::move(file.scene);
    m_level.world = std::move(file.world);
    m_level.crowns = std::move(file.crowns);
    m_levelInPlay.objects = std::move(file.objects);
    // A file without a grind manager gets a new one, since SetupWorld calls it without a test.
    m_levelInPlay.grindManager = file.grindManager ? std::move(file.grindManager) : CreateObject<CGrindManager>();

    // Shipped data: a fault in it is fatal.
    (void)m_managers.sound->LoadSounds(m_paths.m_strXMLPath + "sounds.xml");
    m_managers.sound->PushSoundSystemState(kSoundStateLevel);
    m_managers.sound->StartAmbientSound();
}

bool CSkateboardingApp::CreateCameras() {
    for (uint32_t player = 0; player < m_level.playerCount; ++player) {
        // The slot in m_levelInPlay holds the reference; the raw pointer is a shorthand for this
        // pass of the loop.
        CCamera* camera = m_levelInPlay.cameras[player] = CreateObject<CCamera>();
        if (!camera || !camera->Init(m_level.scene, m_renderTarget, player)) return false;
    }
    return true;
}

bool CSkateboardingApp::SetupWorld() {
    m_level.collisionWorld = FindWorldByPrefix(*m_level.scene, "CollisionData");
    // A scene without a collision world of its own collides with the world that is drawn.
    if (!m_level.collisionWorld) m_level.collisionWorld = m_level.world;
    m_levelInPlay.collision->SetCollisionWorld(m_level.collisionWorld);

    const OrmoPtr<IBox> bounds = m_level.world->GetBounds();
    // The tree spans the bounds of the level's world, and must be initialised before the grind
    // manager puts its entries into it.
    m_levelInPlay.quadTree = CreateObject<CQuadTree>();
    if (!m_levelInPlay.quadTree ||
        !m_levelInPlay.quadTree->Init(kQuadTreeDepth, bounds->GetCentre(), bounds->GetHalfSize()))
        return false;
    m_levelInPlay.collision->SetQuadTree(m_levelInPlay.quadTree);

    // The cameras, the collision world and the tree exist by now, but the skaters and the HUD do
    // not, so a level object cannot count on those while it is created.
    m_levelInPlay.objects->CreateChildren(*m_level.scene->CreateIterator());
    m_levelInPlay.grindManager->InsertAllInTree(*m_levelInPlay.quadTree);
    LightLevel(m_level);
    return true;
}

bool CSkateboardingApp::CreateSkaters() {
    // Shipped data: a fault in it is fatal.
    (void)m_levelInPlay.particles->LoadEffects(m_paths.m_strXMLPath + "particles.xml");
    // Shipped data: a fault in it is fatal.
    (void)GetDataLoader()->LoadVariablesFile(m_paths.m_strXMLPath + "points.xml");
    // Pairs each skater with the camera of the same index, so CreateCameras must have run for the
    // same player count.
    for (uint32_t player = 0; player < m_level.playerCount; ++player) {
        CPlayerSkater* skater = m_levelInPlay.skaters[player] = CreateObject<CPlayerSkater>();
        if (!skater || !skater->Init(*m_level.world, player)) return false;
        m_levelInPlay.cameras[player]->SetTarget(skater);
        if (m_level.playerCount > 1) m_levelInPlay.cameras[player]->StartTwoPlayer();
    }
    return true;
}

// The scene manager comes first because the HUD is initialised with it. A failure here ends the
// game, where the earlier steps of the load return false.
void CSkateboardingApp::CreateOverlays() {
    m_levelInPlay.overlays = CreateObject<C2DSceneManager>();
    if (!m_levelInPlay.overlays || !m_levelInPlay.overlays->Init()) FatalError("Error initializing 2D scene manager!");

    // The conversion gives both branches one type, which the conditional operator needs.
    m_levelInPlay.hud = m_level.playerCount > 1 ? OrmoPtr<CHUD>(CreateObject<CMultiplayerHUD>()) : CreateObject<CHUD>();
    if (!m_levelInPlay.hud || !m_levelInPlay.hud->Init(m_levelInPlay.overlays))
        FatalError("Error creating HUD object!");
    m_levelInPlay.hud->SetGlyphLabel(GetInputMgr()->GetKeyName(ACTION_SKATER_STATE_CROUCH_JUMP));
}

void CSkateboardingApp::StartLevel() {
    m_managers.music->PlayNextTrack();
    // Two players have nobody to talk to: their scene's challenge is the game.
    if (m_level.playerCount > 1) m_levelInPlay.objects->SetChildrenActive(kTypeChallenge, true);

    if (m_switches.intro)
        m_levelInPlay.introScenes = QueryPtr<CIntroScenesMgr>(m_levelInPlay.objects->GetChildByType(kTypeIntroScenes));
    // Stays null without the switch, and may be null when the level has no intro scenes; the
    // welcome event is then posted at once.
    if (m_levelInPlay.introScenes) {
        m_levelInPlay.introScenes->SetActive(true);
    } else {
        PostGameEvent(*this, CLASS_LEVEL, LEVEL_EVENT_WELCOME);
    }
}

// Runs between levels and from Shutdown, where start-up may have stopped halfway, hence the tests
// for managers that may not exist.
void CSkateboardingApp::TeardownLevel() {
    m_flags.paused = false;
    m_flags.resumeOnActivation = false;
    m_screenEffects->StopAll();
    // The effects let go of their camera before the cameras themselves go.
    m_screenEffects->SetCamera(nullptr);
    if (m_managers.talkies) m_managers.talkies->StopAll();

    // Level objects reach for the cameras, the skaters and the managers as they go, so they go first, and the scene
    // last.
    m_levelInPlay.introScenes.Reset();
    m_levelInPlay.objects.Reset();
    m_levelInPlay.hud.Reset();
    m_levelInPlay.overlays.Reset();
    m_levelInPlay.cameras = {};
    m_levelInPlay.skaters = {};
    m_level.playerCount = 0;
    m_levelInPlay.particles.Reset();
    // Takes the world away from the collision manager while the world still exists, as the next
    // line drops the level's hold on it.
    if (m_levelInPlay.collision) m_levelInPlay.collision->SetCollisionWorld(nullptr);
    // Resets the level but carries its tunables over. It assigns to the same object, so the
    // addresses that BindLevelTunables bound at start-up stay good.
    m_level = {.tunables = m_level.tunables};
    m_levelInPlay = {};

    if (m_managers.sound) m_managers.sound->ReleaseLevelSounds();
    // A slot is null when start-up ended before the input managers were made.
    for (CInputMgr* input : m_managers.input) {
        if (!input) continue;
        input->ClearBindings();
        input->ClearLayers();
    }
    for (const MemoryPhase phase : {kPhaseWorld, kPhaseSkater, kPhaseHud}) m_memoryPhases.WriteMemoryPhaseReport(phase);
    // The level's blocks lie among the menus' and the sessions' own, so that the heap keeps their pages resident
    // through the next level and the one after, each leaving holes of other sizes.
    platform::ReturnFreePages();
}

}  // namespace zb_skateboarding
