/// The one application object: a state machine (movies, menus, game, quit) that owns every game manager and the level
/// in play. `App()` reaches it from anywhere. Its getters lend what it owns, and answer null for what doesn't exist
/// yet; it lends its managers and the level's objects by class too, from the moment it is made (`Env().Find<T>()`).
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event/event_subscription.h"
#include "game/app/diagnostics/developer_keys.h"
#include "game/app/diagnostics/memory_phases.h"
#include "game/app/diagnostics/time_demo.h"
#include "game/app/frame_pacer.h"
#include "game/app/level_in_play.h"
#include "game/base/fwd.h"
#include "game/base/game_env.h"
#include "game/challenge/npc/engaged.h"
#include "game/hud/hud.h"
#include "game/menu/menu_manager.h"
#include "platform/os/contract.h"

namespace ormo {
class CDataSaverPCHardDisk;
class IDSDialogSystem;
}  // namespace ormo

namespace menus {
class CMenuAppBase;
}  // namespace menus

namespace rorur {
class CScreenEffectSet;
}

namespace zb_skateboarding {

class CCustomSkaterManager;
class CDialogScript;
class CEventLogger;
class CMusicManager;
class CNPCSkaterMgr;
class CPhysicsManager;
class CSoundManager;
class CTalkiesManager;
class CUnlockablesMgr;

constexpr std::string_view kWindowTitle = "Zelbrink Skateboarding KWEN";
/// In the working folder: the data's pack, mounted over "assets/", and the run that /RECORD writes and /PLAYBACK plays.
constexpr const char* kPackFile = "vi8KWEN.met";
constexpr const char* kRecordFile = "vi8record.edp";

/// The managers that live as long as the application, in the order of their creation.
struct AppManagers {
    OrmoPtr<CDataLoader> dataLoader;
    OrmoPtr<CUnlockablesMgr> unlockables;
    OrmoPtr<CEventLogger> eventLogger;
    OrmoPtr<CTalkiesManager> talkies;
    OrmoPtr<CDialogScript> dialogScript;
    OrmoPtr<CCustomSkaterManager> customSkaters;
    std::array<OrmoPtr<CInputMgr>, kMaxPlayers> input;
    OrmoPtr<CMusicManager> music;
    OrmoPtr<CSoundManager> sound;
    OrmoPtr<CNPCSkaterMgr> npcSkaters;
    OrmoPtr<menus::CMenuAppBase> menuApp;
    OrmoPtr<CPhysicsManager> physics;
};

class CSkateboardingApp : public IStateMachine, public IGameEnv {
public:
    /// Touches no file and no device, so a test can make one and fill in the managers that it needs.
    CSkateboardingApp();
    ~CSkateboardingApp() override;

    /// Engine systems, the pack file, the data paths and the saved options.
    [[nodiscard]] bool PreInitialize();
    /// The window, the managers, the frame timer and the first state.
    [[nodiscard]] bool Initialize();
    /// The main loop, until RequestQuit.
    void Run();
    /// After `Run`, whether the run ended as it should. A smoke test before its verdict, a time demo before its report
    /// and a playback before its record's end are fatal errors that say what ended them; a record that could not hold
    /// the whole run says so and answers false. A record that a signal ended says that it holds the run up to there.
    [[nodiscard]] bool CheckHowTheRunEnded() const;
    void RequestQuit() override;
    /// Ends the running state and lets go of everything, while App() still answers for the destructors that run.
    void Shutdown();

    /// Runs a frame for each tick of the frame timer; takes the window's events and the cheat and debug keys.
    int32_t HandleEvent(const Event& event) override;
    int32_t GetStateId(int32_t stackId = kMainStack) const override { return IStateMachine::GetStateId(stackId); }
    void ChangeState(int32_t stateId, int32_t stackId = kMainStack) override {
        IStateMachine::ChangeState(stateId, stackId);
    }

    AppSwitches& GetSwitches() override { return m_switches; }
    AppFlags& GetFlags() override { return m_flags; }
    CheatFlags& GetCheats() override { return m_cheats; }
    const DataPaths& GetPaths() const override { return m_paths; }
    ScoreTables& GetScoreTables() override { return m_scoreTables; }
    /// Empty, or five values that are added to every skill set read from a file.
    std::vector<float>& GetSkillBonus() override { return m_skillBonus; }
    AppManagers& GetManagers() { return m_managers; }
    Level& GetLevel() override { return m_level; }
    LevelInPlay& GetLevelInPlay() { return m_levelInPlay; }

    ICore* GetCore() const override;
    CEventManager* GetEventManager() const override;
    IResourceManager* GetResourceManager() const override;
    ICollisionMgr* GetCollisionMgr() const override;
    IRenderTarget* GetRenderTarget() const override { return m_renderTarget; }
    rorur::CScreenEffectSet& GetScreenEffects() const override { return *m_screenEffects; }
    /// An empty scene that makes the game objects of sounds.
    IObjectSceneFile* GetSoundScene() override;

