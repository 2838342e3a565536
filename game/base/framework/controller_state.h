/// What the menus see of the input devices: six controllers with the same buttons, as one snapshot for each update.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/event/event.h"
#include "game/base/framework/event_payload.h"

namespace sbinput {

/// A bound slot's type is its index; the first four are the game pads.
enum ControllerType : uint32_t { kControllerPad0, kControllerKeyboard = 4, kControllerMouse, kControllerNone = 7 };
constexpr uint32_t kControllerCount = 6;

/// The buttons that mean the same on every controller.
enum ControllerButton : uint32_t { kButtonUp = 12, kButtonDown, kButtonRight, kButtonLeft };
constexpr uint32_t kButtonCount = 32;

/// The first two are also the mouse's position.
enum ControllerAxis : uint32_t { kLeftStickX, kLeftStickY, kRightStickX, kRightStickY };

struct CControllerState {
    ControllerType type = kControllerNone;
    uint32_t buttons = 0;  ///< Bit n: button n is held.
    uint32_t pressed = 0;  ///< Bit n: button n went down since the previous snapshot.
    std::array<float, 6> axes{};

    /// Whether it went down since the previous snapshot.
    [[nodiscard]] bool IsButtonDown(uint32_t button) const { return button < kButtonCount && (pressed >> button & 1); }
    [[nodiscard]] bool IsButtonHeld(uint32_t button) const { return button < kButtonCount && (buttons >> button & 1); }
};

struct CControllerEventPayload : sbcore::CSBEventPayloadBase {
    std::array<CControllerState, kControllerCount> controllers;
};

/// The bit of the keyboard's button that a key drives; 0 for none.
uint32_t GetKeyButtonBit(uint32_t key);

/// Null unless the event is an input update. Valid while the event lives.
const CControllerEventPayload* GetControllerSnapshot(const ormo::Event& event);

}  // namespace sbinput
