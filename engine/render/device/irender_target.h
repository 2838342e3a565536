/// The program's one window, and the owner of the rendering kit's life. Main thread only.
///
/// It is also an `IEventSource` of `CLASS_RENDER_TARGET` events, silent until it is enabled.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object/object.h"
#include "engine/render/core/color.h"
#include "engine/render/device/video_mode.h"

namespace kit {
class CRaster;
}  // namespace kit

namespace platform {
class CWindow;
}

namespace ormo {

/// The type of the event for one dropped file. Its first object is an `IByteSeq` with the path and a zero byte.
constexpr uint32_t kRenderTargetFileDropped = 4;

struct DeviceCaps {
    int32_t maxTextureSize = 0;  ///< Pixels.
    bool squareTexturesOnly = false;
};

struct DriverVersion {
    int32_t product = 0;
    int32_t version = 0;
    int32_t subVersion = 0;
    int32_t build = 0;
    int32_t certificationLevel = 0;
};

class IRenderTarget : public virtual IObject {
public:
    virtual void SetTitle(std::string_view title) = 0;
    virtual const std::string& GetTitle() const = 0;

    /// Windowed, the client area as it is now; in full screen, the size that was asked for.
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    virtual PixelFormat GetPixelFormat() const = 0;

    /// A `WindowMode`.
    virtual void SetMode(int32_t mode) = 0;
    virtual int32_t GetMode() const = 0;

    /// What cameras clear with.
    virtual void SetClearColor(const Color& color) = 0;
    virtual const Color& GetClearColor() const = 0;
    /// Only stored.
    virtual void SetFloatParam(float value) = 0;
    virtual float GetFloatParam() const = 0;

    virtual void ShowCursor(bool show) = 0;
    [[nodiscard]] virtual bool IsCursorShown() const = 0;

    /// Shows the frame raster in the window, which keeps its picture. Waits for the retrace in full screen only.
    [[nodiscard]] virtual bool Present() = 0;
    /// As `Present`, but the window may show the frame only at the next drawing, present or `ShowPresented`: on a
    /// renderer whose threads draw what it is sent, the work done meanwhile runs beside the drawing. For a frame that
    /// the next follows without a wait.
    [[nodiscard]] virtual bool PresentByNextDraw() = 0;
    /// Shows a frame that `PresentByNextDraw` still holds back; otherwise nothing.
    virtual void ShowPresented() = 0;
    /// As `ShowPresented` once the renderer has drawn the frame, waiting for that at most `nanoseconds`; past them it
    /// stays held. False when it still is.
    [[nodiscard]] virtual bool ShowPresentedWhenDrawn(uint64_t nanoseconds) = 0;
    virtual platform::CWindow* GetWindowHandle() const = 0;
    /// Handles what has happened to the window; the events follow at the event manager's next poll. Every poll does
    /// this too, between frames as during a playback whatever the recorded clock does.
    virtual void PumpMessages() = 0;

    // Nothing, or empty, until the renderer has started.
    virtual std::optional<DeviceCaps> GetDeviceCaps() const = 0;
    virtual std::optional<DriverVersion> GetDriverVersion() const = 0;
    virtual std::string GetSubSystemName() const = 0;
    virtual std::string GetDriverName() const = 0;
    virtual std::string GetDriverDescription() const = 0;
    virtual std::string GetDeviceName() const = 0;

    /// What every camera of this target draws into. Both are replaced when the size changes.
    virtual const std::shared_ptr<kit::CRaster>& GetFrameRaster() const = 0;
    virtual const std::shared_ptr<kit::CRaster>& GetDepthRaster() const = 0;
    /// Rebuilds the rasters, and posts `IEVENT_RT_RESIZED`, when they no longer have the target's size.
    [[nodiscard]] virtual bool ResizeRasters() = 0;
};

}  // namespace ormo
