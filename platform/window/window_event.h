/// What can happen to a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/window/key.h"

namespace platform {

/// In pixels, from the top left.
struct Point {
    int x = 0;
    int y = 0;

    [[nodiscard]] bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;

    [[nodiscard]] bool operator==(const Size&) const = default;
};

enum MouseButton : uint32_t { kMouseLeft, kMouseRight, kMouseMiddle, kMouseExtra1, kMouseExtra2 };

/// The user, or a signal, asks the program to end. The window stays.
struct CloseRequested {};

struct FocusChanged {
    bool focused = false;
};

struct WindowMoved {
    Point position;
};

struct WindowResized {};

struct FileDropped {
    std::string path;
};

struct KeyChanged {
    Key key = kKeyNone;
    bool down = false;
    bool repeat = false;  ///< The key is being held.
};

/// One byte of typed UTF-8 text.
struct CharacterTyped {
    uint8_t character = 0;
};

struct MouseMoved {
    Point position;  ///< In the window's picture.
};

struct MouseButtonChanged {
    MouseButton button = kMouseLeft;
    bool down = false;
    /// Where it happened, in the window's picture: a move that came with it may not have been reported.
    std::optional<Point> position;
};

struct WheelTurned {
    int notches = 0;  ///< Positive away from the user.
};

using WindowEvent = std::variant<CloseRequested, FocusChanged, WindowMoved, WindowResized, FileDropped, KeyChanged,
                                 CharacterTyped, MouseMoved, MouseButtonChanged, WheelTurned>;

}  // namespace platform
