/// The last word to the user when something has gone wrong. Works before any window exists.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// Writes the text to stderr and, where a display has answered (the video part runs, and is not headless), shows it
/// in a modal box and waits until that is closed. True when a box was shown. The box holds the text wrapped to a
/// width that fits the screen, and grows with it as far as the screen lets it; stderr has it whole, as given.
[[nodiscard]] bool ShowErrorBox(std::string_view caption, std::string_view text);

/// How many letters a line of the box holds, and how many lines fit.
struct BoxText {
    size_t columns;
    size_t rows;
};

/// The text broken into lines of at most `box.columns` letters (UTF-8 counted by letter), between words where a line
/// has a space, else after a path's separator, else at the width; its own line breaks are kept. Past `box.rows` lines,
/// the last says that the rest is on stderr. Both counts are at least 1.
[[nodiscard]] std::string WrapForBox(std::string_view text, BoxText box);

}  // namespace platform
