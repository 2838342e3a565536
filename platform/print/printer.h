/// Prints a picture on the default printer: one PostScript page, handed to `lp`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct PrintPage {
    std::string title;
    /// Proportions of the area that the picture is stretched over. It is fitted to the page and centred, and turned
    /// a quarter when one of page and picture is wider than tall and the other is not.
    uint32_t areaWidth = 0;
    uint32_t areaHeight = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;  ///< `width` times `height` of red, green and blue, row by row from the top.
};

/// Waits until the job is queued. False without `lp` or a printer.
[[nodiscard]] bool Print(const PrintPage& page);

}  // namespace platform
