/// The last word to the user when something has gone wrong. Works before any window exists.
#pragma once

#include <string_view>

namespace platform {

/// Writes the text to stderr and, where a display has answered (the video part runs, and is not headless), shows it
/// in a modal box and waits until that is closed. True when a box was shown.
[[nodiscard]] bool ShowErrorBox(std::string_view caption, std::string_view text);

}  // namespace platform
