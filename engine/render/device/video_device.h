/// A display, as the graphics system found it.
#pragma once

#include "engine/render/device/igraphics_system.h"
#include "platform/window/display.h"

namespace ormo {

class ICore;

class CVideoDeviceRW : public virtual IVideoDevice {
public:
    /// Keeps a copy of `adapter`. False without the graphics core.
    [[nodiscard]] bool Init(const platform::Adapter& adapter);

    const std::string& GetName() const override { return m_adapter.name; }
    OrmoPtr<IVideoModeEnum> EnumerateModes() const override;
    VideoMode GetCurrentMode() const override;
    OrmoPtr<IRenderTarget> CreateRenderTarget(const VideoMode& videoMode, int32_t mode) override;

private:
    platform::Adapter m_adapter;
    OrmoPtr<ICore> m_core;
};

}  // namespace ormo
