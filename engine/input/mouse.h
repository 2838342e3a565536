/// The mouse, as the window reports it.
#pragma once

#include "engine/input/device_base.h"

namespace platform {
class CWindow;
}

namespace ormo {

class CInputDevMouse : public CBufferedInputDevice, public virtual IMouseInputDevice {
public:
    CInputDevMouse() : CBufferedInputDevice(CLASS_MOUSE, 0) {}

    /// The window is borrowed until `Detach`.
    [[nodiscard]] bool Attach(IEventManager* eventManager, platform::CWindow* window);
    void Detach() { m_pWindow = nullptr; }

    /// True for the messages of a mouse, also while the device is disabled.
    bool HandleMessage(const platform::WindowEvent& message);
    void SetForeground(bool inFront);

    std::string_view GetName() const override { return "Mouse"; }
    void SetDeviceID(uint32_t flags) override;
    void SetCursorPosition(int32_t x, int32_t y) override;
    platform::Point GetCursorPosition() const override;

private:
    void PostMove(platform::Point position);
    void ApplyClip();

    platform::CWindow* m_pWindow = nullptr;
    bool m_bInFront = false;
    platform::Point m_last;
};

/// Null when an argument is.
OrmoPtr<CInputDevMouse> CreateMouseDevice(IEventManager* eventManager, platform::CWindow* window);

}  // namespace ormo
