/// A picture in memory, with direct access to its pixels and its palette.
#pragma once

#include <memory>

#include "engine/blit/pixel_format.h"
#include "engine/core/container/sequence.h"
#include "engine/core/object/iresource.h"
#include "engine/render/core/color.h"

namespace kit {
class CImage;
}

namespace ormo {

class CColorToPackedSeq;
class ITexture;

class IPalette : public virtual IResource {
public:
    /// A new view of the packed colours as floats.
    virtual OrmoPtr<CColorToPackedSeq> GetColors() const = 0;
    /// For an image these are its palette itself: the bytes R, G, B, A, in the order of its 32-bit pixels.
    virtual OrmoPtr<IUInt32Seq> GetPackedColors() const = 0;
};

/// A kCloneShared clone shares the pixels. A 32-bit pixel is the bytes R, G, B, A.
class IImage : public virtual IResource {
public:
    /// By the depth alone: kFormatP8, kFormatR5G6B5, kFormatA8R8G8B8 or kFormatNone.
    virtual PixelFormat GetFormat() const = 0;
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    /// Bytes from one row to the next.
    virtual uint32_t GetStride() const = 0;
    /// The pixels themselves; the sequence can't change its size.
    virtual OrmoPtr<IByteSeq> GetPixels() const = 0;
    /// Ignored by an image without a palette.
    virtual void CopyPaletteFrom(IPalette* palette) = 0;
    /// Null for an image without one.
    virtual OrmoPtr<IPalette> GetPalette() const = 0;
};

class ITextureImage : public virtual IImage {
public:
    virtual const std::shared_ptr<kit::CImage>& GetImage() const = 0;
    /// A copy of the picture as it is now, filtered linearly and clamped.
    virtual OrmoPtr<ITexture> CreateTexture() const = 0;
};

}  // namespace ormo
