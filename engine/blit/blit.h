// The software blitter: copies, converts, blends and fills rectangles of images in memory. It never scales.
//
// It keeps no state and allocates nothing, so any thread may call it. Source and destination must not overlap.
// Every refusal is decided before the first pixel is written.
#pragma once

#include <array>
#include <cstdint>

#include "engine/blit/pixel_format.h"

namespace ormo {

struct BlitRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    [[nodiscard]] bool IsEmpty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] bool operator==(const BlitRect&) const = default;
};

/// Every pixel that the three blending modes touch ends opaque.
enum BlitMode : uint32_t {
    kBlitModeCopy = 0,       ///< Copies, converting the format.
    kBlitModeAlphaMask = 1,  ///< Copies the pixels whose alpha isn't 0.
    kBlitModeAverage = 2,    ///< Averages source and destination where the source's alpha isn't 0.
    kBlitModeAlpha = 3,      ///< Blends by the source's alpha times the constant alpha.
    kBlitModeModulate = 4,   ///< Multiplies the source by a tint, then blends by the alpha that results.
};

/// A tint; components are clamped to 0..1. They scale the bytes of a 32-bit pixel in memory order, so the first one
/// acts on the field that the format names call blue. On an image of R, G, B, A bytes a red tint is therefore red.
using BlitColor = std::array<float, 4>;

/// Draws `srcRect` of `src` at the corner of `dstRect`, clipped to both rectangles and both images. A null rectangle
/// is the whole image. `constantAlpha` serves kBlitModeAlpha, and kBlitModeModulate when `color` is null.
///
/// True also when nothing is left to draw. False for an image without pixels, an unknown mode, a palettised source
/// whose palette is needed and missing, and for palettised destinations and kFormatA4R4G4B4, which only take part in
/// copies within one format.
bool Blit(const BufferDesc& dst, const BufferDesc& src, BlitMode mode, float constantAlpha = 1.0f,
          const BlitRect* dstRect = nullptr, const BlitRect* srcRect = nullptr, bool flipX = false, bool flipY = false,
          const BlitColor* color = nullptr);

/// Sets `rect` (null: the whole image) to `color`, 0xAARRGGBB. True also when the rectangle misses the image.
/// False for an image without pixels, and for kFormatA8, kFormatA4R4G4B4 and the palettised formats.
bool FillRect(const BufferDesc& image, uint32_t color, const BlitRect* rect = nullptr);

}  // namespace ormo
