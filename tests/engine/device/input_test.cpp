/*
 * Checks how keyboard, mouse and game pad turn window messages or polled state into input events.
 * The fixture registers a probe for the three event classes. A device gathers its events, Poll
 * passes them to the event manager, and the manager's Tick delivers them to the probe, so both
 * calls are needed before anything can be compared. Each Poll by the fixture empties the probe,
 * which makes every expected list stand for that round alone. Devices report nothing until
 * enabled, and polling one needs it to be attached.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include <functional>

#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "platform/window/window.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/platform/broken_contract.h"

namespace ormo {
namespace {

using platform::KeyChanged;
using Seen = std::vector<std::tuple<uint32_t, uint32_t, float>>;  // type, element, value

constexpr uint32_t kDown = IEVENT_BUTTON_DOWN, kUp = IEVENT_BUTTON_UP, kPress = IEVENT_BUTTON_PRESS;
constexpr uint32_t kX = IEVENT_AXIS_POS_X, kY = IEVENT_AXIS_POS_Y;

class InputDevice : public testing::Test {
protected:
    InputDevice() {
        m_events->RegisterReceiver({CLASS_MOUSE, CLASS_KEYBOARD, CLASS_GAMEPAD}, m_probe);
        m_keyboard->SetEnabled(true);
    }

    Seen Poll(IEventSource& device) {
        // The device returns how many events it sent, and the check at the end holds it to the
        // number that arrived.
        const uint32_t count = device.Poll();
        m_events->Tick();
        Seen seen;
        // The exchange leaves the probe empty, so no event is counted in two rounds.
        for (const Event& event : std::exchange(m_probe->events, {})) {
            EXPECT_EQ(event.eventClass, device.GetEventClass());
            EXPECT_EQ(event.deviceID, device.GetIdentity());
            seen.emplace_back(event.eventType, event.elementID, event.value);
        }
        EXPECT_EQ(count, seen.size());
        return seen;
    }

    template <class Device>
    Seen Feed(Device& device, const std::vector<platform::WindowEvent>& messages) {
        for (const platform::WindowEvent& message : messages) device.HandleMessage(message);
        return Poll(device);
    }

    Seen Type(const std::vector<platform::WindowEvent>& messages) { return Feed(*m_keyboard, messages); }

    // Members are built in this order, and the keyboard needs the manager to exist first.
    const OrmoPtr<IEventManager> m_events = GetSystemPtr<CEventManager>();
    const OrmoPtr<test::CEventProbe> m_probe = CreateObject<test::CEventProbe>();
    const OrmoPtr<CInputDevKeyboard> m_keyboard = CreateKeyboardDevice(m_events);
};

TEST_F(InputDevice, KeysGoDownOnceAndModifiersNameTheirSideFirst) {
    // The typed character and the repeat flagged by the third value are both ignored, because the
    // keyboard is reporting keys and not text.
    EXPECT_EQ(Type({KeyChanged{Key('A'), true}, platform::CharacterTyped{'a'}, KeyChanged{Key('A'), true, true},
                    KeyChanged{Key('A'), false}}),
              (Seen{{kDown, 65, 1}, {kUp, 65, 0}}));
    // Each side sends its own code and then the shared 273. Letting go of the right side sends 273
    // up as well, although the left was never released.
    EXPECT_EQ(
        Type({KeyChanged{kKeyLeftShift, true}, KeyChanged{kKeyRightShift, true}, KeyChanged{kKeyRightShift, false}}),
        (Seen{{kDown, 302, 1}, {kDown, 273, 1}, {kDown, 303, 1}, {kDown, 273, 1}, {kUp, 303, 0}, {kUp, 273, 0}}));
    EXPECT_EQ(Type({KeyChanged{kKeyRightAlt, false}}), (Seen{{kUp, 275, 0}})) << "its side was never down";
    // For F4 only the release is reported, and a key without a code gives nothing.
    EXPECT_EQ(Type({KeyChanged{kKeyF4, true}, KeyChanged{kKeyF4, false}, KeyChanged{kKeyNone, true}}),
              (Seen{{kUp, 260, 0}}));
}

// This device ID switches the keyboard from keys to text. The press of A is left to the character
// that follows, 0xC3 is dropped, and backspace, which counts as an editing key, reports its press
// and its repeat but not its release.
TEST_F(InputDevice, TextEntryGetsCharactersAndRepeatedEditingKeys) {
    m_keyboard->SetDeviceID(kKeyboardCharacterEvents);
    EXPECT_EQ(Type({KeyChanged{Key('A'), true}, platform::CharacterTyped{'a'}, platform::CharacterTyped{0xC3},
                    KeyChanged{kKeyBackspace, true}, KeyChanged{kKeyBackspace, true, true},
                    KeyChanged{kKeyBackspace, false}}),
              (Seen{{kPress, 'a', 0}, {kPress, 269, 0}, {kPress, 269, 0}}));
}

TEST_F(InputDevice, LiveInputIsDroppedWhenTheBufferIsFullOrTheDeviceIsOffOrInPlayback) {
    // None of the 65 presses is flagged as a repeat, so each asks for a place in the buffer. It
    // holds 64, and the last one is lost.
    const std::vector<platform::WindowEvent> flood(65, KeyChanged{kKeySpace, true});
    EXPECT_EQ(Type(flood).size(), 64u);
    m_keyboard->SetEnabled(false);
    EXPECT_EQ(Type(flood), Seen());

    m_keyboard->SetEnabled(true);
    // Playback needs a recording, so a short one is made and closed by going back to normal mode
    // first.
    ASSERT_TRUE(m_events->SetMode(kEventModeRecord, "run.edp"));
    m_events->Tick();
    ASSERT_TRUE(m_events->SetMode(kEventModeNormal));
    ASSERT_TRUE(m_events->SetMode(kEventModePlayback, "run.edp"));
    m_keyboard->HandleMessage(flood[0]);
    ASSERT_TRUE(m_events->SetMode(kEventModeNormal));
    // The press made during playback was dropped and not put off, so it does not turn up once
    // normal mode is back.
    EXPECT_EQ(Poll(*m_keyboard), Seen());
}

TEST_F(InputDevice, MouseReportsOnlyWhatChanged) {
    std::string error;
    const auto window = platform::CWindow::Create("test", "test", {64, 64}, error);
    const auto mouse = CreateMouseDevice(m_events, window.get());
    ASSERT_TRUE(mouse) << error;
    // The mouse claims its own kind of message even while disabled, but does not remember the
    // place: the same point is reported as new on both axes after enabling.
    EXPECT_TRUE(mouse->HandleMessage(platform::MouseMoved{{9, 9}}));
    EXPECT_FALSE(mouse->HandleMessage(KeyChanged{kKeySpace, true}));
    mouse->SetEnabled(true);
    // The repeated point gives nothing, and the step from 9 to -3 reports x alone. Positions may
    // be negative.
    EXPECT_EQ(Feed(*mouse, {platform::MouseMoved{{9, 9}}, platform::MouseMoved{{9, 9}}, platform::MouseMoved{{-3, 9}},
                            platform::WheelTurned{-2}, platform::MouseButtonChanged{kMouseMiddle, true}}),
              (Seen{{kX, 0, 9}, {kY, 0, 9}, {kX, 0, -3}, {IEVENT_AXIS_DELTA_X, 1, -2}, {kDown, 2, 1}}));
    // A press comes with its place, where the pointer is first brought if no move told of it.
    EXPECT_EQ(Feed(*mouse, {platform::MouseButtonChanged{kMouseLeft, true, platform::Point{20, 9}},
                            platform::MouseButtonChanged{kMouseLeft, false, platform::Point{20, 9}}}),
              (Seen{{kX, 0, 20}, {kDown, 0, 1}, {kUp, 0, 0}}));
}

TEST_F(InputDevice, VirtualPadReportsSticksHatsAndButtons) {
    // Keeps the joystick part of SDL running for the whole test, so it is declared before anything
    // that uses it.
    const platform::CSubsystem pads(platform::CSubsystem::kGamepads);
    // The virtual pad has 6 axes, 40 buttons and 2 hats, which is more buttons than the device
    // reports.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 40, 2);
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_TRUE(joystick);
    const auto pad = CreateGamepadDevices(m_events).at(index);
    SDL_JoystickSetVirtualButton(joystick, 0, SDL_PRESSED);
    EXPECT_EQ(Poll(*pad), Seen());
    pad->SetEnabled(true);
    // Button 0 was held before enabling, and its state at that moment is the starting point, so no
    // press is reported.
    EXPECT_EQ(Poll(*pad), Seen());

    SDL_JoystickSetVirtualAxis(joystick, 1, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(joystick, 2, SDL_JOYSTICK_AXIS_MAX / 2);
    SDL_JoystickSetVirtualAxis(joystick, 4, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualButton(joystick, 31, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, 32, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(joystick, 1, SDL_HAT_RIGHTUP);
    // Half of 32767 is 16383, or 0.49998, so the exact 0.5 takes rounding. Button 31 is reported
    // but 32 is not, and axis 4 sends nothing. The second hat appears as element 6, its diagonal
    // split into one event for each axis.
    EXPECT_EQ(Poll(*pad), (Seen{{kY, 0, -1}, {kX, 1, 0.5f}, {kDown, 31, 1}, {kX, 6, 1}, {kY, 6, 1}}));

    // This is 294 of 32767, about 0.009, which counts as rest. The event comes because the axis
    // was at -1 before.
    SDL_JoystickSetVirtualAxis(joystick, 1, SDL_JOYSTICK_AXIS_MAX * 9 / 1000);
    EXPECT_EQ(Poll(*pad), (Seen{{kY, 0, 0}}));

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    // Other events may come along with this one, since the stick and the hat were not centred
    // either, so only the button is looked for.
    EXPECT_THAT(Poll(*pad), testing::Contains(std::tuple(kUp, 31u, 0.0f))) << "pulling the plug lets go of everything";
}

TEST(InputDeviceContract, ADeviceIsPolledOrEnabledOnlyOnceAttached) {
    // Made directly and not by the functions that attach a device, so both stay unattached.
    const auto keyboard = CreateObject<CInputDevKeyboard>();
    const auto pad = CreateObject<CInputDevGamepad>();
    pad->SetEnabled(false);  // harmless, and so allowed
    // The uses are wrapped in functions so that each one runs inside the check that expects it to
    // break the contract.
    const struct {
        const char* what;
        std::function<void()> use;
        const char* text;
    } kUses[] = {
        {"a keyboard polled", [&] { keyboard->Poll(); }, "Keyboard is not attached"},
        {"a game pad polled", [&] { pad->Poll(); }, "the game pad is not attached"},
        {"a game pad enabled", [&] { pad->SetEnabled(true); }, "the game pad is not attached"},
    };
    for (const auto& use : kUses) {
        SCOPED_TRACE(use.what);
        EXPECT_BROKEN_CONTRACT(use.use(), use.text);
    }
}

}  // namespace
}  // namespace ormo
