/*
 * Translates device codes into button bits and axis values for each controller slot, and hands out
 * copies of the result. Init fills the table from device identity to slot, OnEvent uses it to pick
 * the state that a button or axis event changes, and OnUpdate copies the states into a payload and
 * posts it. Held buttons and stick positions carry over between updates, while the `pressed` bits
 * last for one snapshot. Receivers get at the states through GetControllerSnapshot.
 */
#include "game/base/framework/input_subsys.h"

#include <algorithm>
#include <span>

#include "engine/core/event/event_manager.h"
#include "engine/input/input_device.h"
#include "game/base/framework/named_events.h"

namespace sbinput {

using namespace ormo;

namespace {

/// Which button an input code drives.
struct Mapping {
    uint32_t code;
    uint32_t button;
};

// Several codes may drive one button, as Control and Enter both drive 2, but a code is listed
// once, because the search stops at its first entry.
constexpr Mapping kKeyboardMap[] = {
    {kKeySpace, 0},          {kKeyBackspace, 1},
    {kKeyControl, 2},        {kKeyEnter, 2},
    {kKeyLeftAlt, 3},        {'W', 6},
    {kKeyEscape, 11},        {kKeyUp, kButtonUp},
    {kKeyDown, kButtonDown}, {kKeyRight, kButtonRight},
    {kKeyLeft, kButtonLeft},
};
constexpr Mapping kMouseMap[] = {{0, 0}, {1, 1}, {kKeySpace, 2}, {'C', 3}, {'V', 4}, {'B', 5}, {'F', 6}, {'G', 7}};

/// The right stick's directions as a pad's codes. Every other code of a pad is its own button.
enum RightStickCode : uint32_t { kStickRight = 28, kStickUp, kStickLeft, kStickDown };
// The stick's codes, 28 to 31, need entries because their buttons differ: 28 becomes button 17.
constexpr Mapping kPadMap[] = {{kStickRight, 17}, {kStickUp, 19}, {kStickLeft, 16}, {kStickDown, 18}};

constexpr float kHatThreshold = 0.8f;
constexpr float kStickThreshold = 0.5f;

/// The bit of the button that a code drives; 0 for none.
uint32_t GetButtonBit(ControllerType type, uint32_t code) {
    std::span<const Mapping> map = kPadMap;
    if (type == kControllerKeyboard) map = kKeyboardMap;
    if (type == kControllerMouse) map = kMouseMap;
    const auto mapping = std::ranges::find(map, code, &Mapping::code);
    if (mapping != map.end()) return 1u << mapping->button;
    // Only pads fall through to the code itself, so that code 5 below kButtonCount gives 1 << 5 =
    // 32. An unlisted key gives 0, which changes nothing when it is pressed or released.
    return type < kControllerKeyboard && code < kButtonCount ? 1u << code : 0;
}

// `pressed` is only added to here, so a button that goes down and up again between two updates
// still shows there, though `buttons` has lost it.
void PressCode(CControllerState& controller, uint32_t code) {
    const uint32_t bit = GetButtonBit(controller.type, code);
    controller.buttons |= bit;
    controller.pressed |= bit;
}

void ReleaseCode(CControllerState& controller, uint32_t code) {
    controller.buttons &= ~GetButtonBit(controller.type, code);
}

/// A stick reports every small move, so a direction is pressed only when it wasn't held.
void SetHeld(CControllerState& controller, uint32_t code, bool held) {
    if (!held) {
        ReleaseCode(controller, code);
    } else if (!(controller.buttons & GetButtonBit(controller.type, code))) {
        PressCode(controller, code);
    }
}

// Values from -0.8 to 0.8 count as centred and release both directions, whichever was held.
void MoveHat(CControllerState& controller, float value, uint32_t positiveCode, uint32_t negativeCode) {
    if (value > kHatThreshold) {
        PressCode(controller, positiveCode);
    } else if (value < -kHatThreshold) {
        PressCode(controller, negativeCode);
    } else {
        ReleaseCode(controller, positiveCode);
        ReleaseCode(controller, negativeCode);
    }
}

void MoveAxis(CControllerState& controller, const Event& event) {
    const bool isX = event.eventType == IEVENT_AXIS_POS_X;
    // Mouse movement shares the left stick's axes, in the mouse's own state.
    if (event.eventClass == CLASS_MOUSE || event.elementID == kPadLeftStick) {
        controller.axes[isX ? kLeftStickX : kLeftStickY] = event.value;
    } else if (event.elementID == kPadRightStick) {
        controller.axes[isX ? kRightStickX : kRightStickY] = event.value;
        // A value of 0.6 and then 0.7 presses the direction once; 0.4 releases it. Positive Y
        // means down here, whereas for the hat below it means up.
        SetHeld(controller, isX ? kStickRight : kStickDown, event.value > kStickThreshold);
        SetHeld(controller, isX ? kStickLeft : kStickUp, event.value < -kStickThreshold);
    } else {
        MoveHat(controller, event.value, isX ? kButtonRight : kButtonUp, isX ? kButtonLeft : kButtonDown);
    }
}

}  // namespace

uint32_t GetKeyButtonBit(uint32_t key) {
    return GetButtonBit(kControllerKeyboard, key);
}

// The result points into the event's payload, so it is good only while that payload is held. Null
// for another kind of event or payload.
const CControllerEventPayload* GetControllerSnapshot(const Event& event) {
    if (!event.Is(sbcore::kClassFrameworkEvent, sbcore::kEventInputUpdate.GetValue())) return nullptr;
    const auto* container = dynamic_cast<const sbcore::CSBEventPayloadContainer*>(event.object1.Get());
    return container ? container->Get<CControllerEventPayload>() : nullptr;
}

void CInputSubsys::Init() {
    m_subscription.Subscribe({CLASS_MOUSE, CLASS_KEYBOARD, CLASS_GAMEPAD}, this, &CInputSubsys::OnEvent,
                             kHighestReceiverPriority);
    // The pad's number serves both as its slot and as its index among the gamepads.
    for (uint32_t pad = kControllerPad0; pad < kControllerKeyboard; ++pad) BindDevice(pad, CLASS_GAMEPAD, pad);
    BindDevice(kControllerKeyboard, CLASS_KEYBOARD, 0);
    BindDevice(kControllerMouse, CLASS_MOUSE, 0);
}

void CInputSubsys::Shutdown() {
    m_subscription.Cancel();
    // Without its entry here a device's events are ignored, until Init binds it again.
    m_slotOfDevice.Clear();
    m_controllers = {};
}

int32_t CInputSubsys::OnEvent(const Event& event) {
    const uint32_t* slot = m_slotOfDevice.Find(event.deviceID);
    if (!slot) return kEventPassed;
    CControllerState& controller = m_controllers[*slot];
    switch (event.eventType) {
        case IEVENT_BUTTON_DOWN: PressCode(controller, event.elementID); break;
        case IEVENT_BUTTON_UP: ReleaseCode(controller, event.elementID); break;
        case IEVENT_AXIS_POS_X:
        case IEVENT_AXIS_POS_Y:
            if (event.eventClass != CLASS_KEYBOARD) MoveAxis(controller, event);
            break;
        default: break;
    }
    return kEventPassed;
}

void CInputSubsys::OnUpdate(float /*seconds*/) {
    // A count above 1 means that a queued event or a receiver still holds the last snapshot.
    // Writing into it would change what they read, so a new one is made.
    if (!m_snapshot || m_snapshot->GetRefCount() > 1) {
        m_snapshot = CreateObject<sbcore::CSBEventPayloadContainer>(std::make_unique<CControllerEventPayload>());
    }
    m_snapshot->Get<CControllerEventPayload>()->controllers = m_controllers;
    GetSystemPtr<CEventManager>()->PostEvent({.eventClass = sbcore::kClassFrameworkEvent,
                                              .eventType = sbcore::kEventInputUpdate.GetValue(),
                                              .value = 1,
                                              .object1 = m_snapshot});
    // Cleared only after the copy, so that the snapshot keeps these presses and the next one
    // doesn't repeat them.
    for (CControllerState& controller : m_controllers) controller.pressed = 0;
}

void CInputSubsys::BindDevice(uint32_t slot, uint32_t eventClass, uint32_t index) {
    const OrmoPtr<IEventSource> device = GetSystemPtr<CEventManager>()->FindEventSource(eventClass, index);
    // The slot of an absent device keeps its default state and still travels in the snapshots.
    if (!device) return;
    device->SetEnabled(true);
    // Slots and types share their numbers. GetButtonBit chooses its map by this type, so a bound
    // device needs it.
    m_controllers[slot].type = static_cast<ControllerType>(slot);
    m_slotOfDevice[device->GetIdentity()] = slot;
}

}  // namespace sbinput
