#include "engine/input/gamepad.h"

#include <cmath>

#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr float kAxisRange = 1000;
constexpr int32_t kSmallestMovement = 10;  // thousandths

}  // namespace

float ScaleAxisValue(int32_t thousandths) {
    return std::abs(thousandths) < kSmallestMovement ? 0 : float(thousandths) / kAxisRange;
}

bool CInputDevGamepad::Attach(IEventManager* eventManager, std::unique_ptr<platform::CGamepad> pad) {
    if (!pad || !AttachTo(eventManager)) return false;
    m_strName = pad->GetName();
    m_pad = std::move(pad);
    return true;
}

void CInputDevGamepad::SetEnabled(bool enabled) {
    ORMO_CHECK_MSG(!enabled || (m_pad && IsAttached()), "the game pad is not attached");
    if (enabled && !IsEnabled()) m_pad->Read();
    CInputDevice::SetEnabled(enabled);
}

uint32_t CInputDevGamepad::Poll() {
    ORMO_CHECK_MSG(m_pad && IsAttached(), "the game pad is not attached");
    if (!IsEnabled() || IsPlayingBack()) return 0;
    uint32_t count = 0;
    for (const platform::PadEvent& event : m_pad->Read()) {
        count += std::visit([this](const auto& change) { return PostChange(change); }, event);
    }
    return count;
}

uint32_t CInputDevGamepad::PostChange(const platform::StickMoved& stick) const {
    const float value = ScaleAxisValue(int32_t(std::lround(stick.value * kAxisRange)));
    Post(MakeEvent(stick.vertical ? IEVENT_AXIS_POS_Y : IEVENT_AXIS_POS_X, stick.stick, value));
    return 1;
}

uint32_t CInputDevGamepad::PostChange(const platform::HatMoved& hat) const {
    if (hat.hat >= kHatCount) return 0;
    Post(MakeEvent(IEVENT_AXIS_POS_X, PadHatElement(hat.hat), float(hat.x)));
    Post(MakeEvent(IEVENT_AXIS_POS_Y, PadHatElement(hat.hat), float(hat.y)));
    return 2;
}

uint32_t CInputDevGamepad::PostChange(const platform::PadButtonChanged& button) const {
    if (button.button >= kButtonCount) return 0;
    Post(MakeButtonEvent(button.button, button.down));
    return 1;
}

std::vector<OrmoPtr<CInputDevGamepad>> CreateGamepadDevices(IEventManager* eventManager) {
    std::vector<OrmoPtr<CInputDevGamepad>> devices;
    for (std::unique_ptr<platform::CGamepad>& pad : platform::CGamepad::OpenAll()) {
        auto device = CreateObject<CInputDevGamepad>();
        if (device && device->Attach(eventManager, std::move(pad))) devices.push_back(std::move(device));
    }
    return devices;
}

}  // namespace ormo
