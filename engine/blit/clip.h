// Rectangle clipping for blits and fills. Any 32-bit values are safe: sums are taken in 64 bits.
#pragma once

#include <cstddef>

#include "engine/blit/blit.h"

namespace ormo {

/// `rect`, or the whole image when it is null.
BlitRect GetBlitRect(const BlitRect* rect, const BufferDesc& image);

/// Cuts both rectangles to the one size that lies inside both images; they are empty when there is none.
/// On a flipped axis the pixels that remain keep their mirrored places.
void ClipBlitRects(BlitRect& dst, int32_t dstWidth, int32_t dstHeight, BlitRect& src, int32_t srcWidth,
                   int32_t srcHeight, bool flipX, bool flipY);

/// The part of `rect` (null: everything) that lies inside the image.
BlitRect ClipFillRect(const BlitRect* rect, const BufferDesc& image);

/// The address of a clipped rectangle's top-left pixel.
inline uint8_t* FirstPixel(const BufferDesc& image, const BlitRect& rect) {
    return image.pixels + ptrdiff_t{rect.y} * image.stride + ptrdiff_t{rect.x} * BytesPerPixel(image.format);
}

}  // namespace ormo
