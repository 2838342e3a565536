/*
 * Fills the part of a rectangle that lies inside the image: the colour is encoded once into the
 * stored word of the image's format, which is then written to each pixel, row by row.
 */
#include "engine/blit/blit.h"
#include "engine/blit/clip.h"
#include "engine/blit/dispatch.h"

namespace ormo {
namespace {

template <PixelFormat Format>
uint32_t FillWord(blit::Argb color) {
    if constexpr (Format == kFormatA8L8) {
        // The grey is summed in the order of kFormatL8, then summed again as a grey in this
        // format's own order.
        return blit::Encode<Format>((color & blit::kOpaque) | blit::Grey(blit::Encode<kFormatL8>(color)));
    } else if constexpr (Format == kFormatX8R8G8B8) {
        // Keeps the top byte of `color`, which Encode would clear.
        return color;
    } else {
        return blit::Encode<Format>(color);
    }
}

template <PixelFormat Format>
void FillRows(uint8_t* firstPixel, ptrdiff_t stride, BlitRect area, uint32_t word) {
    for (ptrdiff_t y = 0; y < area.height; ++y) {
        for (ptrdiff_t x = 0; x < area.width; ++x) {
            blit::Store<Format>(firstPixel + y * stride + x * BytesPerPixel(Format), word);
        }
    }
}

}  // namespace

bool FillRect(const BufferDesc& image, uint32_t color, const BlitRect* rect) {
    if (!image.pixels) {
        return false;
    }
    const BlitRect area = ClipFillRect(rect, image);
    if (area.IsEmpty()) {
        return true;
    }
    // kFormatA8 is among the listed destinations, so it has to be refused before Select.
    return image.format != kFormatA8 && blit::DestinationFormats::Select(image.format, [&]<PixelFormat Format>() {
               FillRows<Format>(FirstPixel(image, area), image.stride, area, FillWord<Format>(color));
               return true;
           });
}

}  // namespace ormo
