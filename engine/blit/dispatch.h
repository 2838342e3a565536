// Inside the blitter: turns a rule for one pixel into a row loop for every pair of formats, and picks the loop once for
// each call.
//
// A rule has `template <PixelFormat Dst, PixelFormat Src> uint32_t Apply(dstWord, srcWord, palette) const`, which gives
// the word to store. It may also offer `ApplyWide<Dst, Src>(dst, src, count)` for some pairs: that does the start of an
// unflipped row several pixels at a time and answers how many it did.
#pragma once

#include "engine/blit/converters.h"
#include "engine/blit/pixel_codec.h"

namespace ormo::blit {

template <PixelFormat... Formats>
struct FormatList {
    /// Calls `visit.operator()<format>()` and gives its answer; false when `format` isn't listed.
    template <class Visitor>
    [[nodiscard]] static bool Select(PixelFormat format, Visitor visit) {
        return ((format == Formats && visit.template operator()<Formats>()) || ...);
    }
};

using DestinationFormats = FormatList<kFormatA8, kFormatL8, kFormatA8L8, kFormatR5G6B5, kFormatX1R5G5B5,
                                      kFormatA1R5G5B5, kFormatR8G8B8, kFormatX8R8G8B8, kFormatA8R8G8B8>;
using SourceFormats =
    FormatList<kFormatA8, kFormatL8, kFormatP8, kFormatP8Alpha, kFormatA8L8, kFormatA8P8, kFormatR5G6B5,
               kFormatX1R5G5B5, kFormatA1R5G5B5, kFormatR8G8B8, kFormatX8R8G8B8, kFormatA8R8G8B8>;

/// The arguments are copies, so that the compiler knows that no pixel store changes them.
template <PixelFormat Dst, PixelFormat Src, class Rule>
void WalkRows(const Block block, const Rule rule) {
    constexpr ptrdiff_t kDstSize = BytesPerPixel(Dst);
    constexpr ptrdiff_t kSrcSize = BytesPerPixel(Src);
    const ptrdiff_t srcStart = block.flipX ? (block.width - 1) * kSrcSize : 0;
    const ptrdiff_t srcStep = block.flipX ? -kSrcSize : kSrcSize;

    for (ptrdiff_t y = 0; y < block.height; ++y) {
        uint8_t* dstRow = block.dst + y * block.dstStride;
        const uint8_t* srcRow = block.src + y * block.srcStride + srcStart;
        ptrdiff_t x = 0;
        if constexpr (requires { rule.template ApplyWide<Dst, Src>(dstRow, srcRow, x); }) {
            x = block.flipX ? 0 : rule.template ApplyWide<Dst, Src>(dstRow, srcRow, block.width);
        }
        for (; x < block.width; ++x) {
            uint8_t* dst = dstRow + x * kDstSize;
            const uint32_t srcWord = Load<Src>(srcRow + x * srcStep);
            Store<Dst>(dst, rule.template Apply<Dst, Src>(Load<Dst>(dst), srcWord, block.palette));
        }
    }
}

template <class Rule>
[[nodiscard]] bool Dispatch(const Block& block, const Rule& rule) {
    if (FormatHasPalette(block.srcFormat) && !block.palette) {
        return false;
    }
    return DestinationFormats::Select(block.dstFormat, [&]<PixelFormat Dst>() {
        return SourceFormats::Select(block.srcFormat, [&]<PixelFormat Src>() {
            WalkRows<Dst, Src>(block, rule);
            return true;
        });
    });
}

}  // namespace ormo::blit
