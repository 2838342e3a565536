/// A game controller, read at each poll.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/device_base.h"
#include "platform/window/gamepad.h"

namespace ormo {

class CInputDevGamepad : public CInputDevice {
public:
    static constexpr int kHatCount = 4;
    static constexpr int kButtonCount = 32;

    CInputDevGamepad() : CInputDevice(CLASS_GAMEPAD) {}

    [[nodiscard]] bool Attach(IEventManager* eventManager, std::unique_ptr<platform::CGamepad> pad);

    std::string_view GetName() const override { return m_strName; }
    /// What the controller did while the device was disabled is not reported.
    void SetEnabled(bool enabled) override;
    void SetDeviceID(uint32_t) override {}
    uint32_t GetDeviceID() const override { return 0; }
    uint32_t Poll() override;

private:
    // Each answers the number of events that it posted.
    uint32_t PostChange(const platform::StickMoved& stick) const;
    uint32_t PostChange(const platform::HatMoved& hat) const;
    uint32_t PostChange(const platform::PadButtonChanged& button) const;

    std::unique_ptr<platform::CGamepad> m_pad;
    std::string m_strName;
};

/// From thousandths of a stick's full travel to -1 to 1; less than a hundredth counts as rest.
float ScaleAxisValue(int32_t thousandths);

/// One device for each controller that is attached now.
std::vector<OrmoPtr<CInputDevGamepad>> CreateGamepadDevices(IEventManager* eventManager);

}  // namespace ormo
