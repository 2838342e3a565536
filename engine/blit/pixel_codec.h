// Inside the blitter: how one pixel of each format is read, written, converted and blended.
//
// A pixel travels as its stored word, zero-extended to 32 bits, and is decoded to an `Argb`. Everything here is chosen
// at compile time, so that each row loop is left with the arithmetic of its own pair of formats.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/blit/pixel_format.h"

namespace ormo::blit {

static_assert(std::endian::native == std::endian::little, "pixels are loaded as little-endian words");

using Argb = uint32_t;  ///< 0xAARRGGBB

constexpr Argb kOpaque = 0xFF000000;
constexpr Argb kColorMask = 0x00FFFFFF;
constexpr Argb kRedBlueMask = 0x00FF00FF;
constexpr Argb kGreenMask = 0x0000FF00;

constexpr uint32_t Alpha(Argb color) {
    return color >> 24;
}
constexpr uint32_t Red(Argb color) {
    return (color >> 16) & 0xFF;
}
constexpr uint32_t Green(Argb color) {
    return (color >> 8) & 0xFF;
}
constexpr uint32_t Blue(Argb color) {
    return color & 0xFF;
}
constexpr Argb Rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return red << 16 | green << 8 | blue;
}
constexpr Argb Grey(uint32_t level) {
    return level * 0x010101;
}

/// True for the destinations that can be blended in their 5- and 6-bit fields, without widening them.
[[nodiscard]] constexpr bool HasBlendableFields(PixelFormat format) {
    return format == kFormatR5G6B5 || format == kFormatX1R5G5B5;
}

/// Averaging and source-alpha blending work in the destination's fields only under full-colour sources with alpha.
[[nodiscard]] constexpr bool BlendsInFields(PixelFormat dst, PixelFormat src) {
    return HasBlendableFields(dst) && (src == kFormatP8Alpha || src == kFormatA8R8G8B8);
}

template <PixelFormat Format>
uint32_t Load(const uint8_t* pixel) {
    if constexpr (BytesPerPixel(Format) == 1) {
        return *pixel;
    } else if constexpr (BytesPerPixel(Format) == 3) {
        return Rgb(pixel[2], pixel[1], pixel[0]);
    } else {
        std::conditional_t<BytesPerPixel(Format) == 2, uint16_t, uint32_t> word;
        std::memcpy(&word, pixel, sizeof(word));
        return word;
    }
}

template <PixelFormat Format>
void Store(uint8_t* pixel, uint32_t word) {
    if constexpr (BytesPerPixel(Format) == 2) {
        const auto half = static_cast<uint16_t>(word);
        std::memcpy(pixel, &half, sizeof(half));
    } else {
        std::memcpy(pixel, &word, BytesPerPixel(Format));
    }
}

/// The `Bits`-wide field at `shift`, as a byte whose new low bits repeat the field's lowest.
template <int Bits>
constexpr uint32_t Widen(uint32_t word, int shift) {
    const uint32_t field = (word >> shift) & ((1u << Bits) - 1);
    return field << (8 - Bits) | (field & 1) * (0xFFu >> Bits);
}

/// The sum is rounded after each term and then truncated, so the order shows: a few greys come out one level lower.
enum class LumaOrder { kGreenRedBlue, kGreenBlueRed };

constexpr LumaOrder UsualLumaOrder(PixelFormat dst) {
    return dst == kFormatA8L8 ? LumaOrder::kGreenBlueRed : LumaOrder::kGreenRedBlue;
}

template <LumaOrder Order>
constexpr uint32_t Luminance(Argb color) {
    const double red = 0.2125 * Red(color);
    const double green = 0.7154 * Green(color);
    const double blue = 0.0721 * Blue(color);
    return static_cast<uint32_t>(Order == LumaOrder::kGreenRedBlue ? green + red + blue : green + blue + red);
}

template <PixelFormat Format>
constexpr Argb Decode(uint32_t word, [[maybe_unused]] const uint32_t* palette = nullptr) {
    if constexpr (Format == kFormatA8) {
        return word << 24;
    } else if constexpr (Format == kFormatL8) {
        return kOpaque | Grey(word);
    } else if constexpr (Format == kFormatP8 || Format == kFormatA8P8) {
        return kOpaque | palette[word & 0xFF];
    } else if constexpr (Format == kFormatP8Alpha) {
        return palette[word];
    } else if constexpr (Format == kFormatA8L8) {
        return (word >> 8) << 24 | Grey(word & 0xFF);
    } else if constexpr (Format == kFormatR5G6B5) {
        return kOpaque | Rgb(Widen<5>(word, 11), Widen<6>(word, 5), Widen<5>(word, 0));
    } else if constexpr (Format == kFormatX1R5G5B5) {
        return kOpaque | Rgb(Widen<5>(word, 10), Widen<5>(word, 5), Widen<5>(word, 0));
    } else if constexpr (Format == kFormatA1R5G5B5) {
        return Decode<kFormatX1R5G5B5>(word) & ((word >> 15) * kOpaque | kColorMask);
    } else if constexpr (Format == kFormatR8G8B8 || Format == kFormatX8R8G8B8) {
        return kOpaque | word;
    } else {
        static_assert(Format == kFormatA8R8G8B8);
        return word;
    }
}

