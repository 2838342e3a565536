/// The image resource that the image handlers and a camera's capture fill.
#pragma once

#include <utility>

#include "engine/render/texture/fixed_flags_resource.h"
#include "engine/render/texture/itexture_image.h"

namespace ormo {

/// One kit image, shared by an image resource, its clones and their views.
class CRwImageWrapper : public virtual IObject {
public:
    explicit CRwImageWrapper(std::shared_ptr<kit::CImage> image = nullptr) : m_image(std::move(image)) {}

    void SetImage(std::shared_ptr<kit::CImage> image) { m_image = std::move(image); }
    const std::shared_ptr<kit::CImage>& GetImage() const { return m_image; }

private:
    std::shared_ptr<kit::CImage> m_image;
};

/// It is of use once Init has succeeded.
class CTextureImage : public CFixedFlagsResource, public virtual ITextureImage {
public:
    /// False when the wrapper holds no image.
    [[nodiscard]] bool Init(std::string_view name, CRwImageWrapper* wrapper);

    OrmoPtr<IResource> Clone(CloneMode mode) override;

    PixelFormat GetFormat() const override;
    uint32_t GetWidth() const override;
    uint32_t GetHeight() const override;
    uint32_t GetStride() const override;
    OrmoPtr<IByteSeq> GetPixels() const override { return m_pixels; }
    void CopyPaletteFrom(IPalette* palette) override;
    OrmoPtr<IPalette> GetPalette() const override { return m_palette; }
    const std::shared_ptr<kit::CImage>& GetImage() const override { return m_wrapper->GetImage(); }
    OrmoPtr<ITexture> CreateTexture() const override;

private:
    OrmoPtr<CRwImageWrapper> m_wrapper;
    OrmoPtr<IByteSeq> m_pixels;
    OrmoPtr<IPalette> m_palette;
};

}  // namespace ormo
