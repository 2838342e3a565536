/*
 * Maps raster codes and display depths to buffer formats, and rounds sizes up to powers of two.
 */
#include "engine/blit/pixel_format.h"

#include <bit>

namespace ormo {

uint32_t NextPowerOfTwo(uint32_t n) {
    // Widening keeps bit_ceil defined above 2^31: it gives 2^32, which the cast cuts to 0.
    return n == 0 ? 0 : static_cast<uint32_t>(std::bit_ceil(uint64_t{n}));
}

PixelFormat RasterFormatToBufferFormat(uint32_t rasterFormat) {
    constexpr PixelFormat kByCode[16] = {
        kFormatNone,   kFormatA1R5G5B5, kFormatR5G6B5, kFormatA4R4G4B4, kFormatL8,       kFormatA8R8G8B8,
        kFormatR8G8B8, kFormatNone,     kFormatNone,   kFormatNone,     kFormatX1R5G5B5,
    };
    // Codes 11 to 15 have no entry above and so read as kFormatNone.
    return kByCode[(rasterFormat >> 8) & 0xF];
}

PixelFormat VideoModeToBufferFormat(uint32_t depth) {
    switch (depth) {
        case 8: return kFormatP8;
        case 16: return kFormatR5G6B5;
        case 32: return kFormatA8R8G8B8;
        default: return kFormatNone;
    }
}

}  // namespace ormo
