// The pixel formats of images in memory, and the descriptor through which the blitter sees such an image.
#pragma once

#include <cstdint>

namespace ormo {

/// A name lists the fields of a little-endian word from its top bit down: kFormatA8R8G8B8 is the bytes B, G, R, A.
enum PixelFormat : uint32_t {
    kFormatNone = 0,
    kFormatA8 = 1,       ///< Alpha only; its colour is black.
    kFormatL8 = 2,       ///< Grey.
    kFormatP8 = 3,       ///< Palette index; opaque whatever the entry's alpha.
    kFormatP8Alpha = 4,  ///< Palette index; the entry's alpha counts.
    kFormatA8L8 = 5,     ///< Grey, then alpha.
    kFormatA8P8 = 6,     ///< Palette index, then a byte that no blit treats as alpha.
    kFormatR5G6B5 = 7,
    kFormatX1R5G5B5 = 8,
    kFormatA1R5G5B5 = 9,
    kFormatR8G8B8 = 10,
    kFormatX8R8G8B8 = 11,
    kFormatA8R8G8B8 = 12,
    kFormatA4R4G4B4 = 13,  ///< Can only be copied to an image of the same format.
};

/// 0 for a value that is no format.
constexpr uint32_t BitsPerPixel(uint32_t format) {
    constexpr uint8_t kBits[] = {0, 8, 8, 8, 8, 16, 16, 16, 16, 16, 24, 32, 32, 16};
    return format < sizeof(kBits) ? kBits[format] : 0;
}

constexpr uint32_t BytesPerPixel(uint32_t format) {
    return BitsPerPixel(format) / 8;
}

[[nodiscard]] constexpr bool FormatHasAlpha(uint32_t format) {
    return format == kFormatA8 || format == kFormatP8Alpha || format == kFormatA8L8 || format == kFormatA8P8 ||
           format == kFormatA1R5G5B5 || format == kFormatA8R8G8B8 || format == kFormatA4R4G4B4;
}

[[nodiscard]] constexpr bool FormatHasPalette(uint32_t format) {
    return format == kFormatP8 || format == kFormatP8Alpha || format == kFormatA8P8;
}

/// The smallest power of two not below `n`. 0 stays 0, and so does anything above 2^31, which has none.
uint32_t NextPowerOfTwo(uint32_t n);

/// The format named by bits 8 to 11 of one of the kit's raster format words, or kFormatNone.
PixelFormat RasterFormatToBufferFormat(uint32_t rasterFormat);

/// The format of a display mode with `depth` bits a pixel (8, 16 or 32), or kFormatNone.
PixelFormat VideoModeToBufferFormat(uint32_t depth);

/// One image in memory. It owns nothing: pixels and palette must outlive every blit that is given it.
struct BufferDesc {
    BufferDesc(PixelFormat pixelFormat, void* firstRow, int32_t columns, int32_t rows, int32_t rowStride,
               const uint32_t* colorTable = nullptr)
        : format(pixelFormat),
          pixels(static_cast<uint8_t*>(firstRow)),
          palette(colorTable),
          width(columns),
          height(rows),
          stride(rowStride) {}

    PixelFormat format;
    uint8_t* pixels;
    const uint32_t* palette;  ///< 256 entries 0xAARRGGBB; only for the palettised formats.
    int32_t width;
    int32_t height;
    int32_t stride;  ///< Bytes from one row to the next.
};

}  // namespace ormo
