/*
 * Tests two separate things: that a window refuses an icon whose bytes don't match its size, and
 * that `WrapForBox` fits a message into a box of so many letters by so many lines. Only the icon
 * test opens a window; the wrapping is checked on plain strings, first case by case and then on
 * one long text.
 */
#include "platform/window/window.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

#include "platform/window/error_box.h"
#include "tests/support/platform/broken_contract.h"

namespace platform {
namespace {

TEST(Window, AnIconWhosePixelsDoNotFillItsSizeIsRefused) {
    std::string error;
    const auto window = CWindow::Create("test", "test", {64, 48}, error);
    ASSERT_TRUE(window) << error;
    // Four bytes a pixel make 16 for a 2 x 2 icon, so 15 and 17 miss on either side. In the last
    // case no bytes do match no pixels, and it is the empty size that is refused.
    const struct {
        Size size;
        size_t bytes;
        const char* text;
    } breaches[] = {
        {{2, 2}, 15, "2 x 2 pixels in 15 bytes"},
        {{2, 2}, 17, "2 x 2 pixels in 17 bytes"},
        {{0, 2}, 0, "0 x 2 pixels in 0 bytes"},
    };
    for (const auto& [size, bytes, text] : breaches) {
        SCOPED_TRACE(text);
        const std::vector<uint8_t> pixels(bytes);
        EXPECT_BROKEN_CONTRACT(window->SetIcon(size, pixels), text);
    }
}

TEST(ErrorBox, ALongMessageIsWrappedToTheBoxAndWhatTheScreenCantHoldIsLeftToStderr) {
    const std::string path = "assets/models/characters/lusa/head_lod0_with_a_rather_long_name.dff";
    // The box is width, then lines. "assets/points.xml error:" is exactly 24 letters and still
    // fits a width of 24. The path's folders fill 30, and the file name, which has no separator,
    // is cut at 30. Each accented letter is two bytes but counts as one. In the last case the note
    // takes the third and last line, and isn't wrapped itself.
    const struct {
        const char* what;
        std::string text;
        BoxText box;
        std::string wrapped;
    } kCases[] = {
        {"short, as it stands", "It broke.\n", {20, 4}, "It broke."},
        {"between words",
         "assets/points.xml error: the trick has no score",
         {24, 4},
         "assets/points.xml error:\nthe trick has no score"},
        {"a space just past the width", "abcde fghij", {5, 4}, "abcde\nfghij"},
        {"its own breaks kept", "one two\n\nthree four", {7, 6}, "one two\n\nthree\nfour"},
        {"a path after its separators",
         path,
         {30, 8},
         "assets/models/characters/lusa/\nhead_lod0_with_a_rather_long_n\name.dff"},
        {"letters, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 ab", {4, 4}, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\nab"},
        {"more lines than the screen holds",
         "a b c d e",
         {1, 3},
         "a\nb\n... (the rest of this message is on standard error)"},
    };
    for (const auto& [what, text, box, wrapped] : kCases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(WrapForBox(text, box), wrapped);
    }
    // However long the text, no line passes the width, and none is lost below the last.
    std::string longText;
    // Every 17th word, from word0 on, has the path stuck to it. The path alone is 67 letters, so
    // these can't fit a line of 60 and must be broken inside.
    for (int word = 0; word < 200; ++word) longText += "word" + std::to_string(word) + (word % 17 ? " " : path + " ");
    const std::string wrapped = WrapForBox(longText, {60, 1000});
    size_t lines = 0;
    for (size_t start = 0; start < wrapped.size(); ++lines) {
        // The last line has no break after it: `find` gives `npos`, the minimum makes that the
        // text's end, and the next `start` ends the loop.
        const size_t end = std::min(wrapped.find('\n', start), wrapped.size());
        EXPECT_LE(end - start, 60u);
        start = end + 1;
    }
    // Lines broken at a space mostly end short of 60, so there must be more of them than full
    // lines would need.
    EXPECT_GT(lines, longText.size() / 60);
    EXPECT_NE(wrapped.find("word199"), std::string::npos);
}

}  // namespace
}  // namespace platform
