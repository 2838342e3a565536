// The two rules that replace pixels: the converting copy and the alpha-tested copy.
#include <bit>
#include <cstring>

#include "engine/blit/dispatch.h"
#include "engine/blit/wide.h"

namespace ormo::blit {
namespace {

// The start of a row of 32-bit pixels in R5G6B5: the arithmetic of Encode.

/// Eight at a time, by parting the pixels' halves.
ptrdiff_t PackTo565(uint8_t* dst, const uint8_t* src, ptrdiff_t count) {
    ptrdiff_t x = 0;
    for (; x + 8 <= count; x += 8) {
        const auto first = std::bit_cast<Halves>(LoadWords(src + x * 4));
        const auto second = std::bit_cast<Halves>(LoadWords(src + x * 4 + sizeof(Words)));
        const Halves greenBlue = __builtin_shufflevector(first, second, 0, 2, 4, 6, 8, 10, 12, 14);
        const Halves alphaRed = __builtin_shufflevector(first, second, 1, 3, 5, 7, 9, 11, 13, 15);
        StoreVector(dst + x * 2, (alphaRed << 8 & 0xF800) | (greenBlue >> 5 & 0x07E0) | (greenBlue >> 3 & 0x001F));
    }
    return x;
}

/// Sixteen at a time, each in its 32 bits.
WIDE_TARGET ptrdiff_t PackTo565Wide(uint8_t* dst, const uint8_t* src, ptrdiff_t count) {
    ptrdiff_t x = 0;
    for (; x + 16 <= count; x += 16) {
        Words16 words;
        std::memcpy(&words, src + x * 4, sizeof(words));
        const Words16 packed = (words >> 8 & 0xF800) | (words >> 5 & 0x07E0) | (words >> 3 & 0x001F);
        const Halves16 halves = __builtin_convertvector(packed, Halves16);
        std::memcpy(dst + x * 2, &halves, sizeof(halves));
    }
    return x;
}

struct CopyRule {
    template <PixelFormat Dst, PixelFormat Src>
    uint32_t Apply(uint32_t, uint32_t srcWord, const uint32_t* palette) const {
        return Convert<Dst, Src>(srcWord, palette);
    }

    template <PixelFormat Dst, PixelFormat Src>
    requires(Dst == kFormatR5G6B5 && BytesPerPixel(Src) == 4) ptrdiff_t
        ApplyWide(uint8_t* dst, const uint8_t* src, ptrdiff_t count)
    const { return HasWideVectors() ? PackTo565Wide(dst, src, count) : PackTo565(dst, src, count); }
};

struct AlphaMaskRule {
    template <PixelFormat Dst, PixelFormat Src>
    uint32_t Apply(uint32_t dstWord, uint32_t srcWord, const uint32_t* palette) const {
        return Alpha(Decode<Src>(srcWord, palette)) == 0 ? dstWord : Convert<Dst, Src>(srcWord, palette);
    }
};

void CopyRows(const Block& block) {
    const ptrdiff_t rowSize = block.width * BytesPerPixel(block.dstFormat);
    if (block.dstStride == rowSize && block.srcStride == rowSize) {
        std::memcpy(block.dst, block.src, static_cast<size_t>(rowSize * block.height));
        return;
    }
    for (ptrdiff_t y = 0; y < block.height; ++y) {
        std::memcpy(block.dst + y * block.dstStride, block.src + y * block.srcStride, static_cast<size_t>(rowSize));
    }
}

bool CopyRowsMirrored(const Block& block) {
    // Only the size of a pixel matters, so one format of each size stands for the others.
    constexpr PixelFormat kBySize[] = {kFormatNone, kFormatL8, kFormatR5G6B5, kFormatR8G8B8, kFormatA8R8G8B8};
    return DestinationFormats::Select(kBySize[BytesPerPixel(block.dstFormat)], [&]<PixelFormat Format>() {
        WalkRows<Format, Format>(block, CopyRule{});
        return true;
    });
}

}  // namespace

bool ConvertCopy(const Block& block) {
    if (block.dstFormat != block.srcFormat) {
        return Dispatch(block, CopyRule{});
    }
    if (block.flipX) {
        return CopyRowsMirrored(block);
    }
    CopyRows(block);
    return true;
}

bool ConvertAlphaMask(const Block& block) {
    return Dispatch(block, AlphaMaskRule{});
}

}  // namespace ormo::blit
