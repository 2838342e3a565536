// Inside the blitter: one converter for each way of combining pixels. Each answers false, having written nothing, for a
// pair of formats that it doesn't handle or a palettised source without a palette.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/blit/pixel_format.h"

namespace ormo::blit {

/// A clipped, non-empty block. For a vertical flip `src` is the last row and `srcStride` points upwards.
struct Block {
    uint8_t* dst;
    ptrdiff_t dstStride;
    PixelFormat dstFormat;
    const uint8_t* src;
    ptrdiff_t srcStride;
    PixelFormat srcFormat;
    const uint32_t* palette;
    ptrdiff_t width;
    ptrdiff_t height;
    bool flipX;
};

/// Factors out of 256 for the four bytes of a 32-bit pixel, in memory order.
using Tint = std::array<uint32_t, 4>;

[[nodiscard]] bool ConvertCopy(const Block& block);
[[nodiscard]] bool ConvertAlphaMask(const Block& block);
[[nodiscard]] bool ConvertAverage(const Block& block);
[[nodiscard]] bool ConvertSourceAlpha(const Block& block);
/// `factor`, out of 65,536 and below it, scales the source's alpha.
[[nodiscard]] bool ConvertConstantAlpha(const Block& block, uint32_t factor);
[[nodiscard]] bool ConvertModulate(const Block& block, const Tint& tint);

}  // namespace ormo::blit
