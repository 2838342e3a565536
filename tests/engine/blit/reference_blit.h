// The blitter's rules for one pixel, written the slow and obvious way: channel by channel, with run-time formats.
#pragma once

#include <array>
#include <cstdint>

#include "engine/blit/blit.h"

namespace ormo::reference {

// Channels from 0 to 255, kept as int so that differences can be negative and products do not
// wrap.
struct Pixel {
    int a, r, g, b;
};

// Fills the new low bits with copies of the field's lowest bit, not of its highest ones. In 5
// bits, 31 becomes 31 * 8 + 7 = 255 and 29 becomes 239, but 30 becomes 240.
inline int Widen(uint32_t word, int shift, int bits) {
    const int field = static_cast<int>(word >> shift) % (1 << bits);
    const int scale = 1 << (8 - bits);
    return field * scale + (field % 2 ? scale - 1 : 0);
}

// `palette` is read for indexed formats only. Its entries are direct colours, so the nested call
// can pass null. P8 and A8P8 come out opaque, whatever alpha the entry or the pixel holds.
inline Pixel Decode(PixelFormat format, uint32_t word, const uint32_t* palette) {
    const auto byte = [&](int index) { return static_cast<int>(word >> (8 * index) & 0xFF); };
    switch (format) {
        case kFormatA8: return {byte(0), 0, 0, 0};
        case kFormatL8: return {255, byte(0), byte(0), byte(0)};
        case kFormatP8:
        case kFormatA8P8: return Decode(kFormatX8R8G8B8, palette[byte(0)], nullptr);
        case kFormatP8Alpha: return Decode(kFormatA8R8G8B8, palette[byte(0)], nullptr);
        case kFormatA8L8: return {byte(1), byte(0), byte(0), byte(0)};
        case kFormatR5G6B5: return {255, Widen(word, 11, 5), Widen(word, 5, 6), Widen(word, 0, 5)};
        case kFormatX1R5G5B5:
        case kFormatA1R5G5B5:
            return {format == kFormatA1R5G5B5 && word < 0x8000 ? 0 : 255, Widen(word, 10, 5), Widen(word, 5, 5),
                    Widen(word, 0, 5)};
        default: return {format == kFormatA8R8G8B8 ? byte(3) : 255, byte(2), byte(1), byte(0)};
    }
}

inline uint32_t Encode(PixelFormat format, Pixel p, bool otherLumaOrder = false) {
    const bool blueFirst = (format == kFormatA8L8) != otherLumaOrder;
    // The sum is cut, not rounded, and floating-point addition depends on its order, so the order
    // is part of the rule. For a grey of 172, adding blue before red gives 172, and red before
    // blue gives 171.
    const auto luma = static_cast<int>(blueFirst ? 0.7154 * p.g + 0.0721 * p.b + 0.2125 * p.r
                                                 : 0.7154 * p.g + 0.2125 * p.r + 0.0721 * p.b);
    const int rgb555 = p.r / 8 * 1024 + p.g / 8 * 32 + p.b / 8;
    const auto rgb = static_cast<uint32_t>(p.r * 65536 + p.g * 256 + p.b);
    switch (format) {
        case kFormatA8: return p.a;
        case kFormatL8: return luma;
        case kFormatA8L8: return p.a * 256 + luma;
        case kFormatR5G6B5: return p.r / 8 * 2048 + p.g / 4 * 32 + p.b / 8;
        case kFormatX1R5G5B5: return rgb555;
        case kFormatA1R5G5B5: return p.a / 128 * 0x8000 + rgb555;
        case kFormatA8R8G8B8: return static_cast<uint32_t>(p.a) << 24 | rgb;
        default: return rgb;
    }
}

/// One pixel of a blit: the formats, and the words on both sides.
struct Pair {
    PixelFormat dst;
    PixelFormat src;
    uint32_t dstWord;
    uint32_t srcWord;
    const uint32_t* palette;

    bool Is(PixelFormat to, PixelFormat from) const { return dst == to && src == from; }
    Pixel Source() const { return Decode(src, srcWord, palette); }
    // A1R5G5B5 is left out on purpose here: it is mixed in 8 bits although its colours have 5.
    bool FieldDestination() const { return dst == kFormatR5G6B5 || dst == kFormatX1R5G5B5; }
    bool FieldPair() const { return FieldDestination() && (src == kFormatP8Alpha || src == kFormatA8R8G8B8); }

