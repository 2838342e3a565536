/// The last word to the user when something has gone wrong. Works before any window exists.
#pragma once

#include <string_view>

namespace platform {

/// Writes the text to stderr and, where there is a display, shows it in a modal box and waits until that is closed.
/// True when a box was shown.
bool ShowErrorBox(std::string_view caption, std::string_view text);

}  // namespace platform
