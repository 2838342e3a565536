#include "engine/input/mouse.h"

#include "platform/window/window.h"

namespace ormo {

bool CInputDevMouse::Attach(IEventManager* eventManager, platform::CWindow* window) {
    if (!window || !AttachTo(eventManager)) return false;
    m_pWindow = window;
    m_bInFront = window->IsFocused();
    return true;
}

bool CInputDevMouse::HandleMessage(const platform::WindowEvent& message) {
    if (const auto* moved = std::get_if<platform::MouseMoved>(&message)) {
        PostMove(moved->position);
    } else if (const auto* changed = std::get_if<platform::MouseButtonChanged>(&message)) {
        // A click acts where it lands, so the pointer is brought there first.
        if (changed->position) PostMove(*changed->position);
        QueueEvent(MakeButtonEvent(changed->button, changed->down));
    } else if (const auto* wheel = std::get_if<platform::WheelTurned>(&message)) {
        QueueEvent(MakeEvent(IEVENT_AXIS_DELTA_X, kMouseWheelElement, float(wheel->notches)));
    } else {
        return false;
    }
    return true;
}

void CInputDevMouse::PostMove(platform::Point position) {
    if (!IsEnabled()) return;
    if (position.x != m_last.x) QueueEvent(MakeEvent(IEVENT_AXIS_POS_X, 0, float(position.x)));
    if (position.y != m_last.y) QueueEvent(MakeEvent(IEVENT_AXIS_POS_Y, 0, float(position.y)));
    m_last = position;
}

void CInputDevMouse::SetForeground(bool inFront) {
    m_bInFront = inFront;
    ApplyClip();
}

void CInputDevMouse::SetDeviceID(uint32_t flags) {
    CBufferedInputDevice::SetDeviceID(flags);
    ApplyClip();
}

void CInputDevMouse::ApplyClip() {
    if (m_pWindow) m_pWindow->ConfineCursor(m_bInFront && HasFlag(kMouseConfineCursor));
}

void CInputDevMouse::SetCursorPosition(int32_t x, int32_t y) {
    if (m_pWindow && m_bInFront) m_pWindow->SetCursorPosition({x, y});
}

platform::Point CInputDevMouse::GetCursorPosition() const {
    return m_pWindow ? m_pWindow->GetCursorPosition() : m_last;
}

OrmoPtr<CInputDevMouse> CreateMouseDevice(IEventManager* eventManager, platform::CWindow* window) {
    const auto mouse = CreateObject<CInputDevMouse>();
    return mouse && mouse->Attach(eventManager, window) ? mouse : nullptr;
}

}  // namespace ormo
