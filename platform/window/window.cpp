/*
 * Wraps one SDL window: creates it, places it, and turns SDL's events into the program's own, one
 * for each poll. In full screen the window covers the display, while m_fullScreenSize keeps the
 * size of the picture that was asked for. The picture is fitted into the window, centred and in
 * its own proportions, and mouse positions are converted through that same area in both
 * directions. Create returns either an object with a window or null, so the other methods use
 * m_window without a test.
 */
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/os/contract.h"
#include "platform/os/stop_signal.h"

namespace platform {
namespace {

// Keys that are in none of the runs below. Both Enter keys give the same code.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_SPACE, kKeySpace},
    {SDLK_ESCAPE, kKeyEscape},
    {SDLK_BACKSPACE, kKeyBackspace},
    {SDLK_TAB, kKeyTab},
    {SDLK_CAPSLOCK, kKeyCapsLock},
    {SDLK_RETURN, kKeyEnter},
    {SDLK_KP_ENTER, kKeyEnter},
    {SDLK_PAUSE, kKeyPause},
    {SDLK_INSERT, kKeyInsert},
    {SDLK_DELETE, kKeyDelete},
    {SDLK_HOME, kKeyHome},
    {SDLK_END, kKeyEnd},
    {SDLK_PAGEUP, kKeyPageUp},
    {SDLK_PAGEDOWN, kKeyPageDown},
    {SDLK_UP, kKeyUp},
    {SDLK_DOWN, kKeyDown},
    {SDLK_LEFT, kKeyLeft},
    {SDLK_RIGHT, kKeyRight},
    {SDLK_KP_PERIOD, kKeyPadDecimal},
    {SDLK_KP_PLUS, kKeyPadAdd},
    {SDLK_KP_MINUS, kKeyPadSubtract},
    {SDLK_KP_MULTIPLY, kKeyPadMultiply},
    {SDLK_KP_DIVIDE, kKeyPadDivide},
    {SDLK_LSHIFT, kKeyLeftShift},
    {SDLK_RSHIFT, kKeyRightShift},
    {SDLK_LCTRL, kKeyLeftControl},
    {SDLK_RCTRL, kKeyRightControl},
    {SDLK_LALT, kKeyLeftAlt},
    {SDLK_RALT, kKeyRightAlt},
};

/// Keys whose codes run in step with the library's.
struct KeyRun {
    // Both ends belong to the run.
    SDL_Keycode first, last;
    uint32_t firstKey;
};

// The keypad's 0 comes after its 9 in both numberings, so one run covers all ten keys. Letters go
// from SDL's small ones to capitals: SDLK_c is 2 past SDLK_a and gives 'C'.
constexpr KeyRun kKeyRuns[] = {
    {SDLK_a, SDLK_z, 'A'}, {SDLK_0, SDLK_9, '0'}, {SDLK_F1, SDLK_F12, kKeyF1}, {SDLK_KP_1, SDLK_KP_0, kKeyPad1}};

Key FindKey(SDL_Keycode code) {
    for (const KeyRun& run : kKeyRuns) {
        if (code >= run.first && code <= run.last) return Key(run.firstKey + (code - run.first));
    }
    const auto entry = std::ranges::find(kKeys, code, &std::pair<SDL_Keycode, Key>::first);
    return entry == std::end(kKeys) ? kKeyNone : entry->second;
}

Key ToKey(const SDL_Keysym& symbol) {
    // Works because kKeyNone is 0, which is what FindKey returns for a code it doesn't know.
    if (const Key key = FindKey(symbol.sym)) return key;
    // Where the layout has no Latin letters or digits, go by the key's place.
    const SDL_Scancode place = symbol.scancode;
    // Only for symbols beyond ASCII: on a Russian layout the key in the place of A gives 'A'. On a
    // French one the key in the place of M types a comma, and must not pass for M, which that
    // layout has elsewhere.
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z && symbol.sym > SDLK_DELETE) {
        return Key('A' + (place - SDL_SCANCODE_A));
    }
    // Here the symbol doesn't matter: the French key that types '&' gives '1'. The places run from
    // 1 to 9 and then 0, as the string does.
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_0) return Key("1234567890"[place - SDL_SCANCODE_1]);
    return kKeyNone;
}

MouseButton ToButton(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return kMouseLeft;
        case SDL_BUTTON_RIGHT: return kMouseRight;
        case SDL_BUTTON_MIDDLE: return kMouseMiddle;
        case SDL_BUTTON_X1: return kMouseExtra1;
        // The second extra button, and whatever buttons a mouse has beyond it.
        default: return kMouseExtra2;
    }
}

