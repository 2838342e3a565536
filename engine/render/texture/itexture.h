/// Textures, which other textures and text can be drawn into, and dictionaries of them.
#pragma once

#include <memory>
#include <string_view>

#include "engine/blit/pixel_format.h"
#include "engine/core/container/sequence.h"
#include "engine/core/object/iresource.h"
#include "engine/render/core/color.h"

namespace kit {
class CTexture;
class CTextureDictionary;
}  // namespace kit

namespace ormo {

/// How much alpha a texture must keep when its pixel format can't be had.
enum AlphaMode : uint32_t {
    kAlphaNone,
    kAlphaOneBit,
    kAlphaGraded,
};

/// A clone shares the pixels. Coordinates are pixels from the top left.
class ITexture : public virtual IResource {
public:
    virtual const std::shared_ptr<kit::CTexture>& GetTexture() const = 0;
    virtual PixelFormat GetFormat() const = 0;
    /// The logical size, by which billboards are sized. It starts as that of the pixels.
    virtual void SetWidth(uint32_t width) = 0;
    virtual uint32_t GetWidth() const = 0;
    virtual void SetHeight(uint32_t height) = 0;
    virtual uint32_t GetHeight() const = 0;
    [[nodiscard]] virtual bool IsRenderTarget() const = 0;
    /// Also names the kit texture, after the file stem of `name`.
    virtual void SetName(std::string_view name) = 0;
    virtual void SetNameOnly(std::string_view name) = 0;

    /// Blends `source`, tinted, over this texture with its top left at (x, y); false when that lies outside. What
    /// doesn't fit is cut off a plain texture, which is converted whole for each call, and squeezed into a render
    /// target.
    [[nodiscard]] virtual bool DrawTexture(ITexture* source, uint32_t x, uint32_t y, const Color& color) = 0;
    /// Centres the text on (x, y). False, with nothing drawn, when it doesn't fit the logical size.
    [[nodiscard]] virtual bool DrawText(uint32_t x, uint32_t y, std::string_view text, std::string_view fontName,
                                        const Color& color) = 0;
    /// A new plain texture of the logical size, with this one drawn into it.
    virtual OrmoPtr<ITexture> Copy(PixelFormat format, AlphaMode fallbackAlpha) = 0;
};

using ITextureSeq = ISeq<OrmoPtr<ITexture>>;

class ITextureDict : public virtual IResource {
public:
    virtual const std::shared_ptr<kit::CTextureDictionary>& GetDictionary() const = 0;
};

}  // namespace ormo
