#include "engine/blit/blit.h"

#include <algorithm>
#include <cmath>

#include "engine/blit/clip.h"
#include "engine/blit/converters.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

using blit::Block;

constexpr uint8_t kHalfAlpha = 127;
constexpr uint8_t kFullAlpha = 255;

/// Values outside 0..1 wrap around.
uint8_t AlphaToByte(float alpha) {
    const float wrapped = std::fmod(alpha * 255.0f, 256.0f);
    return std::isnan(wrapped) ? 0 : static_cast<uint8_t>(static_cast<int32_t>(wrapped));
}

/// 0 stays 0 and 1 becomes 256, so that a shift by 8 clears a channel or leaves it exactly as it is.
blit::Tint ColorToBlitInts(const BlitColor& color) {
    blit::Tint tint;
    std::ranges::transform(color, tint.begin(), [](float component) {
        const uint32_t level = component > 0.0f ? static_cast<uint32_t>(std::min(component, 1.0f) * 255.0f) : 0;
        return level == 0 ? 0 : level + 1;
    });
    return tint;
}

bool BlitCopyAlphaMask(const Block& block) {
    return FormatHasAlpha(block.srcFormat) ? blit::ConvertAlphaMask(block) : blit::ConvertCopy(block);
}

bool BlitConstantAlpha(const Block& block, uint8_t alpha) {
    if (FormatHasPalette(block.dstFormat)) {
        return false;
    }
    if (alpha == 0) {
        return true;
    }
    if (alpha == kFullAlpha) {
        return blit::ConvertSourceAlpha(block);
    }
    return blit::ConvertConstantAlpha(block, (alpha + 1u) * 256);
}

/// A source without alpha takes a cheaper mode where one gives the same picture.
bool BlitAlpha(const Block& block, uint8_t alpha) {
    if (!FormatHasAlpha(block.srcFormat)) {
        if (alpha == kHalfAlpha) {
            return blit::ConvertAverage(block);
        }
        if (alpha == kFullAlpha) {
            return blit::ConvertCopy(block);
        }
    }
    return BlitConstantAlpha(block, alpha);
}

/// The bytes from the first to the end of the last pixel of a clipped rectangle, whichever way the rows run.
std::pair<const uint8_t*, const uint8_t*> SpanOf(const BufferDesc& image, const BlitRect& rect) {
    const uint8_t* const first = FirstPixel(image, rect);
    const uint8_t* const last = first + ptrdiff_t{rect.height - 1} * image.stride;
    return {std::min(first, last), std::max(first, last) + ptrdiff_t{rect.width} * BytesPerPixel(image.format)};
}

/// Whether any pixel of `to` is one of `from`. Rectangles of one image may share rows without sharing a pixel. Asked
/// only where contracts are checked.
[[maybe_unused]] bool SharePixels(const BufferDesc& dst, const BlitRect& to, const BufferDesc& src,
                                  const BlitRect& from) {
    const auto [dstBegin, dstEnd] = SpanOf(dst, to);
    const auto [srcBegin, srcEnd] = SpanOf(src, from);
    if (dstEnd <= srcBegin || srcEnd <= dstBegin) return false;
    if (dst.pixels != src.pixels || dst.stride != src.stride || BytesPerPixel(dst.format) != BytesPerPixel(src.format))
        return true;
    return to.x < from.x + from.width && from.x < to.x + to.width && to.y < from.y + from.height &&
           from.y < to.y + to.height;
}

bool BlitModulate(const Block& block, const BlitColor& color) {
    return color[3] == 0.0f || blit::ConvertModulate(block, ColorToBlitInts(color));
}

}  // namespace

bool Blit(const BufferDesc& dst, const BufferDesc& src, BlitMode mode, float constantAlpha, const BlitRect* dstRect,
          const BlitRect* srcRect, bool flipX, bool flipY, const BlitColor* color) {
    if (!dst.pixels || !src.pixels) {
        return false;
    }
    BlitRect to = GetBlitRect(dstRect, dst);
    BlitRect from = GetBlitRect(srcRect, src);
    ClipBlitRects(to, dst.width, dst.height, from, src.width, src.height, flipX, flipY);
    if (to.IsEmpty()) {
        return true;
    }
    ORMO_CHECK_MSG(!SharePixels(dst, to, src, from), "source and destination overlap");

    const ptrdiff_t srcStride = src.stride;
    const Block block{
        .dst = FirstPixel(dst, to),
        .dstStride = dst.stride,
        .dstFormat = dst.format,
        .src = FirstPixel(src, from) + (flipY ? (from.height - 1) * srcStride : 0),
        .srcStride = flipY ? -srcStride : srcStride,
        .srcFormat = src.format,
        .palette = src.palette,
        .width = to.width,
        .height = to.height,
        .flipX = flipX,
    };
    switch (mode) {
        case kBlitModeCopy: return blit::ConvertCopy(block);
        case kBlitModeAlphaMask: return BlitCopyAlphaMask(block);
        case kBlitModeAverage: return blit::ConvertAverage(block);
        case kBlitModeAlpha: return BlitAlpha(block, AlphaToByte(constantAlpha));
        case kBlitModeModulate:
            return color ? BlitModulate(block, *color) : BlitAlpha(block, AlphaToByte(constantAlpha));
    }
    return false;
}

}  // namespace ormo
