/// The program's window. Main thread only.
///
/// The window shows a picture. Windowed, the picture is the client area. In full screen the desktop keeps its mode and
/// the picture, at the size that was asked for, is scaled to fit between black bars. Mouse positions are always in the
/// picture's pixels.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/window/subsystem.h"
#include "platform/window/window_event.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class CWindow {
public:
    struct Area {
        Point position;
        Size size;
    };

    /// Hidden until it is placed. `className` is how other programs find it. Null, with the reason in `error`, when
    /// there can be no window.
    static std::unique_ptr<CWindow> Create(std::string_view className, std::string_view title, Size size,
                                           std::string& error);
    ~CWindow();

    void SetTitle(std::string_view title);
    /// `pixels` holds the bytes R, G, B, A, row by row from the top.
    void SetIcon(Size size, std::span<const uint8_t> pixels);

    /// Shows the window with its frame, in the middle of the screen when there is no `position`.
    void PlaceWindowed(Size size, std::optional<Point> position);
    void PlaceFullScreen(Size pictureSize);
    [[nodiscard]] bool IsFullScreen() const { return m_fullScreenSize.has_value(); }
    /// Brings the window to the front.
    void Raise();

    /// Of the client area, on the screen.
    Point GetPosition() const;
    Size GetClientSize() const;
    Size GetPictureSize() const;
    /// Where the picture lies in the client area.
    Area GetPictureArea() const;
    [[nodiscard]] bool IsMinimised() const;
    /// Always true when headless.
    [[nodiscard]] bool IsFocused() const;
    /// The display that shows the window.
    std::string GetDisplayName() const;

    void ShowCursor(bool show);
    void ConfineCursor(bool confine);
    Point GetCursorPosition() const;
    void SetCursorPosition(Point position);

    /// The next event that waits, if any. A stop signal (`GetStopSignal`) comes as one `CloseRequested`.
    std::optional<WindowEvent> PollEvent();

    SDL_Window* GetNative() const { return m_window; }

private:
    CWindow() = default;

    std::optional<WindowEvent> Translate(const SDL_Event& event);
    Point ToPicture(Point client) const;

    CSubsystem m_video{CSubsystem::kVideo};
    SDL_Window* m_window = nullptr;
    std::optional<Size> m_fullScreenSize;
    std::string m_typed;  // text that has not been handed out yet
    bool m_stopHandedOut = false;
};

}  // namespace platform
