#include "platform/window/window.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

#include "tests/support/platform/broken_contract.h"

namespace platform {
namespace {

TEST(Window, AnIconWhosePixelsDoNotFillItsSizeIsRefused) {
    std::string error;
    const auto window = CWindow::Create("test", "test", {64, 48}, error);
    ASSERT_TRUE(window) << error;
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

}  // namespace
}  // namespace platform
