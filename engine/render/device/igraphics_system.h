/// The displays and their modes, known before any window exists. `GetSystemPtr<CGraphicsSystem>()` gives it.
#pragma once

#include <string>

#include "engine/core/system/registry.h"
#include "engine/render/device/video_mode.h"

namespace ormo {

class IPrintDevice;
class IRenderTarget;

/// One display.
class IVideoDevice : public virtual IObject {
public:
    virtual const std::string& GetName() const = 0;
    /// A new list. Its first mode is the windowed one, at the desktop's size.
    virtual OrmoPtr<IVideoModeEnum> EnumerateModes() const = 0;
    virtual VideoMode GetCurrentMode() const = 0;
    /// Through the graphics core, whose current target it becomes. `mode` is a `WindowMode`. Null on failure.
    virtual OrmoPtr<IRenderTarget> CreateRenderTarget(const VideoMode& videoMode, int32_t mode) = 0;
};

using IVideoDevEnum = ISeq<OrmoPtr<IVideoDevice>>;
using CVideoDevEnum = CInterfaceSeqImpl2<IVideoDevice>;

class IGraphicsSystem : public virtual IObject {
public:
    static constexpr SystemId kSystemId = kSystemGraphics;

    /// Whether the system's graphics libraries are there. They are linked in, so this is always true.
    [[nodiscard]] virtual bool CheckDirectX() const = 0;
    virtual OrmoPtr<IVideoDevEnum> EnumerateVideoDevices() = 0;
    /// The first device; null when there is none.
    virtual OrmoPtr<IVideoDevice> GetCurrentVideoDevice() = 0;
    /// Always null: there is no device that draws nothing.
    virtual OrmoPtr<IVideoDevice> GetNullDevice() = 0;
    virtual OrmoPtr<IPrintDevice> CreatePrintDevice() = 0;

    /// Set by the render target once the kit runs.
    virtual void SetFlag(bool rendererUp) = 0;
    [[nodiscard]] virtual bool GetFlag() const = 0;
};

}  // namespace ormo
