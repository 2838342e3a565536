// The rules that mix source and destination: average, source alpha, constant alpha and tint.
#include <bit>

#include "engine/blit/dispatch.h"
#include "engine/blit/wide.h"

namespace ormo::blit {
namespace {

constexpr uint32_t kFullAlpha = 255;
constexpr uint32_t kHalfWeight = 128;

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
                default: return Blend<Dst, BlendsInFields(Dst, Src)>(dstWord, src, Alpha(src) + 1);
            }
        }
    }

    template <PixelFormat Dst, PixelFormat Src>
    requires(BytesPerPixel(Dst) == 4 && Src == kFormatA8R8G8B8) ptrdiff_t
        ApplyWide(uint8_t* dst, const uint8_t* src, ptrdiff_t count)
    const {
        ptrdiff_t x = 0;
        for (; x + 4 <= count; x += 4) {
            const Words over = LoadWords(src + x * 4);
            const Words under = LoadWords(dst + x * 4);
            const Words alpha = over >> 24;
            // Full alpha gives the weight 256 and so the source's colour; only no alpha needs a case of its own.
            Words result = MixChannels(under, over, std::bit_cast<Halves>(alpha | alpha << 16) + 1);
            if constexpr (Dst == kFormatA8R8G8B8) {
                result |= kOpaque;
            } else {
                result = alpha == kFullAlpha ? over : result & kColorMask;
            }
            StoreVector(dst + x * 4, alpha == 0 ? under : result);
        }
        return x;
    }

private:
    static Words MixChannels(Words under, Words over, Halves weight) {
        const auto dst = std::bit_cast<Halves>(under);
        const auto src = std::bit_cast<Halves>(over);
        const Halves rest = 256 - weight;
        const Halves lowBytes = ((src & 0xFF) * weight + (dst & 0xFF) * rest) >> 8;
        const Halves highBytes = ((src >> 8) * weight + (dst >> 8) * rest) & 0xFF00;
        return std::bit_cast<Words>(lowBytes | highBytes);
    }
};

struct ConstantAlphaRule {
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
        constexpr LumaOrder kOrder = kFromFields ? LumaOrder::kGreenRedBlue : UsualLumaOrder(Dst);

        const Argb src = Decode<Src>(srcWord, palette);
        const uint32_t alpha = (Alpha(src) * tint[3]) >> 8;
        const Argb color = Rgb((Red(src) * tint[2]) >> 8, (Green(src) * tint[1]) >> 8, (Blue(src) * tint[0]) >> 8);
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
