/*
 * Presents a kit image as an engine resource whose pixels and palette are sequences laid over the
 * image's own memory. Init builds these views from the wrapper, and the size and format getters
 * ask the image each time, so they need a successful Init first. A texture is made from the image
 * on request.
 */
#include "engine/render/texture/texture_image.h"

#include <algorithm>

#include "engine/render/core/create_initialised.h"
#include "engine/render/core/direct_seq.h"
#include "engine/render/texture/palette.h"
#include "engine/render/texture/texture.h"
#include "platform/kit/image.h"
#include "platform/kit/raster.h"

namespace ormo {

using CImageDataSeq = CDirectSeq<uint8_t>;
using CRwPaletteSeq = CDirectSeq<uint32_t>;

bool CTextureImage::Init(std::string_view name, CRwImageWrapper* wrapper) {
    if (!wrapper || !wrapper->GetImage()) return false;
    SetName(name);
    // Must be set before the next line, since GetImage reads through it.
    m_wrapper = wrapper;
    m_pixels = CreateObject<CImageDataSeq>(GetImage()->GetPixels(), m_wrapper);
    // A second Init with an image without a palette must not keep the old one.
    m_palette.Reset();

    const std::span<kit::Color> colors = GetImage()->GetPalette();
    if (!colors.empty()) {
        const OrmoPtr<CPalette> palette = CreateObject<CPalette>();
        if (!palette || !palette->SetPackedColors(CreateObject<CRwPaletteSeq>(ViewAs<uint32_t>(colors), m_wrapper)))
            return false;
        m_palette = palette;
    }
    return m_pixels != nullptr;
}

OrmoPtr<IResource> CTextureImage::Clone(CloneMode mode) {
    // The clone uses the same wrapper, so both show one set of pixels. Other modes yield null.
    return mode == kCloneShared ? CreateInitialised<CTextureImage>(GetName(), m_wrapper) : nullptr;
}

PixelFormat CTextureImage::GetFormat() const {
    return VideoModeToBufferFormat(GetImage()->GetDepth());
}

uint32_t CTextureImage::GetWidth() const {
    return GetImage()->GetWidth();
}

uint32_t CTextureImage::GetHeight() const {
    return GetImage()->GetHeight();
}

uint32_t CTextureImage::GetStride() const {
    return GetImage()->GetStride();
}

void CTextureImage::CopyPaletteFrom(IPalette* palette) {
    const OrmoPtr<IUInt32Seq> source = palette ? palette->GetPackedColors() : nullptr;
    if (!m_palette || !source) return;
    const OrmoPtr<IUInt32Seq> own = m_palette->GetPackedColors();
    // The shorter palette sets the count: 16 source colours over 256 change the first 16 and leave
    // 240 as they were.
    for (uint32_t index = 0; index < std::min(own->GetSize(), source->GetSize()); ++index)
        own->Set(index, source->Get(index));
}

OrmoPtr<ITexture> CTextureImage::CreateTexture() const {
    return CTexture::FromRaster(GetName(), kit::CRaster::FromImage(*GetImage()));
}

}  // namespace ormo
