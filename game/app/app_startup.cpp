// The application's start-up and shutdown.

#include <filesystem>
#include <system_error>

#include "engine/audio/bink_handler.h"
#include "engine/core/event/event_manager.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/io/text.h"
#include "engine/formats/ysp_handler.h"
#include "engine/render/core/icore.h"
#include "engine/render/device/graphics_system.h"
#include "engine/render/device/irender_target.h"
#include "engine/render/texture/image_handlers.h"
#include "engine/render/texture/txa_handler.h"
#include "engine/resource/iresource_manager.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/format/evb_handler.h"
#include "engine/scene/format/evt_handler.h"
#include "engine/scene/object_warehouse.h"
#include "engine/text/fmp_handler.h"
#include "game/app/diagnostics/event_logger.h"
#include "game/app/skateboarding_app.h"
#include "game/app/state/app_states.h"
#include "game/app/window_icon.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/base/data/data_loader.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/display_options.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/options/sound_options.h"
#include "game/base/util/resources.h"
#include "game/hud/talkies_manager.h"
#include "game/menu/menu_app.h"
#include "game/menu/menu_manager.h"
#include "game/menu/popups/ds_dialog_system.h"
#include "game/physics/physics_manager.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/save/hall_of_fame.h"
#include "game/save/save_load.h"
#include "game/save/storage/data_saver_pc_hard_disk.h"
#include "game/save/storage/user_data_folder.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/npc_skater_mgr.h"
#include "game/speech/dialog_script.h"
#include "platform/os/file_system.h"

