/*
 * Checks that printing refuses a page whose pixel buffer is one byte too short or too long.
 */
#include "platform/print/printer.h"

#include <gmock/gmock.h>

#include "tests/support/platform/broken_contract.h"

namespace platform {
namespace {

TEST(Printer, APageWhosePixelsDoNotFillItsSizeIsRefusedBeforeItIsSpooled) {
    // Both miss 2 * 2 * 3 = 12 bytes by one.
    for (const auto& [bytes, text] :
         {std::pair{11, "2 x 2 pixels in 11 bytes"}, std::pair{13, "2 x 2 pixels in 13 bytes"}}) {
        SCOPED_TRACE(text);
        const PrintPage page{"test", 2, 2, 2, 2, std::vector<uint8_t>(bytes)};
        EXPECT_BROKEN_CONTRACT((void)Print(page), text);
    }
}

}  // namespace
}  // namespace platform
