/// The mouse, the keyboard and the game pads as event sources. The render target makes them, disabled; find them among
/// the event manager's sources by their event class. Each event's device id is its device's identity.
///
/// | device   | type                           | element                               | value                |
/// |----------|--------------------------------|---------------------------------------|----------------------|
/// | mouse    | IEVENT_AXIS_POS_X, _Y          | 0                                     | pixels               |
/// | mouse    | IEVENT_AXIS_DELTA_X            | kMouseWheelElement                    | notches              |
/// | mouse    | IEVENT_BUTTON_DOWN, _UP        | a MouseButton                         | 1, 0                 |
/// | keyboard | IEVENT_BUTTON_DOWN, _UP        | a Key                                 | 1, 0                 |
/// | keyboard | IEVENT_BUTTON_PRESS            | a character, or a Key that prints none| 0                    |
/// | pad      | IEVENT_AXIS_POS_X, _Y          | kPadLeftStick, kPadRightStick         | -1 (left, up) to 1   |
/// | pad      | IEVENT_AXIS_POS_X, _Y          | PadHatElement(n)                      | -1 (left, down), 0, 1|
/// | pad      | IEVENT_BUTTON_DOWN, _UP        | 0 to 31                               | 1, 0                 |
#pragma once

#include <cstdint>

#include "engine/core/event/event.h"
#include "platform/window/window_event.h"

namespace ormo {

using platform::Key;
using platform::MouseButton;
using enum platform::Key;
using enum platform::MouseButton;

constexpr uint32_t kMouseWheelElement = 1;
constexpr uint32_t kPadLeftStick = 0;
constexpr uint32_t kPadRightStick = 1;
constexpr uint32_t PadHatElement(uint32_t hat) {
    return 2 + 4 * hat;
}

// The mouse and the keyboard take a word of flags through `IEventSource::SetDeviceID`.
constexpr uint32_t kMouseConfineCursor = 4;
constexpr uint32_t kKeyboardKeyEvents = 1;  ///< On at first.
constexpr uint32_t kKeyboardCharacterEvents = 2;

class IInputDeviceEventSource : public virtual IEventSource {};

class IMouseInputDevice : public virtual IInputDeviceEventSource {
public:
    /// In the picture's pixels. Does nothing unless the window is in front.
    virtual void SetCursorPosition(int32_t x, int32_t y) = 0;
    virtual platform::Point GetCursorPosition() const = 0;
};

}  // namespace ormo