namespace zb_skateboarding {
namespace {

// Looked for in the working folder. It may be absent, and the paths then keep the values they had.
constexpr const char* kDataPathFile = "datapath.xml";
// Ticks per second, so a frame is due about every 16.7 ms. A time demo runs its timer at a rate of
// its own.
constexpr double kFrameTimerRate = 60;
/// Where a level may put the skater: within a kilometre, facing at most a full turn either way.
constexpr float kLevelReach = 100'000;
// A reach of 100,000 for a kilometre makes a unit one centimetre.
constexpr CVariableParser::Range kLevelPlaces{-kLevelReach, kLevelReach};
constexpr CVariableParser::Range kLevelFacings{-2 * kPi, 2 * kPi};
/// A light's direction is a unit vector; its colour and the ambient colour run from black to twice full strength.
constexpr CVariableParser::Range kLightDirections{-1, 1};
constexpr CVariableParser::Range kLightColours{0, 2};

/// The "world_object" section of a level's file.
constexpr CVariableParser::Tunable<LevelTunables> kLevelTunables[] = {
    {"m_fResetHeight", &LevelTunables::m_fResetHeight, kLevelPlaces},
    {"m_vInitPos", &LevelTunables::m_vInitPos, kLevelPlaces},
    {"m_fInitRotAngle", &LevelTunables::m_fInitRotAngle, kLevelFacings},
    {"m_vAmbientColor", &LevelTunables::m_vAmbientColor, kLightColours},
    {"m_vLightMain", &LevelTunables::m_vLightMain, kLightDirections},
    {"m_vColorMain", &LevelTunables::m_vColorMain, kLightColours},
    {"m_vLightFill2", &LevelTunables::m_vLightFill2, kLightDirections},
    {"m_vColorFill2", &LevelTunables::m_vColorFill2, kLightColours},
    {"m_vLightFill3", &LevelTunables::m_vLightFill3, kLightDirections},
    {"m_vColorFill3", &LevelTunables::m_vColorFill3, kLightColours},
    {"m_vLightBounce", &LevelTunables::m_vLightBounce, kLightDirections},
    {"m_vColorBounce", &LevelTunables::m_vColorBounce, kLightColours},
};

// Registers the handlers from left to right and stops at the first that is refused, leaving those
// before it registered.
template <class... Handlers>
bool RegisterHandlers(IResourceManager& manager) {
    return (manager.RegisterHandler(GetSystemPtr<Handlers>()) && ...);
}

// A resolution other than the two listed gets 640 by 480 in 16-bit colour.
VideoMode GetVideoMode() {
    switch (DisplayOptions().GetScreenResolution()) {
        case kResolution640x480x32: return {640, 480, kFormatA8R8G8B8};
        case kResolution800x600x32: return {800, 600, kFormatA8R8G8B8};
        default: return {640, 480, kFormatR5G6B5};
    }
}

}  // namespace

// Prepares what needs no window: the engine's systems, the data files and the player's options.
// Initialize relies on it, as it picks the video mode by those options and finds the fonts by the
// paths read here.
bool CSkateboardingApp::PreInitialize() {
    if (!GetSystemPtr<CGraphicsSystem>() || !GetCore() || !GetEventManager() || !GetResourceManager()) return false;
    // Mounted before the first data file is read, so that a file held only by the pack can be
    // found.
    MountPack();

    m_stopwatch = GetEventManager()->CreateStopwatch(kStopwatchRealTime);
    m_managers.dataLoader = CreateObject<CDataLoader>();
    m_managers.unlockables = CreateObject<CUnlockablesMgr>();
    if (!m_stopwatch || !GetDataLoader() || !GetDataLoader()->Init() || !m_managers.unlockables) return false;
    m_stopwatch->Start();

    // The paths come before the check of their folders, and both before the first asset is asked
    // for.
    LoadDataPaths();
    CheckDataFolders();
    OpenSaveStorage();
    SmokeCheckAsset(m_paths.m_strCameraDefault);
    return true;
}

void CSkateboardingApp::MountPack() {
    constexpr char kPackedFolder[] = "assets/";
    std::string why;
    // Having no pack is normal and goes unmentioned. A pack that is there but cannot be mounted is
    // reported, and the game goes on without it.
    if (!platform::GetFileInfo(kPackFile) ||
        GetSystemPtr<CStreamManager>()->MountPackFile(kPackFile, kPackedFolder, {}, &why))
        return;
    // Said, since a file that only the pack holds would otherwise be reported missing, which misleads.
    ReportProblem(Format("The pack \"%s\" is left out, since it %s; the files under \"%s\" are read from the disk.",
                         kPackFile, why.c_str(), kPackedFolder));
}

// Ties each variable to a member of m_paths first, so that loading the file writes straight into
// them.
void CSkateboardingApp::LoadDataPaths() {
    CVariableParser& variables = GetDataLoader()->GetDataPathVariables();
    variables.Bind("m_strArtPath", m_paths.m_strArtPath);
    variables.Bind("m_strAudioPath", m_paths.m_strAudioPath);
    variables.Bind("m_strXMLPath", m_paths.m_strXMLPath);
    variables.Bind("m_strCameraDefault", m_paths.m_strCameraDefault);
    // Shipped data: a fault in it is fatal.
    if (platform::FileExists(kDataPathFile)) (void)GetDataLoader()->LoadDataPaths(kDataPathFile);
}

void CSkateboardingApp::CheckDataFolders() const {
    // With a pack the folders need not exist on the disk, so their absence proves nothing.
    if (platform::FileExists(kPackFile)) return;
    for (const std::string* folder : {&m_paths.m_strArtPath, &m_paths.m_strAudioPath, &m_paths.m_strXMLPath}) {
        if (platform::FolderExists(*folder)) continue;
        // This form of current_path reports a failure through `error` instead of throwing, and
        // gives an empty path, so the message below still appears.
        std::error_code error;
        const std::string workingFolder = std::filesystem::current_path(error).string();
        FatalError("The game's data folder %s is missing from its working folder %s, and there is no %s there.",
                   folder->c_str(), workingFolder.c_str(), kPackFile);
    }
}

// The sections and the saver have to be registered before the global data is loaded, as the load
// fills the former by means of the latter.
void CSkateboardingApp::OpenSaveStorage() {
    m_dataSaver = std::make_shared<CDataSaverPCHardDisk>(kCompanyFolder, kProductFolder);
    CSaveLoad& saves = SaveLoad();
    saves.RegisterSection(DisplayOptions());
    saves.RegisterSection(SoundOptions());
    saves.RegisterSection(GameplayOptions());
    saves.RegisterSection(HallOfFame());
    // The saves get a bare pointer while m_dataSaver owns the object, so Shutdown takes the
    // pointer back before it lets the saver go.
    saves.SetDataSaver(m_dataSaver.get());
    saves.RegisterStores();
    // Without the player's file the options keep their defaults; a damaged one has been asked about.
    (void)saves.LoadGlobalData(true);
}

// Builds the game in order of need: the window and the format handlers, then the managers, then
// the menus, and last the first state. False means that a part could not be made. Shutdown can
// undo a start that stopped midway.
bool CSkateboardingApp::Initialize() {
    m_memoryPhases.BeginMemoryPhase(kPhaseInit);
    CreateRenderTarget(m_switches.windowed ? kModeWindowed : kModeFullScreen);
    EnableInputDevices();
    // The fonts on the next line are the first scene file loaded here, so the handlers must be
    // registered by now.
    if (!RegisterFormatHandlers()) return false;
    m_fonts = LoadTyped<IObjectSceneFile>(m_paths.m_strArtPath + "fonts/fonts.osf", "an IObjectSceneFile");
    if (m_switches.eventLog) {
        m_managers.eventLogger = CreateObject<CEventLogger>();
        if (!m_managers.eventLogger) return false;
        m_managers.eventLogger->Open();
    }
    m_managers.talkies = CreateObject<CTalkiesManager>();
    if (!m_managers.talkies || !m_managers.talkies->Init()) return false;
    m_memoryPhases.EndMemoryPhase(kPhaseInit);

    m_memoryPhases.BeginMemoryPhase(kPhaseScript);
    // The mode is set before the frame timer exists, so that no tick comes ahead of the record or
    // the playback.
    StartRecordOrPlayback();
    if (!CreateGameManagers() || !StartFrameTimer() || !CreateAudioManagers()) return false;
    DisplayOptions().SetDetail(DisplayOptions().GetModelDetail());
    if (!CreateMenus()) return false;
    // Waits for the menus, since the check asks the menu manager and the custom skaters as well as
    // the files.
    CheckDataReferences();
    m_memoryPhases.EndMemoryPhase(kPhaseScript);

    // Begun before the first state is entered, because LoadLevel ends this phase when it starts on
    // a level.
    m_memoryPhases.BeginMemoryPhase(kPhaseOther);
    EnterFirstState();
    return true;
}

void CSkateboardingApp::CreateRenderTarget(int32_t mode) {
    const OrmoPtr<IVideoDevice> device = GetSystemPtr<CGraphicsSystem>()->GetCurrentVideoDevice();
    // Without a video device the target stays null, and the test below ends the game.
    if (device) m_renderTarget = device->CreateRenderTarget(GetVideoMode(), mode);
    // Asked before the test for null, so that an error the engine has noted is dealt with ahead of
    // the general message.
    CheckEngineError();
    if (!m_renderTarget) FatalError("Unable to create a render target from the display driver.");

    m_renderTarget->ShowCursor(true);
    m_renderTarget->SetTitle(kWindowTitle);
    m_renderTarget->SetClearColor({0, 0, 0, 1});
    // The target is an event source too: HandleEvent learns from it that the window was closed,
    // gained or lost the focus, or is to switch its mode.
    QueryPtr<IEventSource>(m_renderTarget)->SetEnabled(true);
    SetWindowIcon(*m_renderTarget);
}

void CSkateboardingApp::EnableInputDevices() {
    constexpr std::pair<uint32_t, uint32_t> kDevices[] = {
        {CLASS_KEYBOARD, 0}, {CLASS_MOUSE, 0}, {CLASS_GAMEPAD, 0}, {CLASS_GAMEPAD, 1}};
    for (const auto& [eventClass, index] : kDevices) {
        // A device that is not found is passed over, so the game starts without a gamepad.
        if (const auto device = GetEventManager()->FindEventSource(eventClass, index)) device->SetEnabled(true);
    }
}

bool CSkateboardingApp::RegisterFormatHandlers() {
    // The warehouse brings those of scenes and templates.
    return GetSystemPtr<CObjectWarehouse>() &&
           RegisterHandlers<CTxaHandler, CPngHandler, CBmpHandler, CFmpHandler, CEvtHandler, CEvbHandler, CYspHandler,
                            CBinkHandler>(*GetResourceManager());
}

// Picks the event manager's mode and the words for its error message together, so that the two
// cannot disagree.
void CSkateboardingApp::StartRecordOrPlayback() {
    // A record is made when both are asked for.
    const auto [mode, doing] = m_switches.record     ? std::pair(kEventModeRecord, "record into")
                               : m_switches.playback ? std::pair(kEventModePlayback, "play back")
                                                     : std::pair(kEventModeNormal, "");
    // In normal mode the first test fails and SetMode is not called, so the record file is left
    // alone.
    if (std::string why; mode != kEventModeNormal && !GetEventManager()->SetMode(mode, kRecordFile, &why))
        FatalError("Cannot %s %s: %s.", doing, kRecordFile, why.c_str());
}

// Makes the managers that need no sound and no menus. The result of loading the unlockable items
// is the result of the whole.
bool CSkateboardingApp::CreateGameManagers() {
    m_managers.dialogScript = CreateObject<CDialogScript>();
    if (!m_managers.dialogScript) return false;
    m_managers.dialogScript->Load();
    m_managers.customSkaters = CreateObject<CCustomSkaterManager>();
    m_managers.npcSkaters = CreateObject<CNPCSkaterMgr>();
    m_managers.input = {CreateObject<CInputMgr>(), CreateObject<CInputMgr>()};
    if (!m_managers.customSkaters || !m_managers.npcSkaters || !m_managers.npcSkaters->Init()) return false;
    m_managers.customSkaters->LoadParts();
    // Done once per run; the level variables stay bound to m_level.tunables from one level to the
    // next.
    BindLevelTunables();
    return m_managers.unlockables->LoadItems(m_paths.m_strXMLPath + "variables.xml");
}

void CSkateboardingApp::BindLevelTunables() {
    GetDataLoader()->GetLevelVariables().Bind(m_level.tunables, kLevelTunables);
}

// One receiver serves the window, the input devices and the timer: HandleEvent tells them apart by
// class, and a tick makes it run a frame. The subscription must therefore come before the timer
// asks for that receiver.
bool CSkateboardingApp::StartFrameTimer() {
    m_frameTimer = GetEventManager()->CreateTimer();
    if (!m_frameTimer) return false;
    m_subscription.Subscribe({CLASS_MOUSE, CLASS_KEYBOARD, CLASS_GAMEPAD, CLASS_RENDER_TARGET}, this,
                             &CSkateboardingApp::HandleEvent);
    // The rate sets how often the time demo ticks, while RunFrame gives each of its frames a fixed
    // time step.
    m_frameTimer->SetRate(m_switches.timeDemo ? CTimeDemo::kTimerRate : kFrameTimerRate);
    m_frameTimer->SetReceiver(m_subscription.GetReceiver());
    // Added last, when its rate and receiver are set, so that it cannot tick without them.
    GetEventManager()->AddTimer(m_frameTimer);
    return true;
}

// The tests run from left to right and stop at the first failure, so each manager has its list
// before its Init. These are the menus' sounds; ReadLevelData loads those of the levels.
bool CSkateboardingApp::CreateAudioManagers() {
    m_managers.music = CreateObject<CMusicManager>();
    m_managers.sound = CreateObject<CSoundManager>();
    return m_managers.music && m_managers.sound &&
           m_managers.music->LoadTracks(m_paths.m_strXMLPath + "variables.xml") && m_managers.music->Init() &&
           m_managers.sound->LoadSounds(m_paths.m_strXMLPath + "menu_sounds.xml") && m_managers.sound->Init();
}

// Also joins the saver to the menus, through which it asks its questions and keeps the screen
// alive while it waits.
bool CSkateboardingApp::CreateMenus() {
    m_managers.menuApp = CreateObject<menus::CMenuAppBase>();
    if (!GetMenuApp() || !GetMenuApp()->Init()) return false;

    // Between two states no frame is drawn, and after a request to quit nothing may hold the program up.
    const auto canRunFrames = [this] { return GetStateId() != kNoState && !m_quitRequested; };
    // A smoke test or a time demo runs unattended, and must never wait on a question.
    const auto canAsk = [this, canRunFrames] { return canRunFrames() && !IsSmokeTestOn() && !m_switches.timeDemo; };
    // The dialog system keeps `canAsk`, which captures this object, so it must not be used once
    // the application is gone.
    m_dialogSystem = std::make_shared<sbmenu::CSB_DSDialogSystem>(
        *GetMenuManager(), m_paths.m_strArtPath + "menus/SB_DSDialog/SB_DSDialog.osf", canAsk);
    // A bare pointer again: Shutdown releases the saver before the dialog system, so that the
    // saver does not outlast what it points to.
    m_dataSaver->SetDialogSystem(m_dialogSystem.get());
    // Called while the saver waits. Each call runs one tick of the event manager, so that timers
    // and input go on and frames can still be drawn.
    m_dataSaver->SetIdleCallback([this, canRunFrames] {
        if (!canRunFrames()) return;
        // The old value is put back rather than false, because the tick can itself lead to another
        // wait, and the inner one must not clear the mark of the outer.
        const bool wasWaiting = GetMenuManager()->IsWaitingForSaver();
        GetMenuManager()->SetWaitingForSaver(true);
        GetEventManager()->Tick();
        GetMenuManager()->SetWaitingForSaver(wasWaiting);
    });
    return true;
}

// With the menus switched on, the game opens with the movie. Otherwise it goes straight into play
// with the tour of the chosen slot, and the save data has to be loaded here first.
void CSkateboardingApp::EnterFirstState() {
    m_stateFactory = CreateObject<CAppStateFactory>();
    AddStateStack();
    if (m_switches.menus) return PushState(kAppStateMovie);

    CSaveLoad& saves = SaveLoad();
    // A damaged file is asked about on the way, and broken defaults are fatal.
    (void)saves.LoadGlobal();
    const CTourSummary& summary = saves.GetTourSummary(m_switches.tourIndex);
    const bool isSaved = summary.IsInUse();
    // A slot in use is loaded with false. If that fails, the branch below plays an unsaved tour
    // under the same name, so `loaded` ends as true. A slot not in use is loaded with true, and a
    // failure there is fatal.
    bool loaded = saves.LoadTour(m_switches.tourIndex, !isSaved);
    if (!loaded && isSaved) {
        // The player has been asked about it, and it stays as it is: this run plays a tour that is never saved.
        ReportProblem(Format("The tour \"%s\" cannot be loaded, so a new one is played and not saved.",
                             summary.GetTourName().c_str()));
        loaded = saves.NewUnsavedTour(summary.GetTourName());
    }
    if (!loaded) FatalError("Error loading file %s.", saves.GetDefaultTourFile().c_str());
    // The game state is pushed only after the physics manager has been made afresh.
    RecreatePhysicsManager();
    PushState(kAppStateGame);
}

// The assignment lets go of the manager from before, so a pointer to it must not be kept across
// this call.
void CSkateboardingApp::RecreatePhysicsManager() {
    m_managers.physics = CreateObject<CPhysicsManager>();
    // Shipped data: a fault in it is fatal.
    (void)m_managers.physics->Init(m_paths.m_strXMLPath);
}

// Takes things down roughly against the order of their making. It can also follow a start that
// failed, so members that may never have been made are tested first.
void CSkateboardingApp::Shutdown() {
    // A quit from a level keeps what the visit collected, as leaving the spot does. Not after a fatal error, which
    // may have left the tour half changed.
    // False only in the tutorial or without a slot, where there is nothing to save; a failed write is the save dialogs'
    // to tell.
    if (m_quitRequested && GetStateId() == kAppStateGame) (void)SaveLoad().SaveTour();
    // The current state is left while the managers and the level still stand.
    ChangeState(kAppStateQuit);
    // From here on neither input nor a tick can reach HandleEvent, so no frame runs over members
    // that are being released.
    m_subscription.Cancel();
    if (m_frameTimer) {
        m_frameTimer->SetReceiver(nullptr);
        GetEventManager()->RemoveTimer(m_frameTimer);
    }
    TeardownLevel();

    if (m_dataSaver) SaveLoad().SetDataSaver(nullptr);
    m_dataSaver.reset();
    m_dialogSystem.reset();
    // The menus and the voices use the other managers as they go.
    m_managers.menuApp.Reset();
    m_managers.talkies.Reset();
    // Empties m_managers before the old managers are destroyed at the end of the statement. One
    // that looks for another through the application as it goes finds null, not an object half
    // destroyed.
    std::exchange(m_managers, {});
    m_fonts.Reset();
    m_soundScene.Reset();
    // Last, so that the window's target outlives the level, the menus and the fonts that were
    // loaded after it.
    m_renderTarget.Reset();
}

}  // namespace zb_skateboarding
