/*
 * Tests the menu framework in four parts: update and notification order, event numbering, the
 * stopwatch, and controller snapshots. The order test lets small logging classes append to one
 * shared string, so a single comparison shows the whole sequence of calls. The snapshot test sends
 * fake device events through the event manager and reads what a probe receives.
 */
#include <gtest/gtest.h>

#include "engine/input/input_device.h"
#include "game/base/framework/app_base.h"
#include "game/base/framework/input_subsys.h"
#include "game/base/framework/named_events.h"
#include "game/base/framework/pc_time.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/platform/manual_clock.h"

namespace sbcore {
namespace {

using namespace ormo;
using namespace sbinput;

// Supplies the least that the abstract app base asks for; the tests add their own subsystems.
class CTestApp : public CAppBase {
    ScreenSize GetScreenSize() const override { return {}; }
    float GetFrameRate() const override { return 60; }
    std::string_view GetArtPath() const override { return {}; }
    void CreateSubsystems() override {}
};

struct LoggingSubsystem : CSubsystem {
    LoggingSubsystem(std::string& log, char name) : log(log), name(name) {}
    void OnUpdate(float) override { log += name; }
    // Writes both states as one number, the old one in the tens: a move from 1 to 2 gives 12, from
    // 2 to none gives 20, and from none to 1 just 1.
    void OnAppStateChanged(uint32_t to, uint32_t from) override { log += name + std::to_string(from * 10 + to); }
    std::string& log;
    char name;
};

struct LoggingComponent : CComponent {
    explicit LoggingComponent(std::string& log) : log(log) {}
    void Update(float) override { log += 'c'; }
    void Render() override {}
    std::string& log;
};

/// Answers the time step as its event code.
struct LoggingState : CState {
    explicit LoggingState(std::string* log) : log(*log) {}
    void Enter() override { log += '('; }
    // The test picks the event through the time step: app->Update(7) makes the state answer 7, for
    // which a transition is registered. Small whole numbers survive the conversion exactly.
    uint32_t Update(float seconds) override { return static_cast<uint32_t>(seconds); }
    void Exit() override { log += ')'; }
    std::string& log;
};

TEST(MenuFramework, UpdatesTheLastAddedFirstAndNotifiesTheFirstAddedFirst) {
    std::string log;
    LoggingSubsystem a(log, 'A'), b(log, 'B');
    LoggingComponent component(log);
    const auto app = CreateObject<CTestApp>();
    for (CSubsystem* subsystem : std::initializer_list<CSubsystem*>{app.Get(), &a, &b}) app->AddSubsystem(*subsystem);
    a.AddComponent(component);
    // The second add must have no effect: the log shows a single c in each pass.
    a.AddComponent(component);
    CStateMachine& machine = app->GetStateMachine();
    machine.RegisterState<LoggingState>(1, &log);
    machine.RegisterState<LoggingState>(2, &log);
    machine.AddTransition(1, 7, 2);
    // State 9 is never registered, so this transition leads nowhere and the Update(8) below must
    // leave state 1 running.
    machine.AddTransition(1, 8, 9);

    machine.ChangeState(1);
    EXPECT_EQ(std::exchange(log, {}), "(A1B1");
    app->Update(6);
    app->Update(8);
    // Two passes of BcA: B was added last and goes first, and the component of A runs before A
    // itself. No bracket appears, so neither 6 nor 8 left the state.
    EXPECT_EQ(std::exchange(log, {}), "BcABcA");
    app->Update(7);
    // The move comes first, as exit, entry and then the notices from A to B, and only then the
    // update pass of the same call.
    EXPECT_EQ(std::exchange(log, {}), ")(A12B12BcA");
    machine.ChangeState(9);
    // Unlike the transition to 9, a direct change to an unknown state does leave the old one and
    // ends with no state at all.
    EXPECT_EQ(log, ")A20B20");
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
}

// The values depend on the order in which the kinds are defined, so a kind inserted among the
// first seven shifts a number here and fails the test.
TEST(MenuFramework, EventKindsAreNumberedInTheirOrder) {
    EXPECT_EQ(kEventInputUpdate.GetValue(), 1u);
    EXPECT_EQ(zb_skateboarding::kEventSetFrontEndCamera.GetValue(), 7u);
    EXPECT_EQ(CNamedEnum::Find("Menu Button Click")->GetValue(), 4u);
}

TEST(MenuFramework, AStopwatchMeasuresLongSpans) {
    // Has to exist before the stopwatch starts, so that start and stop are read from the same
    // clock and the test need not really wait.
    test::CManualClock clock;
    CSBStopwatch stopwatch;
    stopwatch.Start();
    platform::Sleep(10'000);
    EXPECT_FLOAT_EQ(stopwatch.Stop(), 10'000);
    EXPECT_FALSE(stopwatch.IsRunning());
}

TEST(MenuFramework, EachSnapshotHoldsWhatWasPressedSinceTheLast) {
    const auto keyboard = CreateObject<test::CFakeDevice>(CLASS_KEYBOARD);
    const auto pad = CreateObject<test::CFakeDevice>(CLASS_GAMEPAD);
    const auto input = CreateObject<CInputSubsys>();
    const auto probe = CreateObject<test::CEventProbe>();
    CEventSubscription subscription;
    subscription.Subscribe({kClassFrameworkEvent}, probe.Get());
    input->Init();
    const auto events = GetSystemPtr<CEventManager>();
    // Dispatches at once, so each input is handled before the next is sent. The identity tells
    // apart two devices of the same class.
    const auto send = [&](IEventSource* device, uint32_t type, uint32_t element, float value = 1) {
        events->PostEvent({device->GetEventClass(), type, value, device->GetIdentity(), element});
        events->DispatchEvents();
    };

    for (const uint32_t key : {uint32_t{kKeyEnter}, uint32_t{'B'}, 99'999u}) send(keyboard, IEVENT_BUTTON_DOWN, key);
    send(keyboard, IEVENT_BUTTON_UP, kKeyEnter);
    // This keyboard appears only after Init, and its key must leave no bit in the snapshot.
    send(CreateObject<test::CFakeDevice>(CLASS_KEYBOARD), IEVENT_BUTTON_DOWN, kKeySpace);
    send(pad, IEVENT_AXIS_POS_X, kPadRightStick, 0.9f);
    send(pad, IEVENT_AXIS_POS_Y, PadHatElement(0), 1);
    input->Update(0);
    // The stick was already past its threshold, so moving on to 1 changes the axis but is not a
    // new press.
    send(pad, IEVENT_AXIS_POS_X, kPadRightStick, 1);
    send(pad, IEVENT_AXIS_POS_Y, PadHatElement(0), 0);
    input->Update(0);
    // No send follows the last Update, so its snapshot needs this dispatch to reach the probe.
    events->DispatchEvents();

    ASSERT_EQ(probe->events.size(), 2u);
    const auto& first = GetControllerSnapshot(probe->events[0])->controllers;
    const auto& second = GetControllerSnapshot(probe->events[1])->controllers;
    // The bit belongs to Enter, which went down and up between snapshots: it counts as pressed but
    // is no longer held. B was never released, so a bit of its own would show in buttons.
    EXPECT_EQ(first[kControllerKeyboard].pressed, 1u << 2);
    EXPECT_EQ(first[kControllerKeyboard].buttons, 0u);
    EXPECT_EQ(first[kControllerPad0].pressed, 1u << 17 | 1u << kButtonUp);
    EXPECT_EQ(first[kControllerMouse].type, kControllerNone);
    EXPECT_EQ(second[kControllerKeyboard].pressed | second[kControllerPad0].pressed, 0u);
    EXPECT_EQ(second[kControllerPad0].buttons, 1u << 17);
    EXPECT_EQ(second[kControllerPad0].axes[kRightStickX], 1);
}

}  // namespace
}  // namespace sbcore
