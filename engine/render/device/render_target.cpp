/*
 * Runs the window, the kit, the input devices and the frame rasters as one unit. Init brings them
 * up in a fixed order and the destructor takes down whatever was reached. Window messages go to
 * the mouse and keyboard first; what they leave becomes a flag bit or a queued file event, which
 * Poll posts to the event manager. The camera holds both rasters, and these are rebuilt when
 * GetSize no longer matches them.
 */
#include "engine/render/device/render_target.h"

#include <cstdio>
#include <utility>

#include "engine/core/event/event_manager.h"
#include "engine/core/system/log.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/render/core/core.h"
#include "engine/render/device/graphics_system.h"
#include "engine/render/device/kit_services.h"
#include "engine/resource/resource_manager.h"
#include "platform/kit/camera.h"
#include "platform/kit/gl/gl_device.h"
#include "platform/kit/kit.h"
#include "platform/kit/raster.h"
#include "platform/os/contract.h"
#include "platform/window/window.h"

namespace ormo {
namespace {

/// The reason, such as a display that doesn't answer, goes with `message` wherever the error is shown: to the player
/// as well as to the terminal.
bool Fail(const char* message, const std::string& reason = {}) {
    if (reason.empty()) {
        LogError("%s", message);
    } else {
        LogError("%s\n%s", message, reason.c_str());
    }
    // Always false, so a caller can log and fail in one return statement.
    return false;
}

}  // namespace

// The camera exists from the start, so the raster getters can always read through it; the rasters
// themselves come with CreateRasters.
CRenderTargetRW::CRenderTargetRW() : m_strTitle(kWindowClass), m_camera(std::make_unique<kit::CCamera>()) {}

// Each step is guarded because Init may have stopped at any point. The event manager has to forget
// this source and the input devices before they go, or it would go on polling them.
CRenderTargetRW::~CRenderTargetRW() {
    if (m_unregisterFormats) m_unregisterFormats(*m_resourceManager);
    if (m_eventManager) {
        m_eventManager->RemoveEventSource(this);
        for (const OrmoPtr<IEventSource>& device : m_devices) m_eventManager->RemoveEventSource(device);
    }
    // The mouse was made with a plain pointer to the window, which is destroyed with this object,
    // while others may still hold the mouse.
    if (m_mouse) m_mouse->Detach();
    // The device goes while its window is still there.
    if (m_bKitStarted) kit::Stop();
}

bool CRenderTargetRW::Init(const VideoMode& videoMode, int32_t mode) {
    ORMO_CHECK_MAIN_THREAD();
    // Stored first, because creating the window, placing it and starting the renderer all read the
    // mode and size.
    m_videoMode = videoMode;
    m_iMode = mode;
    m_graphicsSystem = GetSystemPtr<CGraphicsSystem>();
    // The kit comes first: while another target runs it, a second window would take that one's events.
    if (!m_graphicsSystem || !StartKit() || (!m_window && !CreateRenderWindow())) return false;
    CreateInputDevices();
    PlaceWindow();
    // The order matters: the device needs the window, and CreateRasters can tie the frame raster
    // to the window only through the device.
    return StartRenderer() && RegisterFormatHandlers() && CreateRasters();
}

bool CRenderTargetRW::InitForWindow(const VideoMode& videoMode, std::unique_ptr<platform::CWindow> window) {
    ORMO_CHECK_MAIN_THREAD();
    // Has to be read before the move empties the pointer. With a null window this stays false, and
    // Init creates and places a window of its own.
    m_bWindowSupplied = window != nullptr;
    m_window = std::move(window);
    return Init(videoMode, kModeWindowed);
}

bool CRenderTargetRW::StartKit() {
    if (!kit::Start(GetEngineKitMemory())) return Fail("RwEngineInit() failed!");
    // Set before the file system is installed, so that the destructor stops the kit even when that
    // step fails.
    m_bKitStarted = true;
    m_graphicsSystem->SetFlag(true);
    return InstallEngineFileSystem() || Fail("Unable to attach RenderWare plugins!");
}

bool CRenderTargetRW::CreateRenderWindow() {
    std::string reason;
    m_window = platform::CWindow::Create(kWindowClass, m_strTitle, {m_videoMode.width, m_videoMode.height}, reason);
    return m_window || Fail("RwEngineOpen() failed!", reason);
}

bool CRenderTargetRW::StartRenderer() {
    // Full screen needs at least one pixel each way: 1920 x 0 has a minimum of 0 and fails. A
    // windowed target isn't checked, as its size comes from the client area.
    if (!IsWindowed() && std::min(m_videoMode.width, m_videoMode.height) < 1) return Fail("SetVideoMode() failed!");
    std::string reason;
    kit::SetDevice(kit::gl::CreateDevice(*m_window, reason));
    // Success is judged by whether the kit now has a device; otherwise the reason from
    // CreateDevice goes into the log.
    return GetDeviceInfo() ||
           Fail(
               "The display driver does not support hardware-accelerated Direct3D 9 interfaces. You may be able to "
               "get a newer driver from the hardware manufacturer.",
               reason);
}

bool CRenderTargetRW::RegisterFormatHandlers() {
    m_resourceManager = GetSystemPtr<CResourceManager>();
    if (!m_resourceManager) return false;
    const RenderKinds& kinds = GetSystemPtr<CCore>()->GetKinds();
    ORMO_CHECK_MSG(kinds.registerGraphicsFormats && kinds.unregisterGraphicsFormats, "no maker of %s was registered",
                   "the graphics formats");
    // Kept before registering, so a registration that fails partway is still taken back by the
    // destructor.
    m_unregisterFormats = kinds.unregisterGraphicsFormats;
    return !kinds.registerGraphicsFormats || kinds.registerGraphicsFormats(*m_resourceManager);
}

void CRenderTargetRW::CreateInputDevices() {
    m_eventManager = GetSystemPtr<CEventManager>();
    // Not a failure: the target then runs without input devices, and Poll posts nothing.
    if (!m_eventManager) return;
    m_eventManager->AddEventSource(this);

    const auto add = [this](IEventSource* device) {
        if (!device) return;
        m_eventManager->AddEventSource(device);
        // Remembered so that the destructor can remove exactly the sources that were added.
        m_devices.emplace_back(device);
    };
    add(m_mouse = CreateMouseDevice(m_eventManager, m_window.get()));
    add(m_keyboard = CreateKeyboardDevice(m_eventManager));
    for (const OrmoPtr<CInputDevGamepad>& pad : CreateGamepadDevices(m_eventManager)) add(pad);
}

void CRenderTargetRW::PlaceWindow() {
    ApplyCursor();
    if (m_bWindowSupplied) return;
    const platform::Size size{m_videoMode.width, m_videoMode.height};
    if (IsWindowed()) {
        m_window->PlaceWindowed(size, m_windowedPosition);
        // The first placement passes no position, so the place the window got is read back here. A
        // later return from full screen then puts it there again.
        if (!m_windowedPosition) m_windowedPosition = m_window->GetPosition();
    } else {
        m_window->PlaceFullScreen(size);
    }
}

platform::Size CRenderTargetRW::GetSize() const {
    return m_window && IsWindowed() ? m_window->GetClientSize() : platform::Size{m_videoMode.width, m_videoMode.height};
}

bool CRenderTargetRW::CreateRasters() {
    const auto [width, height] = GetSize();
    m_camera->raster = kit::CRaster::Create({width, height, kit::RasterType::kCamera});
    m_camera->depthRaster = kit::CRaster::Create({width, height, kit::RasterType::kDepth});
    if (kit::GetDevice()) kit::GetDevice()->ShowInWindow(m_camera->raster);
    return m_camera->raster && m_camera->depthRaster;
}

bool CRenderTargetRW::ResizeRasters() {
    const kit::CRaster* raster = m_camera->raster.get();
    // A missing raster never matches, so each call tries again after a failed creation.
    if (raster && GetSize() == platform::Size{raster->GetWidth(), raster->GetHeight()}) return true;
    // Flagged before the attempt, so the event goes out even if the rasters can't be made.
    Flag(IEVENT_RT_RESIZED);
    return CreateRasters();
}

const std::shared_ptr<kit::CRaster>& CRenderTargetRW::GetFrameRaster() const {
    return m_camera->raster;
}

const std::shared_ptr<kit::CRaster>& CRenderTargetRW::GetDepthRaster() const {
    return m_camera->depthRaster;
}

bool CRenderTargetRW::Present() {
    ORMO_CHECK_MAIN_THREAD();
    return m_camera->Present(/*waitForRetrace=*/!IsWindowed(), kit::PresentShown::kAtOnce);
}

bool CRenderTargetRW::PresentByNextDraw() {
    ORMO_CHECK_MAIN_THREAD();
    return m_camera->Present(/*waitForRetrace=*/!IsWindowed(), kit::PresentShown::kByNextDraw);
}

void CRenderTargetRW::ShowPresented() {
    ORMO_CHECK_MAIN_THREAD();
    if (kit::GetDevice()) kit::GetDevice()->ShowPresented();
}

bool CRenderTargetRW::ShowPresentedWhenDrawn(uint64_t nanoseconds) {
    ORMO_CHECK_MAIN_THREAD();
    // Without a device no frame can be held back, which counts as shown.
    return !kit::GetDevice() || kit::GetDevice()->ShowPresentedWhenDrawn(nanoseconds);
}

void CRenderTargetRW::SetTitle(std::string_view title) {
    m_strTitle = title;
    if (m_window) m_window->SetTitle(title);
}

void CRenderTargetRW::SetMode(int32_t mode) {
    // The new mode is stored in any case. The window is touched only if the mode changed and there
    // is a window; before that, Init will place it.
    if (std::exchange(m_iMode, mode) == mode || !m_window) return;
    // Placing comes first, since FollowSize measures the window as it is afterwards.
    PlaceWindow();
    FollowSize();
}

void CRenderTargetRW::FollowSize() {
    // The exchange is reached only when the resize failed. The first failure prints the message,
    // and later ones stay silent for the life of this object.
    if (ResizeRasters() || std::exchange(m_bSaidUndrawableSize, true)) return;
    const auto [width, height] = GetSize();
    std::fprintf(stderr, "The window's size %d x %d can't be drawn into: nothing is drawn until it changes.\n", width,
                 height);
}

void CRenderTargetRW::ShowCursor(bool show) {
    m_bCursorShown = show;
    ApplyCursor();
}

void CRenderTargetRW::ApplyCursor() {
    // Over a window on the desktop the cursor always shows.
    if (m_window) m_window->ShowCursor(m_bCursorShown || IsWindowed());
}

void CRenderTargetRW::PumpMessages() {
    if (!m_window) return;
    while (const std::optional<platform::WindowEvent> message = m_window->PollEvent()) HandleMessage(*message);
}

void CRenderTargetRW::HandleMessage(const platform::WindowEvent& message) {
    // A message that the mouse or keyboard takes goes no further.
    if ((m_mouse && m_mouse->HandleMessage(message)) || (m_keyboard && m_keyboard->HandleMessage(message))) return;

    if (std::holds_alternative<platform::CloseRequested>(message)) {
        Flag(IEVENT_RT_CLOSE);
    } else if (std::holds_alternative<platform::WindowResized>(message)) {
        FollowSize();
        // Needed although ResizeRasters may flag it too, because that does nothing when the
        // rasters already fit. Setting the bit twice still gives one event.
        Flag(IEVENT_RT_RESIZED);
    } else if (const auto* focus = std::get_if<platform::FocusChanged>(&message)) {
        if (m_mouse) m_mouse->SetForeground(focus->focused);
        // Raised for losing the focus as well as for gaining it; the value that Poll sends tells
        // which.
        Flag(IEVENT_RT_ACTIVATED);
    } else if (const auto* moved = std::get_if<platform::WindowMoved>(&message)) {
        // Only a place worth returning to is kept: not that of a full-screen or minimised window.
        // A supplied window has no stored position, so it is skipped as well.
        if (IsWindowed() && m_windowedPosition && !m_window->IsMinimised()) m_windowedPosition = moved->position;
    } else if (const auto* dropped = std::get_if<platform::FileDropped>(&message)) {
        OnDropFile(dropped->path);
    }
}

void CRenderTargetRW::OnCommand(Command command) {
    if (command == kCommandClose) Flag(IEVENT_RT_CLOSE);
    // Only a request: the mode stays as it is until someone calls SetMode.
    if (command == kCommandToggleMode) Flag(IEVENT_RT_MODE_TOGGLE);
}

void CRenderTargetRW::OnDropFile(std::string_view path) {
    const OrmoPtr<IByteSeq> bytes = CreateObject<CByteSeq>();
    if (!bytes) return;
    CopyStringToByteSeq(path, *bytes);
    // Queued as whole events rather than as a flag bit, because each file carries its own path:
    // two dropped files give two events.
    m_droppedFiles.emplace_back(MakeEvent(kRenderTargetFileDropped, 1)).object1 = bytes;
}

Event CRenderTargetRW::MakeEvent(uint32_t type, float value) const {
    Event event;
    event.eventClass = CLASS_RENDER_TARGET;
    event.eventType = type;
    event.value = value;
    event.deviceID = GetIdentity();
    return event;
}

void CRenderTargetRW::SetEnabled(bool enabled) {
    m_bEnabled = enabled;
    // Flags raised after this are still recorded, and go out with the first poll once the source
    // is enabled again.
    if (!enabled) m_uiFlagged = 0;
}

uint32_t CRenderTargetRW::Poll() {
    ORMO_CHECK_MAIN_THREAD();
    if (!m_bEnabled || !m_eventManager) return 0;
    // Read here, a key pressed while the main loop waits for the frame timer is heard before the next frame, not only
    // at the drawing of the one after it. A playback, too, reaches its frames only at the recorded clock's pace; where
    // that clock stands still, the window's close and the signal to end would otherwise never be heard.
    PumpMessages();
    uint32_t count = 0;
    // Taken after pumping, so what was just read goes out in this poll. Clearing before posting
    // keeps a flag raised meanwhile for the next one.
    const uint32_t flagged = std::exchange(m_uiFlagged, 0);
    // Events go out in this order, not in the order they happened, and repeats of one type since
    // the last poll merge into one.
    for (const auto type : {IEVENT_RT_CLOSE, IEVENT_RT_ACTIVATED, IEVENT_RT_MODE_TOGGLE, IEVENT_RT_RESIZED}) {
        // Undoes the shift in Flag: a type of value 2 sets the mask 4, and 4 >> 2 & 1 is 1.
        if (!(flagged >> type & 1)) continue;
        // The focus is read now, so after a quick loss and regain the single event says 1, the
        // present state.
        const bool inFront = type == IEVENT_RT_ACTIVATED && m_window->IsFocused();
        m_eventManager->PostEvent(MakeEvent(type, inFront ? 1.0f : 0.0f), /*live=*/true);
        ++count;
    }
    for (const Event& event : std::exchange(m_droppedFiles, {})) m_eventManager->PostEvent(event, /*live=*/true);
    return count;
}

const kit::DeviceInfo* CRenderTargetRW::GetDeviceInfo() const {
    // The flag matters when StartKit failed because another target runs the kit: that one's device
    // must not be reported as ours.
    return m_bKitStarted && kit::GetDevice() ? &kit::GetDevice()->GetInfo() : nullptr;
}

std::optional<DeviceCaps> CRenderTargetRW::GetDeviceCaps() const {
    if (!GetDeviceInfo()) return std::nullopt;
    return DeviceCaps{.maxTextureSize = GetDeviceInfo()->maxTextureSize};
}

std::optional<DriverVersion> CRenderTargetRW::GetDriverVersion() const {
    if (!GetDeviceInfo()) return std::nullopt;
    // The text ends in the driver's own version, after that of the interface: "4.5 (Core Profile) Mesa 22.3.6".
    const std::string& text = GetDeviceInfo()->version;
    // Without a space rfind gives npos, and adding 1 wraps to 0, so the whole text is used.
    const char* lastWord = text.c_str() + (text.rfind(' ') + 1);
    DriverVersion version;
    // For that text the last word is "22.3.6", giving product 22, version 3, subVersion 6 and
    // build 0. Parts that don't parse keep their zero, and nine digits at most always fit the
    // fields.
    std::sscanf(lastWord, "%9d.%9d.%9d.%9d", &version.product, &version.version, &version.subVersion, &version.build);
    return version;
}

std::string CRenderTargetRW::GetSubSystemName() const {
    return GetDeviceName();
}

std::string CRenderTargetRW::GetDriverName() const {
    return GetDeviceInfo() ? GetDeviceInfo()->vendor : "";
}

std::string CRenderTargetRW::GetDriverDescription() const {
    return GetDeviceInfo() ? GetDeviceInfo()->renderer : "";
}

std::string CRenderTargetRW::GetDeviceName() const {
    // Device information implies that StartRenderer ran, and so that the window exists.
    return GetDeviceInfo() ? m_window->GetDisplayName() : "";
}

}  // namespace ormo
