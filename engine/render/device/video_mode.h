/// The size and depth of a picture on the display.
#pragma once

#include <cstdint>

#include "engine/blit/pixel_format.h"
#include "engine/core/container/sequence.h"

namespace ormo {

struct VideoMode {
    int32_t width = 0;   ///< Pixels.
    int32_t height = 0;  ///< Pixels.
    PixelFormat format{};

    [[nodiscard]] bool operator==(const VideoMode&) const = default;
};

/// Any value other than `kModeWindowed` means full screen.
enum WindowMode : int32_t { kModeWindowed = 1, kModeFullScreen = 2 };

using IVideoModeEnum = ISeq<VideoMode>;
using CVideoModeEnum = CStructSeqImpl<VideoMode>;

}  // namespace ormo
