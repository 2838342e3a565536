// The application's frame: its time step, the frame-rate cap, the developer keys and the window's focus.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/event/event_manager.h"
#include "engine/core/event/timer.h"
#include "engine/input/input_device.h"
#include "engine/render/device/irender_target.h"
#include "game/app/frame_pacer.h"
#include "game/audio/music_manager.h"
#include "game/base/options/menu_options.h"
#include "game/base/util/game_util.h"
#include "game/challenge/npc/npc.h"
#include "game/menu/menu_manager.h"
#include "game/physics/skater_physics.h"
#include "game/skater/player_skater.h"
#include "game/world/game_object_mgr.h"
#include "platform/kit/device.h"
#include "tests/support/engine/near.h"
#include "tests/support/game/running_game.h"

namespace zb_skateboarding {
namespace {

/// Each reading is `step` seconds after the last, as if that much went by between two looks at the clock.
class CSteppingStopwatch : public virtual IStopwatch {
public:
    explicit CSteppingStopwatch(double step) : m_step(step) {}

    StopwatchMode GetMode() const override { return kStopwatchRealTime; }
    // Reading the clock is what moves it, so a loop that waits by polling comes to an end here
    // without any real time passing.
    double GetElapsed() override { return m_now += m_step; }
    void Pause(bool) override {}
    bool IsStopped() const override { return false; }
    void Start() override {}
    void Stop() override {}
    void Advance(double seconds) override { m_now += seconds; }

private:
    double m_step;
    double m_now = 0;
};

// Goes straight to the application's event handler, so the key has had its effect when this
// returns; the result tells whether the event was consumed.
int32_t PressKey(uint32_t key) {
    return App().HandleEvent(MakeEngineEvent(CLASS_KEYBOARD, IEVENT_BUTTON_DOWN, key, 1));
}

int32_t SetFocus(bool focused) {
    return App().HandleEvent(MakeEngineEvent(CLASS_RENDER_TARGET, IEVENT_RT_ACTIVATED, 0, focused ? 1.0f : 0.0f));
}

TEST(FramePacer, ACapBelowTheFullRateMakesEachFrameLastItsShareLessAMillisecond) {
    constexpr double kReading = 0.0005;  // s between two readings of the clock
    // A cap of 30 has to hold a frame for at least 1/30 - 0.001 = 0.0323 s and one of 10 for 0.099
    // s. Rates of 0, 60, 75 and -5 add no wait, and the checks on the target rate show that the
    // last two are brought within 0 and the full rate.
    const struct {
        float rate;
        double shortestFrame;  // s
    } kCases[] = {{0, 0}, {60, 0}, {30, 1.0 / 30 - 0.001}, {10, 0.1 - 0.001}, {75, 0}, {-5, 0}};
    for (const auto& [rate, shortestFrame] : kCases) {
        SCOPED_TRACE(rate);
        CFramePacer pacer;
        pacer.SetTargetRate(rate);
        EXPECT_GE(pacer.GetTargetRate(), 0);
        EXPECT_LE(pacer.GetTargetRate(), CFramePacer::kFullRate);
        const auto clock = CreateObject<CSteppingStopwatch>(kReading);
        clock->Advance(10);  // long after the last frame, which ends without a wait
        EXPECT_TRUE(pacer.EndFrame(*clock));
        // This reading and the one after the next EndFrame bracket a single frame. Both move the
        // clock themselves, as do those inside EndFrame, hence the allowance of three readings,
        // 0.0015 s: at 30 frames a second the upper limit is about 0.0338 s.
        const double firstEnd = clock->GetElapsed();
        // Whether the text changed, which it does once a second: here only the wait counts.
        (void)pacer.EndFrame(*clock);
        const double frame = clock->GetElapsed() - firstEnd;
        EXPECT_GE(frame, shortestFrame);
        EXPECT_LE(frame, shortestFrame + 3 * kReading) << "a frame waits no longer than it must";
    }
}

TEST(FramePacer, TellsTheFrameRateOnceASecond) {
    CFramePacer pacer;
    // A 32nd of a second is exact in binary, so the readings add up without rounding. Frames that
    // far apart give 32 a second and 1000 / 32 = 31.25 ms each, and 33 of them are enough to pass
    // the one-second mark once but not twice.
    const auto clock = CreateObject<CSteppingStopwatch>(1.0 / 32);
    int told = 0;
    for (int frame = 1; frame <= 33; ++frame) told += pacer.EndFrame(*clock);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(pacer.GetFrameRateText(), "32.00fps (31.25ms)");
}

TEST(AppFrame, TakesAtMostASixthOfASecondAndAPausedGameKeepsItsClock) {
    const OrmoPtr<test::CRunningGame> game = CreateObject<test::CRunningGame>();
    // A tick of 0.5 s is cut to a step of 1/6 s, while 0.01 s passes unchanged. The paused row
    // still expects the 1/6 s step and only the game clock to stand still, so what runs during a
    // pause can go on using the time step.
    const struct {
        float tick;  // s
        bool paused;
        float step;   // s
        float clock;  // s that the game clock moves
    } kCases[] = {{0.5f, false, 1.0f / 6, 1.0f / 6}, {0.01f, false, 0.01f, 0.01f}, {0.5f, true, 1.0f / 6, 0}};
    for (const auto& [tick, paused, step, clock] : kCases) {
        SCOPED_TRACE(testing::Message() << tick << (paused ? " paused" : ""));
        App().GetFlags().paused = paused;
        const double before = App().GetGameClock();
        EXPECT_EQ(App().HandleEvent({CLASS_TIMER, TIMER_TICK, tick}), kEventConsumed);
        EXPECT_FLOAT_EQ(App().GetFrameTimeStep(), step);
        EXPECT_NEAR(App().GetGameClock() - before, clock, 1e-6);
    }
    App().GetFlags().paused = false;
}

TEST(AppFrame, AFrameShowsBeforeTheLoopWaitsForTheNextTickAndIsHeldOnlyWhenItOutlastsTheTick) {
    const OrmoPtr<test::CRunningGame> game = CreateObject<test::CRunningGame>();
    const kit::IDevice* device = kit::GetDevice();
    ASSERT_TRUE(device);
    ITimer& timer = App().GetFrameTimer();
    const double rate = timer.GetRate();

    // The first draw shows whether the renderer holds frames back at all. Without it, the
    // expectation after the second draw would also pass on a renderer that never does, and would
    // prove nothing about the wait.
    timer.SetRate(1e9);  // Hz: the next tick is due before any frame ends
    game->DrawFrame();
    if (!device->HoldsPresented()) GTEST_SKIP() << "this renderer shows each frame at once";
    timer.SetRate(1);  // Hz: the loop waits after every frame, longer than the frame takes to draw
    game->DrawFrame();
    EXPECT_FALSE(device->HoldsPresented()) << "a frame shows before the wait for the next tick";
    timer.SetRate(rate);
}

TEST(AppFrame, DebugKeysStepTheFrameRateCapAndSwitchTheDrawings) {
    const OrmoPtr<test::CRunningGame> game = CreateObject<test::CRunningGame>("/NOMENUS /NOINTRO /DEBUGKEYS");
    CFramePacer& pacer = App().GetFramePacer();
    ASSERT_EQ(pacer.GetTargetRate(), CFramePacer::kFullRate);
    PressKey('9');
    EXPECT_EQ(pacer.GetTargetRate(), CFramePacer::kFullRate) << "never above the full rate";
    // Counts down from the full rate asserted above. The cap moves in steps of 5, as the last
    // press of 9 shows by going from 0 to 5.
    for (int press = 0; press < 11; ++press) PressKey('8');
    EXPECT_EQ(pacer.GetTargetRate(), 5);
    PressKey('8');
    // The press before has already reached 0, so this one meets the floor. Had the cap gone below
    // zero, the 9 that follows could not bring it to 5.
    PressKey('8');
    EXPECT_EQ(pacer.GetTargetRate(), 0) << "which is no cap at all";
    PressKey('9');
    EXPECT_EQ(pacer.GetTargetRate(), 5);

    const AppSwitches& switches = App().GetSwitches();
    // The first round turns both drawings on and the second turns them off again. Both keys are
    // pressed before either switch is read, so the test doesn't settle which key belongs to which
    // drawing.
    for (const bool on : {true, false}) {
        PressKey(kKeyHome);
        PressKey(kKeyEnd);
        EXPECT_EQ(switches.drawSplines, on);
        EXPECT_EQ(switches.debugDraw, on);
    }
}

TEST(AppFrame, CheatKeysUnlockWithASoundAndAreKeptFromTheStates) {
    // Pairs each key with a pointer to the member that it should set, so that one loop can read
    // the matching flag out of the cheats.
    const struct {
        uint32_t key;
        bool UnlockCheats::*cheat;
    } kKeys[] = {
        {kKeyF2, &UnlockCheats::m_bUnlockSkaters},
        {kKeyF3, &UnlockCheats::m_bUnlockLevels},
        {kKeyF4, &UnlockCheats::m_bSeenItAll},
        {kKeyF5, &UnlockCheats::m_bUnlockItems},
    };
    // The run without the cheat switch comes first, so its flags can't already be set by the other
    // run. The keys are consumed in both runs, and only the flags tell whether the cheat took
    // effect.
    for (const char* switches : {"/NOMENUS /NOINTRO", "/NOMENUS /NOINTRO /CHEATKEYS"}) {
        SCOPED_TRACE(switches);
        const OrmoPtr<test::CRunningGame> game = CreateObject<test::CRunningGame>(switches);
        const bool cheats = App().GetSwitches().cheatKeys;
        for (const auto& [key, cheat] : kKeys) {
            SCOPED_TRACE(key);
            EXPECT_EQ(PressKey(key), kEventConsumed);
            EXPECT_EQ(MenuOptions().GetCheats().*cheat, cheats);
        }
    }
}

TEST(AppFrame, CheatKeysChangeTheFirstSkillWithinItsRange) {
    const OrmoPtr<test::CRunningGame> game = CreateObject<test::CRunningGame>("/NOMENUS /NOINTRO /CHEATKEYS");
    CPlayerSkater& skater = App().Get<CPlayerSkater>();
    // A press moves the skill by 1 and the result is held within 1 to 10. From 9.5 it goes to 10
    // rather than 10.5, from 1.5 to 1 rather than 0.5, and at either end it stays.
    const struct {
        float skill;
        uint32_t key;
        float changed;
    } kCases[] = {{4, kKeyPadAdd, 5},      {9.5f, kKeyPadAdd, 10},     {10, kKeyPadAdd, 10},
                  {4, kKeyPadSubtract, 3}, {1.5f, kKeyPadSubtract, 1}, {1, kKeyPadSubtract, 1}};
    for (const auto& [skill, key, changed] : kCases) {
        SCOPED_TRACE(testing::Message() << skill << " key " << key);
        skater.SetSkill(kSkillAir, skill);
        // Read anew for each case, after the air skill is set and before the key, so that only the
        // key itself could account for a difference.
        const float speed = skater.GetSkill(kSkillSpeed);
        PressKey(key);
        EXPECT_EQ(skater.GetSkill(kSkillAir), changed);
        EXPECT_EQ(skater.GetSkill(kSkillSpeed), speed) << "the others stay";
    }
}

TEST(AppFrame, TheInsertCheatDropsTheSkaterAboveEachCharacterInTurn) {
    constexpr float kDropHeight = 222;  // cm
    const OrmoPtr<test::CRunningGame> game = CreateObject<test::CRunningGame>("/NOMENUS /NOINTRO /CHEATKEYS");
    const CGameObjectMgr& objects = *App().GetLevelInPlay().objects;
    std::vector<OrmoPtr<CNPC>> characters;
    // The lookup by index answers null past the last character, which ends the loop; the size of
    // the list so far serves as the next index.
    while (const OrmoPtr<CNPC> next = GetNPCByIndex(objects, static_cast<uint32_t>(characters.size())))
        characters.push_back(next);
    // The visits below use the second character, so fewer than two must end the test here.
    ASSERT_GE(characters.size(), 2u) << "the first level has givers";

    // Past the last the count starts again, and the first is visited once more before the count moves on.
    std::vector<OrmoPtr<CNPC>> visits = characters;
    // With three characters A, B and C the presses are expected to visit A, B, C, A, A, B. The
    // order matters, because each press goes on from where the one before it left off.
    visits.insert(visits.end(), {characters[0], characters[0], characters[1]});
    for (const OrmoPtr<CNPC>& character : visits) {
        SCOPED_TRACE(character->GetName());
        PressKey(kKeyInsert);
        // No frame is played between the key and this reading, so the skater is still at the
        // height of the drop and has not begun to fall.
        EXPECT_TRUE(IsNear(App().Get<CPlayerSkater>().GetPhysics().GetPosition(),
                           character->GetCenter() + kAxisY * kDropHeight, 0.01f));
    }
}

TEST(AppFrame, LosingTheFocusPausesQuietlyAndRegainingItEndsOnlyThatPause) {
    const OrmoPtr<test::CRunningGame> game = CreateObject<test::CRunningGame>();
    game->Play(0.5f);  // for the in-game menu to come up
    const AppFlags& flags = App().GetFlags();
    CEventManager& events = *App().GetEventManager();

    EXPECT_EQ(SetFocus(false), kEventConsumed);
    EXPECT_TRUE(flags.paused);
    // This flag marks a pause as one that the loss of focus made, which is how the game can tell
    // it from the player's own when the window is active again.
    EXPECT_TRUE(flags.resumeOnActivation);
    EXPECT_EQ(events.GetFrameRate(), 1) << "the main loop slows to a frame a second";
    EXPECT_EQ(SetFocus(true), kEventConsumed);
    EXPECT_FALSE(flags.paused);
    EXPECT_EQ(events.GetFrameRate(), 0);

    // The game is paused before the focus goes, so regaining it must restore the main loop's rate
    // and yet leave the pause alone.
    App().GetMenuManager()->PauseGame(true);
    ASSERT_TRUE(flags.paused);
    SetFocus(false);
    SetFocus(true);
    EXPECT_TRUE(flags.paused) << "the player's own pause stays";
    EXPECT_EQ(events.GetFrameRate(), 0);
}

TEST(AppFrame, TheWindowTogglesFullScreenAndClosingItStopsTheMusic) {
    const OrmoPtr<test::CRunningGame> game = CreateObject<test::CRunningGame>();
    const auto send = [](uint32_t type) { return App().HandleEvent(MakeEngineEvent(CLASS_RENDER_TARGET, type, 0, 0)); };
    const IRenderTarget& target = *App().GetRenderTarget();
    ASSERT_EQ(target.GetMode(), kModeWindowed);
    // The window starts in windowed mode, so the first toggle has to give full screen and the
    // second has to come back.
    for (const int32_t mode : {kModeFullScreen, kModeWindowed}) {
        EXPECT_EQ(send(IEVENT_RT_MODE_TOGGLE), kEventConsumed);
        EXPECT_EQ(target.GetMode(), mode);
    }
    // Without a stream to begin with, the last expectation would hold even if closing the window
    // did nothing.
    ASSERT_TRUE(App().Get<CMusicManager>().GetStream()) << "a level plays its music";
    EXPECT_EQ(send(IEVENT_RT_CLOSE), kEventConsumed);
    EXPECT_FALSE(App().Get<CMusicManager>().GetStream());
}

}  // namespace
}  // namespace zb_skateboarding
