// The rules that mix source and destination: average, source alpha, constant alpha and tint.
#include <cstring>

#include "engine/blit/dispatch.h"
#include "engine/blit/wide.h"

namespace ormo::blit {
namespace {

constexpr uint32_t kFullAlpha = 255;
// Half of 256: a byte of 200 over one of 100 gives (200 * 128 + 100 * 128) >> 8 = 150.
constexpr uint32_t kHalfWeight = 128;

/// Lays the start of a row of A8R8G8B8 over 32-bit pixels, as many at a time as `Pixels` holds: the arithmetic of
/// Blend. Full alpha gives the weight 256 and so the source's colour; only no alpha needs a case of its own.
template <bool KeepsAlpha, class Pixels, class Channels>
[[gnu::always_inline]] inline ptrdiff_t BlendRow(uint8_t* dst, const uint8_t* src, ptrdiff_t count) {
    constexpr ptrdiff_t kStep = sizeof(Pixels) / 4;
    ptrdiff_t x = 0;
    for (; x + kStep <= count; x += kStep) {
        Pixels over, under;
        std::memcpy(&over, src + x * 4, sizeof(over));
        std::memcpy(&under, dst + x * 4, sizeof(under));
        const Pixels alpha = over >> 24;
        // Puts alpha + 1 in both 16-bit halves of a pixel, so that each half can weigh two
        // channels. Weight and rest add up to 256, so a sum is at most 255 * 256 = 65,280 and
        // still fits in 16 bits.
        const auto weight = (Channels)(alpha | alpha << 16) + 1;
        const Channels rest = 256 - weight;
        const auto below = (Channels)under;
        const auto above = (Channels)over;
        // Blue and red are shifted down into the low bytes; the products of green and alpha
        // already lie in the high bytes and need only the mask.
        const Channels lowBytes = ((above & 0xFF) * weight + (below & 0xFF) * rest) >> 8;
        const Channels highBytes = ((above >> 8) * weight + (below >> 8) * rest) & 0xFF00;
        Pixels result = (Pixels)(lowBytes | highBytes);
        if constexpr (KeepsAlpha) {
            result |= kOpaque;
        } else {
            // The unused top byte has to match what Apply stores: 0xFF from the copied source word
            // at full alpha, 0 after a blend.
            result = alpha == kFullAlpha ? over : result & kColorMask;
        }
        // Alpha 0 has the weight 1, which could still change the colour, and the top byte has been
        // rewritten.
        result = alpha == 0 ? under : result;
        std::memcpy(dst + x * 4, &result, sizeof(result));
    }
    // A multiple of kStep. WalkRows finishes the row with Apply, so the two must agree to the bit
    // or a seam would show.
    return x;
}

template <bool KeepsAlpha>
ptrdiff_t BlendRowBase(uint8_t* dst, const uint8_t* src, ptrdiff_t count) {
    return BlendRow<KeepsAlpha, Words, Halves>(dst, src, count);
}

template <bool KeepsAlpha>
WIDE_TARGET ptrdiff_t BlendRowWide(uint8_t* dst, const uint8_t* src, ptrdiff_t count) {
    return BlendRow<KeepsAlpha, Words8, Halves16>(dst, src, count);
}

// The source's alpha only decides whether a pixel counts: 1 averages just as 255 does.
struct AverageRule {
    template <PixelFormat Dst, PixelFormat Src>
    uint32_t Apply(uint32_t dstWord, uint32_t srcWord, const uint32_t* palette) const {
        const Argb src = Decode<Src>(srcWord, palette);
        return Alpha(src) == 0 ? dstWord : Blend<Dst, BlendsInFields(Dst, Src)>(dstWord, src, kHalfWeight);
    }
};

struct SourceAlphaRule {
    template <PixelFormat Dst, PixelFormat Src>
    uint32_t Apply(uint32_t dstWord, uint32_t srcWord, const uint32_t* palette) const {
        const Argb src = Decode<Src>(srcWord, palette);
        if constexpr (Dst == kFormatA8R8G8B8 && Src == kFormatA8) {
            // This pair is how an alpha channel gets into a colour image.
            return src | (dstWord & kColorMask);
        } else {
            switch (Alpha(src)) {
                case 0: return dstWord;
                case kFullAlpha: return Convert<Dst, Src>(srcWord, palette);
                // Blending in fields drops low bits of the weight: an alpha of 6 gives 7 >> 3 = 0
                // and leaves red and blue as they were.
                default: return Blend<Dst, BlendsInFields(Dst, Src)>(dstWord, src, Alpha(src) + 1);
            }
        }
    }