    /// `mix(source, destination, bits)` is given each channel in 8 bits, or in the destination's own width.
    uint32_t Combine(Pixel s, bool inFields, const auto& mix, bool otherLumaOrder = false) const {
        // A null palette is enough because a destination with a palette does not come this far.
        const Pixel d = Decode(dst, dstWord, nullptr);
        const auto channel = [&](int over, int under, int fieldBits) {
            const int cut = inFields ? 8 - fieldBits : 0;
            return mix(over >> cut, under >> cut, 8 - cut) << cut;
        };
        const int greenBits = dst == kFormatR5G6B5 ? 6 : 5;
        // The alpha written is 255, not a mix, so averaging onto A8R8G8B8 leaves an opaque pixel.
        return Encode(dst, {255, channel(s.r, d.r, 5), channel(s.g, d.g, greenBits), channel(s.b, d.b, 5)},
                      otherLumaOrder);
    }

    uint32_t Blend(Pixel s, int alpha, bool inFields, bool otherLumaOrder = false) const {
        const auto mix = [&](int over, int under, int bits) {
            // Adding 1 makes alpha 255 a full 256 / 256, which gives exactly the source. In fields
            // the weight loses low bits: alpha 7 gives 8 >> 3 = 1 of 32 for red but 8 >> 2 = 2 of
            // 64 for green, so white over black changes only green, by one step.
            return under + (((over - under) * ((alpha + 1) >> (8 - bits))) >> bits);
        };
        // Alpha 0 must return the word itself, since Combine would still set the alpha to 255 and
        // drop unused bits.
        return alpha == 0 ? dstWord : Combine(s, inFields, mix, otherLumaOrder);
    }
};

inline uint32_t Copy(const Pair& p) {
    // These pairs move the raw word, so bits without a meaning in the destination survive. From A8
    // to L8, the alpha becomes the brightness.
    if (p.dst == p.src || p.Is(kFormatL8, kFormatA8) || p.Is(kFormatX1R5G5B5, kFormatA1R5G5B5) ||
        p.Is(kFormatX8R8G8B8, kFormatA8R8G8B8)) {
        return p.srcWord;
    }
    if (p.Is(kFormatX8R8G8B8, kFormatP8) || p.Is(kFormatX8R8G8B8, kFormatP8Alpha)) {
        return p.palette[p.srcWord];
    }
    if (p.Is(kFormatX8R8G8B8, kFormatA8P8)) {
        // The pixel's own alpha byte lands in the unused top byte of X8R8G8B8.
        return p.srcWord / 256 << 24 | Encode(p.dst, p.Source());
    }
    return Encode(p.dst, p.Source(), p.Is(kFormatL8, kFormatX8R8G8B8) || p.Is(kFormatA8L8, kFormatA8R8G8B8));
}

inline uint32_t AlphaMask(const Pair& p) {
    // Only an alpha of exactly 0 hides the pixel; an alpha of 1 already copies it whole.
    return p.Source().a == 0 ? p.dstWord : Copy(p);
}

inline uint32_t Average(const Pair& p) {
    // Alpha decides whether the pixel is drawn but does not weigh the mix.
    const auto mix = [](int over, int under, int) { return (over + under) / 2; };
    return p.Source().a == 0 ? p.dstWord : p.Combine(p.Source(), p.FieldPair(), mix);
}

inline uint32_t SourceAlpha(const Pair& p) {
    if (p.Is(kFormatA8R8G8B8, kFormatA8)) {
        return p.srcWord << 24 | (p.dstWord & 0xFFFFFF);
    }
    // Opaque pixels go through Copy, which can keep raw bits and may add the luma in another order
    // than Blend does.
    return p.Source().a == 255 ? Copy(p) : p.Blend(p.Source(), p.Source().a, p.FieldPair());
}

inline uint32_t ConstantAlpha(const Pair& p, int constant) {
    // The constant scales the pixel's own alpha: an opaque pixel with 127 gives 255 * 128 / 256 =
    // 127.
    return p.Blend(p.Source(), p.Source().a * (constant + 1) / 256, p.FieldDestination());
}

inline uint32_t Modulate(const Pair& p, const std::array<int, 4>& tint) {
    const Pixel s = p.Source();
    // `tint` is ordered blue, green, red, alpha, in 256ths, so 256 leaves a channel unchanged.
    const Pixel tinted{s.a * tint[3] / 256, s.r * tint[2] / 256, s.g * tint[1] / 256, s.b * tint[0] / 256};
    const bool otherOrder = p.dst == kFormatA8L8 && p.src >= kFormatR5G6B5 && p.src <= kFormatA1R5G5B5;
    if (tinted.a == 255) {
        // An alpha of 255 is reached only by an opaque pixel with a full tint alpha. Encoding as
        // A8R8G8B8 then writes 0xFF into the unused byte of X8R8G8B8, where a blend writes 0.
        return Encode(p.dst == kFormatX8R8G8B8 ? kFormatA8R8G8B8 : p.dst, tinted, otherOrder);
    }
    return p.Blend(tinted, tinted.a, p.FieldDestination(), otherOrder);
}

}  // namespace ormo::reference