template <PixelFormat Format, LumaOrder Order = UsualLumaOrder(Format)>
constexpr uint32_t Encode(Argb color) {
    if constexpr (Format == kFormatA8) {
        return Alpha(color);
    } else if constexpr (Format == kFormatL8) {
        return Luminance<Order>(color);
    } else if constexpr (Format == kFormatA8L8) {
        return Alpha(color) << 8 | Luminance<Order>(color);
    } else if constexpr (Format == kFormatR5G6B5) {
        return (color >> 8 & 0xF800) | (color >> 5 & 0x07E0) | (color >> 3 & 0x001F);
    } else if constexpr (Format == kFormatX1R5G5B5) {
        return (color >> 9 & 0x7C00) | (color >> 6 & 0x03E0) | (color >> 3 & 0x001F);
    } else if constexpr (Format == kFormatA1R5G5B5) {
        return (color >> 16 & 0x8000) | Encode<kFormatX1R5G5B5>(color);
    } else if constexpr (Format == kFormatR8G8B8 || Format == kFormatX8R8G8B8) {
        return color & kColorMask;
    } else {
        static_assert(Format == kFormatA8R8G8B8);
        return color;
    }
}

/// True when a copy stores the source word as it is; its alpha then lands in the unused bits, or becomes the grey.
[[nodiscard]] constexpr bool CopiesWord(PixelFormat dst, PixelFormat src) {
    return dst == src || (dst == kFormatL8 && src == kFormatA8) || (dst == kFormatX1R5G5B5 && src == kFormatA1R5G5B5) ||
           (dst == kFormatX8R8G8B8 && src == kFormatA8R8G8B8);
}

/// The word that a plain copy stores.
template <PixelFormat Dst, PixelFormat Src>
constexpr uint32_t Convert(uint32_t word, [[maybe_unused]] const uint32_t* palette) {
    if constexpr (CopiesWord(Dst, Src)) {
        return word;
    } else if constexpr (Dst == kFormatX8R8G8B8 && Src == kFormatA8P8) {
        return (word >> 8) << 24 | (palette[word & 0xFF] & kColorMask);
    } else if constexpr (Dst == kFormatX8R8G8B8 && FormatHasPalette(Src)) {
        return palette[word];
    } else if constexpr (Dst == kFormatL8 && Src == kFormatX8R8G8B8) {
        return Encode<Dst, LumaOrder::kGreenBlueRed>(word);
    } else if constexpr (Dst == kFormatA8L8 && Src == kFormatA8R8G8B8) {
        return Encode<Dst, LumaOrder::kGreenRedBlue>(word);
    } else {
        return Encode<Dst>(Decode<Src>(word, palette));
    }
}

/// Mixes the fields under `mask` by `weight` out of 2^`bits`. The gap above each field must hold `bits` bits.
constexpr uint32_t MixFields(uint32_t dst, uint32_t src, uint32_t mask, uint32_t weight, int bits) {
    return (((src & mask) * weight + (dst & mask) * ((1u << bits) - weight)) >> bits) & mask;
}

/// The opaque pixel that results from laying `src` over `dstWord` with `weight` out of 256.
template <PixelFormat Dst, bool InFields, LumaOrder Order = UsualLumaOrder(Dst)>
constexpr uint32_t Blend(uint32_t dstWord, Argb src, uint32_t weight) {
    if constexpr (InFields) {
        constexpr int kGreenBits = Dst == kFormatR5G6B5 ? 6 : 5;
        const uint32_t srcWord = Encode<Dst>(src);
        return MixFields(dstWord, srcWord, Encode<Dst>(kRedBlueMask), weight >> 3, 5) |
               MixFields(dstWord, srcWord, Encode<Dst>(kGreenMask), weight >> (8 - kGreenBits), kGreenBits);
    } else {
        const Argb dst = Decode<Dst>(dstWord);
        return Encode<Dst, Order>(kOpaque | MixFields(dst, src, kRedBlueMask, weight, 8) |
                                  MixFields(dst, src, kGreenMask, weight, 8));
    }
}

}  // namespace ormo::blit