    CDataLoader* GetDataLoader() const override { return m_managers.dataLoader; }
    CInputMgr* GetInputMgr(uint32_t player = 0) const override {
        ORMO_CHECK_MSG(player < kMaxPlayers, "player %u of %u", player, kMaxPlayers);
        return player < kMaxPlayers ? m_managers.input[player].Get() : nullptr;
    }
    menus::CMenuAppBase* GetMenuApp() const { return m_managers.menuApp; }
    menus::CMenuManager* GetMenuManager() const override;
    /// A fresh one, which reads "physics.xml" again.
    void RecreatePhysicsManager() override;

    const CLentObjects& GetLentObjects() const override { return m_lent; }

    uint32_t GetPlayerCount() const override { return m_level.playerCount; }
    CHUD* GetHUD() const override { return m_levelInPlay.hud; }

    OrmoPtr<IChallengeInPlay> GetChallengeInPlay() const override;

    /// Real seconds since start-up.
    double GetGameTime() const override;
    /// Seconds of play: the sum of the frames' time steps, standing still while the game is paused.
    double GetGameClock() const override { return m_gameClock; }
    float GetFrameTimeStep() const { return m_frameTimeStep; }
    /// Makes `seconds` the current frame's time step and, unless paused, adds it to the game clock.
    void AdvanceClock(float seconds);

    CFramePacer& GetFramePacer() { return m_pacer; }
    /// What runs each frame: its tick is the frame.
    ITimer& GetFrameTimer() { return *m_frameTimer; }

    /// Whether the last camera that began a frame could do so.
    [[nodiscard]] bool HasFrameBegun() const override { return m_frameBegun; }
    void SetFrameBegun(bool begun) override { m_frameBegun = begun; }

    /// Sets up the level, the skaters and the HUD that the menus have chosen. False leaves what it made for
    /// TeardownLevel.
    [[nodiscard]] bool LoadLevel();
    void TeardownLevel();

private:
    void OpenSaveStorage();
    /// Fatal when the pack is there but cannot be mounted.
    void MountPack();
    void LoadDataPaths();
    /// Without a pack, the data folders must be there: else each file would be named missing in turn, not the folder.
    void CheckDataFolders() const;
    void CreateRenderTarget(int32_t mode);
    void EnableInputDevices();
    [[nodiscard]] bool RegisterFormatHandlers();
    /// A record or a playback that can't start is fatal.
    void StartRecordOrPlayback();
    [[nodiscard]] bool CreateGameManagers();
    void BindLevelTunables();
    [[nodiscard]] bool StartFrameTimer();
    [[nodiscard]] bool CreateAudioManagers();
    [[nodiscard]] bool CreateMenus();
    /// What one data file names and another must hold, checked once for all: a missing one ends the start with a fatal
    /// error that names the file, rather than show itself in play.
    void CheckDataReferences();
    void EnterFirstState();

    void LendOwnedObjects();
    void RunFrame(float seconds);
    /// Nanoseconds until the frame timer's next tick is due, for which the main loop waits; 0 when it is due already.
    /// By the real clock, which a run record leaves alone.
    uint64_t GetTimeToNextTick(uint64_t frameStartNs) const;
    void OnActivate(bool focused);
    /// What ended the run, for a message: the signal, the window's close or a quit.
    std::string DescribeWhatEndedTheRun() const;

    void ReadLevelData();
    [[nodiscard]] bool CreateCameras();
    [[nodiscard]] bool SetupWorld();
    [[nodiscard]] bool CreateSkaters();
    void CreateOverlays();
    void StartLevel();

    AppSwitches m_switches;
    AppFlags m_flags;
    CheatFlags m_cheats;
    DataPaths m_paths;
    ScoreTables m_scoreTables;
    std::vector<float> m_skillBonus;

    /// Before what it lends, so that it outlives every loan.
    CLentObjects m_lent;
    std::unique_ptr<rorur::CScreenEffectSet> m_screenEffects;
    OrmoPtr<IRenderTarget> m_renderTarget;
    AppManagers m_managers;
    Level m_level;
    LevelInPlay m_levelInPlay;
    CEngagement m_engagement;

    double m_gameClock = 0;
    float m_frameTimeStep = 0;
    bool m_frameBegun = false;
    bool m_quitRequested = false;
    bool m_windowClosed = false;

    std::shared_ptr<CDataSaverPCHardDisk> m_dataSaver;
    std::shared_ptr<IDSDialogSystem> m_dialogSystem;
    OrmoPtr<IObjectSceneFile> m_fonts;  ///< Fonts exist while their scene does.
    OrmoPtr<IObjectSceneFile> m_soundScene;
    OrmoPtr<IStopwatch> m_stopwatch;
    OrmoPtr<ITimer> m_frameTimer;
    CEventSubscription m_subscription;
    CFramePacer m_pacer;
    CTimeDemo m_timeDemo;
    CDeveloperKeys m_developerKeys;
    CMemoryPhases m_memoryPhases;
};

/// Null before the application is created and after it has shut down.
CSkateboardingApp* FindApp();
CSkateboardingApp& App();
/// Replaces the application, shutting the old one down first.
void SetApp(OrmoPtr<CSkateboardingApp> app);
/// Ends the application, the menu selections and the engine, in that order.
void ShutdownGame();

}  // namespace zb_skateboarding