    template <PixelFormat Dst, PixelFormat Src>
    requires(BytesPerPixel(Dst) == 4 && Src == kFormatA8R8G8B8) ptrdiff_t
        ApplyWide(uint8_t* dst, const uint8_t* src, ptrdiff_t count)
    const {
        constexpr bool kKeepsAlpha = Dst == kFormatA8R8G8B8;
        return HasWideVectors() ? BlendRowWide<kKeepsAlpha>(dst, src, count)
                                : BlendRowBase<kKeepsAlpha>(dst, src, count);
    }
};

struct ConstantAlphaRule {
    // A constant alpha of 127 arrives as 32,768 and turns a source alpha of 255 into 127. Below
    // 65,536 the product stays at 254 or less, so an opaque source never fully replaces the
    // destination; a constant alpha of 255 goes to ConvertSourceAlpha instead.
    uint32_t factor;

    template <PixelFormat Dst, PixelFormat Src>
    uint32_t Apply(uint32_t dstWord, uint32_t srcWord, const uint32_t* palette) const {
        const Argb src = Decode<Src>(srcWord, palette);
        const uint32_t alpha = (Alpha(src) * factor) >> 16;
        return alpha == 0 ? dstWord : Blend<Dst, HasBlendableFields(Dst)>(dstWord, src, alpha + 1);
    }
};

struct ModulateRule {
    Tint tint;

    template <PixelFormat Dst, PixelFormat Src>
    uint32_t Apply(uint32_t dstWord, uint32_t srcWord, const uint32_t* palette) const {
        constexpr bool kFromFields = HasBlendableFields(Src) || Src == kFormatA1R5G5B5;
        // Shows only under kFormatA8L8, whose usual order is the other one.
        constexpr LumaOrder kOrder = kFromFields ? LumaOrder::kGreenRedBlue : UsualLumaOrder(Dst);

        const Argb src = Decode<Src>(srcWord, palette);
        const uint32_t alpha = (Alpha(src) * tint[3]) >> 8;
        // The tint follows the bytes in memory, so tint[0] scales blue. A factor of 128 takes 200
        // to 100.
        const Argb color = Rgb((Red(src) * tint[2]) >> 8, (Green(src) * tint[1]) >> 8, (Blue(src) * tint[0]) >> 8);
        // Blend would store 0 in the unused top byte; here it becomes 0xFF.
        if (Dst == kFormatX8R8G8B8 && alpha == kFullAlpha) {
            return kOpaque | color;
        }
        return alpha == 0 ? dstWord : Blend<Dst, HasBlendableFields(Dst), kOrder>(dstWord, color, alpha + 1);
    }
};

}  // namespace

bool ConvertAverage(const Block& block) {
    return Dispatch(block, AverageRule{});
}

bool ConvertSourceAlpha(const Block& block) {
    return Dispatch(block, SourceAlphaRule{});
}

bool ConvertConstantAlpha(const Block& block, uint32_t factor) {
    return Dispatch(block, ConstantAlphaRule{factor});
}

bool ConvertModulate(const Block& block, const Tint& tint) {
    return Dispatch(block, ModulateRule{tint});
}

}  // namespace ormo::blit
