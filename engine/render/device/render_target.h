/// The render target over a platform window and the OpenGL device. Made by the graphics core.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event/event.h"
#include "engine/render/device/irender_target.h"
#include "platform/window/window_event.h"

namespace kit {
class CCamera;
struct DeviceInfo;
}  // namespace kit

namespace ormo {

class CInputDevKeyboard;
class CInputDevMouse;
class IEventManager;
class IGraphicsSystem;
class IResourceManager;

class CRenderTargetRW : public virtual IRenderTarget, public virtual IEventSource {
public:
    /// The name by which other programs find the window, and its first title.
    static constexpr std::string_view kWindowClass = "RenderWare render target";

    /// What a menu or a shortcut can ask of the window.
    enum Command : uint32_t { kCommandClose = 40001, kCommandToggleMode = 40002 };

    CRenderTargetRW();
    ~CRenderTargetRW() override;

    /// Opens the window with its input devices, starts the kit and registers the graphics file formats. A failure of
    /// the renderer is logged as an error. Only one render target can run at a time.
    [[nodiscard]] bool Init(const VideoMode& videoMode, int32_t mode);
    /// The same, windowed, in a window that it takes over but never moves, resizes or shows.
    [[nodiscard]] bool InitForWindow(const VideoMode& videoMode, std::unique_ptr<platform::CWindow> window);

    /// One step of `PumpMessages`.
    void HandleMessage(const platform::WindowEvent& message);
    void OnCommand(Command command);

    void SetTitle(std::string_view title) override;
    const std::string& GetTitle() const override { return m_strTitle; }
    int32_t GetWidth() const override { return GetSize().width; }
    int32_t GetHeight() const override { return GetSize().height; }
    PixelFormat GetPixelFormat() const override { return m_videoMode.format; }
    void SetMode(int32_t mode) override;
    int32_t GetMode() const override { return m_iMode; }
    void SetClearColor(const Color& color) override { m_clearColor = color; }
    const Color& GetClearColor() const override { return m_clearColor; }
    void SetFloatParam(float value) override { m_fParam = value; }
    float GetFloatParam() const override { return m_fParam; }
    void ShowCursor(bool show) override;
    [[nodiscard]] bool IsCursorShown() const override { return m_bCursorShown; }
    [[nodiscard]] bool Present() override;
    [[nodiscard]] bool PresentByNextDraw() override;
    void ShowPresented() override;
    [[nodiscard]] bool ShowPresentedWhenDrawn(uint64_t nanoseconds) override;
    platform::CWindow* GetWindowHandle() const override { return m_window.get(); }
    void PumpMessages() override;
    std::optional<DeviceCaps> GetDeviceCaps() const override;
    std::optional<DriverVersion> GetDriverVersion() const override;
    std::string GetSubSystemName() const override;
    std::string GetDriverName() const override;
    std::string GetDriverDescription() const override;
    std::string GetDeviceName() const override;
    const std::shared_ptr<kit::CRaster>& GetFrameRaster() const override;
    const std::shared_ptr<kit::CRaster>& GetDepthRaster() const override;
    [[nodiscard]] bool ResizeRasters() override;

    uint32_t GetSourceId() const override { return 0; }
    uint32_t GetEventClass() const override { return CLASS_RENDER_TARGET; }
    std::string_view GetName() const override { return "Render Target"; }
    void SetEnabled(bool enabled) override;
    [[nodiscard]] bool IsEnabled() const override { return m_bEnabled; }
    void SetDeviceID(uint32_t) override {}
    uint32_t GetDeviceID() const override { return 0; }
    uint32_t Poll() override;

private:
    [[nodiscard]] bool IsWindowed() const { return m_iMode == kModeWindowed; }
    platform::Size GetSize() const;
    const kit::DeviceInfo* GetDeviceInfo() const;
    [[nodiscard]] bool StartKit();
    [[nodiscard]] bool CreateRenderWindow();
    void CreateInputDevices();
    void PlaceWindow();
    void ApplyCursor();
    [[nodiscard]] bool StartRenderer();
    [[nodiscard]] bool RegisterFormatHandlers();
    [[nodiscard]] bool CreateRasters();
    /// For a new size: one that the rasters can't take (none, or past the largest image) is said once, and nothing is
    /// drawn until the size changes again.
    void FollowSize();
    void OnDropFile(std::string_view path);
    Event MakeEvent(uint32_t type, float value) const;
    void Flag(RenderTargetEventType type) { m_uiFlagged |= 1u << type; }

    std::string m_strTitle;
    VideoMode m_videoMode;
    int32_t m_iMode = kModeWindowed;
    Color m_clearColor;
    float m_fParam = 0;
    bool m_bCursorShown = false;
    bool m_bSaidUndrawableSize = false;

    std::unique_ptr<platform::CWindow> m_window;
    bool m_bWindowSupplied = false;
    std::optional<platform::Point> m_windowedPosition;

    OrmoPtr<IResourceManager> m_resourceManager;
    /// Takes back the graphics formats that Init registered; null when it registered none.
    void (*m_unregisterFormats)(IResourceManager&) = nullptr;
    OrmoPtr<IGraphicsSystem> m_graphicsSystem;
    OrmoPtr<IEventManager> m_eventManager;
    OrmoPtr<CInputDevMouse> m_mouse;
    OrmoPtr<CInputDevKeyboard> m_keyboard;
    std::vector<OrmoPtr<IEventSource>> m_devices;  // the mouse, the keyboard and the pads

    bool m_bEnabled = false;
    uint32_t m_uiFlagged = 0;  // one bit for each event type that waits for the next poll
    std::vector<Event> m_droppedFiles;

    std::unique_ptr<kit::CCamera> m_camera;  // carries the rasters and presents them
    bool m_bKitStarted = false;
};

}  // namespace ormo