std::optional<WindowEvent> TranslateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: return CloseRequested{};
        case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusChanged{true};
        // Headless, the loss is reported as having the focus, in agreement with IsFocused.
        case SDL_WINDOWEVENT_FOCUS_LOST: return FocusChanged{IsHeadless()};
        case SDL_WINDOWEVENT_MOVED: return WindowMoved{{event.data1, event.data2}};
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowResized{};
        default: return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<CWindow> CWindow::Create(std::string_view className, std::string_view title, Size size,
                                         std::string& error) {
    // Both are read when the video subsystem starts.
    for (const char* variable : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
        SDL_setenv(variable, std::string(className).c_str(), SDL_TRUE);
    }
    // Otherwise SDL would add a quit event to the closing of the last window, and one click would
    // give two CloseRequested.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    std::unique_ptr<CWindow> window(new CWindow);

    // Cameras draw straight into the window when the picture fits it, so it takes the 24 bits of depth of a depth
    // raster. Asked for with a stencil, it comes in those 24 bits rather than in 32.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    // Without OpenGL a plain window will do: making the device then fails, and says why.
    for (const uint32_t drawing : {uint32_t(SDL_WINDOW_OPENGL), 0u}) {
        // The second round, without OpenGL, runs only if the first gave no window. Neither runs
        // when the video part is down. The window is made hidden, and the Place methods show it.
        if (window->m_window || !window->m_video.IsRunning()) break;
        window->m_window =
            SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | drawing);
    }
    if (!window->m_window) {
        // After two failed tries, SDL's error is that of the plain window.
        error = window->m_video.IsRunning() ? SDL_GetError() : window->m_video.GetError();
        return nullptr;
    }
    return window;
}

CWindow::~CWindow() {
    // Runs before the members are destroyed, so the window goes while m_video still holds the
    // video part.
    if (m_window) SDL_DestroyWindow(m_window);
}

void CWindow::SetTitle(std::string_view title) {
    SDL_SetWindowTitle(m_window, std::string(title).c_str());
}

void CWindow::SetIcon(Size size, std::span<const uint8_t> pixels) {
    constexpr int kBytesPerPixel = 4;
    ORMO_CHECK_MSG(
        size.width > 0 && size.height > 0 && pixels.size() == size_t(size.width) * size.height * kBytesPerPixel,
        "%d x %d pixels in %zu bytes", size.width, size.height, pixels.size());
    // SDL reads the pixels by the size given, so a span that is too short must not get past here.
    // The product is taken in size_t, as an int could overflow.
    if (size.width <= 0 || size.height <= 0 || pixels.size() < size_t(size.width) * size.height * kBytesPerPixel)
        return;
    // The surface only borrows the pixels, and SDL_SetWindowIcon makes its own copy, so the
    // surface can go at once. RGBA32 means the bytes in the order red, green, blue, alpha on any
    // machine.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), size.width, size.height,
                                                           32, size.width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
}

void CWindow::PlaceWindowed(Size size, std::optional<Point> position) {
    // From here on the picture has the size of the client area again.
    m_fullScreenSize.reset();
    SDL_SetWindowFullscreen(m_window, 0);
    SDL_SetWindowSize(m_window, size.width, size.height);
    const Point place = position.value_or(Point{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED});
    SDL_SetWindowPosition(m_window, place.x, place.y);
    SDL_ShowWindow(m_window);
}

void CWindow::PlaceFullScreen(Size pictureSize) {
    // At least 1 each way, because the conversions divide by this size.
    m_fullScreenSize = Size{std::max(pictureSize.width, 1), std::max(pictureSize.height, 1)};
    // The hidden window keeps its size, and the picture is fitted into that.
    if (IsHeadless()) return;

    // Full screen is only a request to the window manager; where there is none, the window covers the display itself.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(m_window), &display) == 0) {
        SDL_SetWindowPosition(m_window, display.x, display.y);
        SDL_SetWindowSize(m_window, display.w, display.h);
    }
    SDL_ShowWindow(m_window);
    SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void CWindow::Raise() {
    if (IsMinimised()) SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
}

Point CWindow::GetPosition() const {
    Point position;
    SDL_GetWindowPosition(m_window, &position.x, &position.y);
    return position;
}

