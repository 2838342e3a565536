/// The keyboard, as the window reports it. Shift, control and alt each give the code of their side and then the code
/// for either side. F4 gives no key-down, because the window system has a use for it.
#pragma once

#include <bitset>

#include "engine/input/device_base.h"

namespace ormo {

class CInputDevKeyboard : public CBufferedInputDevice {
public:
    CInputDevKeyboard() : CBufferedInputDevice(CLASS_KEYBOARD, kKeyboardKeyEvents) {}

    [[nodiscard]] bool Attach(IEventManager* eventManager) { return AttachTo(eventManager); }
    /// True when the message was one that the device's flags ask for.
    bool HandleMessage(const platform::WindowEvent& message);

    std::string_view GetName() const override { return "Keyboard"; }

private:
    bool OnKeyDown(Key key, bool repeat);
    bool OnKeyUp(Key key);
    [[nodiscard]] bool PostCharacter(uint32_t code);
    void PostKey(Key key, bool down);

    std::bitset<kKeyCount - kKeyLeftShift> m_sidesHeld;
};

/// Null without an event manager.
OrmoPtr<CInputDevKeyboard> CreateKeyboardDevice(IEventManager* eventManager);

}  // namespace ormo
