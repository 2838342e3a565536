#include "platform/window/error_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/os/contract.h"
#include "platform/window/subsystem.h"

namespace platform {
namespace {

// What the windowing library's own box takes, in pixels: a letter of its font at most on average, a line, and the
// button and margins around the text. Its box is as wide as the longest line, and as high as the lines.
constexpr int kLetterWidth = 9;
constexpr int kLineHeight = 24;
constexpr int kFrameHeight = 120;
// A box needs no more than this to be read at a glance, and can't be read at all with less.
constexpr size_t kMostColumns = 80;
constexpr size_t kFewestColumns = 30;
constexpr size_t kFewestRows = 4;
// Of the screen, what the box may take.
constexpr int kScreenShare = 4;  // three quarters of its width, and of its height
constexpr std::string_view kCut = "... (the rest of this message is on standard error)";

[[nodiscard]] bool IsFirstByteOfLetter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

/// The byte at which the `letters`-th letter begins; the end when there are fewer.
size_t FindLetter(std::string_view text, size_t letters) {
    for (size_t at = 0; at < text.size(); ++at) {
        if (IsFirstByteOfLetter(text[at]) && letters-- == 0) return at;
    }
    return text.size();
}

/// Where the line that begins `text`, which has more letters than a line holds, ends (bytes), and where the next one
/// begins.
std::pair<size_t, size_t> FindBreak(std::string_view text, size_t columns) {
    const size_t past = FindLetter(text, columns);
    // A space just past the width ends the line as well as one before it.
    const size_t space = text.substr(0, past + 1).find_last_of(' ');
    if (space != std::string_view::npos && space > 0) {
        return {text.find_last_not_of(' ', space) + 1, text.find_first_not_of(' ', space)};
    }
    const size_t separator = text.substr(0, past).find_last_of("/\\");
    const size_t end = separator != std::string_view::npos && separator > 0 ? separator + 1 : past;
    // A line holds a letter at least, so that the text always gets shorter.
    const size_t atLeast = std::max(end, FindLetter(text, 1));
    return {atLeast, atLeast};
}

void WrapParagraph(std::string_view paragraph, size_t columns, std::vector<std::string_view>& lines) {
    while (FindLetter(paragraph, columns) < paragraph.size()) {
        const auto [end, next] = FindBreak(paragraph, columns);
        lines.push_back(paragraph.substr(0, end));
        paragraph.remove_prefix(std::min(next, paragraph.size()));
    }
    lines.push_back(paragraph);
}

/// The lines and columns that three quarters of the screen hold; the fewest where the screen can't be asked.
BoxText MeasureScreen() {
    SDL_Rect screen{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0) return {kFewestColumns * 2, kFewestRows * 4};
    const auto columns = static_cast<size_t>(std::max(screen.w * (kScreenShare - 1) / kScreenShare / kLetterWidth, 0));
    const auto rows =
        static_cast<size_t>(std::max((screen.h * (kScreenShare - 1) / kScreenShare - kFrameHeight) / kLineHeight, 0));
    return {std::clamp(columns, kFewestColumns, kMostColumns), std::max(rows, kFewestRows)};
}

}  // namespace

std::string WrapForBox(std::string_view text, BoxText box) {
    ORMO_CHECK_MSG(box.columns > 0 && box.rows > 0, "a box of %zu columns and %zu rows", box.columns, box.rows);
    box = {std::max<size_t>(box.columns, 1), std::max<size_t>(box.rows, 1)};
    while (text.ends_with('\n')) text.remove_suffix(1);
    std::vector<std::string_view> lines;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        WrapParagraph(text.substr(start, end - start), box.columns, lines);
        start = end + 1;
    }
    const bool cut = lines.size() > box.rows;
    if (cut) lines.resize(box.rows - 1);
    std::string wrapped;
    for (const std::string_view line : lines) wrapped.append(line).append("\n");
    if (cut) return wrapped.append(kCut);
    wrapped.pop_back();
    return wrapped;
}

bool ShowErrorBox(std::string_view caption, std::string_view text) {
    const std::string title(caption);
    const std::string message(text);
    std::fprintf(stderr, "%s: %s%s", title.c_str(), message.c_str(), message.ends_with('\n') ? "" : "\n");
    // Headless, the library would try every other video driver, and wait for a click that never comes. Without a
    // running video part no display has answered us, and one that answers late could hold the box for ever.
    if (IsHeadless() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const std::string boxed = WrapForBox(message, MeasureScreen());
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), boxed.c_str(), nullptr) == 0;
}

}  // namespace platform