Size CWindow::GetClientSize() const {
    Size size;
    SDL_GetWindowSize(m_window, &size.width, &size.height);
    // Never 0, so that the area fitted into it can't be empty.
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

Size CWindow::GetPictureSize() const {
    return m_fullScreenSize.value_or(GetClientSize());
}

CWindow::Area CWindow::GetPictureArea() const {
    const Size client = GetClientSize();
    const Size picture = GetPictureSize();
    // Each side is worked out from the other side of the window and cut to what there is. A 640 x
    // 480 picture in a 1920 x 1080 window gets 1080 * 640 / 480 = 1440 by 1440, cut to 1080, and
    // stands at (240, 0).
    const Size fitted = {std::clamp(client.height * picture.width / picture.height, 1, client.width),
                         std::clamp(client.width * picture.height / picture.width, 1, client.height)};
    return {{(client.width - fitted.width) / 2, (client.height - fitted.height) / 2}, fitted};
}

Point CWindow::ToPicture(Point client) const {
    const Area area = GetPictureArea();
    const Size picture = GetPictureSize();
    // In that example the client point (960, 540) gives (320, 240). A point in the bars beside the
    // picture isn't clamped: x = 0 gives -240 * 640 / 1440 = -106.
    return {(client.x - area.position.x) * picture.width / area.size.width,
            (client.y - area.position.y) * picture.height / area.size.height};
}

bool CWindow::IsMinimised() const {
    return SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED;
}

bool CWindow::IsFocused() const {
    return IsHeadless() || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS);
}

std::string CWindow::GetDisplayName() const {
    // The index is negative when SDL can't tell the display; the first one is named then.
    const char* name = SDL_GetDisplayName(std::max(SDL_GetWindowDisplayIndex(m_window), 0));
    return name ? name : "";
}

void CWindow::ShowCursor(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void CWindow::ConfineCursor(bool confine) {
    SDL_SetWindowMouseGrab(m_window, confine ? SDL_TRUE : SDL_FALSE);
}

Point CWindow::GetCursorPosition() const {
    Point position;
    SDL_GetMouseState(&position.x, &position.y);
    return ToPicture(position);
}

void CWindow::SetCursorPosition(Point position) {
    const Area area = GetPictureArea();
    const Size picture = GetPictureSize();
    // The reverse of ToPicture, but both round: in the example above, picture x = 1 goes to 240 +
    // 2 = 242, which reads back as 0.
    SDL_WarpMouseInWindow(m_window, area.position.x + position.x * area.size.width / picture.width,
                          area.position.y + position.y * area.size.height / picture.height);
}

std::optional<WindowEvent> CWindow::PollEvent() {
    ORMO_CHECK_MAIN_THREAD();
    // A stop signal goes ahead of waiting events, and is handed out once for each window object.
    if (!m_stopHandedOut && GetStopSignal() != 0) {
        m_stopHandedOut = true;
        return CloseRequested{};
    }
    SDL_Event event;
    // SDL is asked only when no typed text is left over, so the characters come out before
    // whatever followed them. Events that translate to nothing are skipped, and a text event ends
    // the loop by filling m_typed.
    while (m_typed.empty() && SDL_PollEvent(&event)) {
        if (auto translated = Translate(event)) return translated;
    }
    if (m_typed.empty()) return std::nullopt;
    // One byte for each call: SDL's text is UTF-8, so an e with an acute accent arrives as 0xC3
    // and then 0xA9. The cast keeps such bytes from turning negative.
    const CharacterTyped typed{uint8_t(m_typed.front())};
    m_typed.erase(0, 1);
    return typed;
}

std::optional<WindowEvent> CWindow::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return CloseRequested{};
        case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window);
        case SDL_KEYDOWN:
        // A key without a code is still reported, as kKeyNone.
        case SDL_KEYUP: return KeyChanged{ToKey(event.key.keysym), event.type == SDL_KEYDOWN, event.key.repeat != 0};
        // Replaces the text without losing any, since PollEvent gets here only when m_typed is
        // empty.
        case SDL_TEXTINPUT: m_typed = event.text.text; return std::nullopt;
        case SDL_MOUSEMOTION: return MouseMoved{ToPicture({event.motion.x, event.motion.y})};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return MouseButtonChanged{ToButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                                      ToPicture({event.button.x, event.button.y})};
        case SDL_MOUSEWHEEL: return WheelTurned{event.wheel.y};
        case SDL_DROPFILE: {
            FileDropped dropped{event.drop.file};
            // The path belongs to whoever takes the event, and is freed only after `dropped` has
            // been built from it.
            SDL_free(event.drop.file);
            return dropped;
        }
        // Dropped text isn't used, but it has to be freed all the same.
        case SDL_DROPTEXT: SDL_free(event.drop.file); return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace platform
