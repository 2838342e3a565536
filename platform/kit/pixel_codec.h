// Between the stored pixels of rasters and colours.
#pragma once

#include <span>

#include "platform/kit/raster.h"

namespace kit {

inline constexpr int kBlockSize = 4;  ///< Pixels along each side of a compressed block.

/// Where a pixel format keeps its channels in a little-endian word.
struct PixelLayout {
    struct Channel {
        uint8_t shift = 0;
        uint8_t bits = 0;  ///< 0 when the format lacks the channel.
    };

    uint32_t format;
    int bytes;
    Channel r, g, b, a;

    /// `pixels` holds `bytes` for each colour.
    void Decode(std::span<const uint8_t> pixels, std::span<Color> colors) const;
    void Encode(std::span<const Color> colors, std::span<uint8_t> pixels) const;
};

/// Null for an unknown pixel format.
const PixelLayout* FindPixelLayout(uint32_t pixelFormat);

constexpr int BlockBytes(Compression compression) {
    return compression == Compression::kBc1 ? 8 : 16;
}

/// One block's pixels, row by row, from its `BlockBytes(compression)` bytes.
void DecodeBlock(Compression compression, std::span<const uint8_t> block,
                 std::span<Color, kBlockSize * kBlockSize> colors);

}  // namespace kit
