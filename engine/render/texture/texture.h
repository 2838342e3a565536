/// The engine's handle on one kit texture. It is of use once InitFromTexture has succeeded.
#pragma once

#include "engine/render/texture/fixed_flags_resource.h"
#include "engine/render/texture/itexture.h"
#include "platform/kit/types.h"

namespace kit {
class CCamera;
class CRaster;
}  // namespace kit

namespace ormo {

class IBillboard;

class CTexture : public CFixedFlagsResource, public virtual ITexture {
public:
    /// An initialised texture; null when InitFromTexture fails.
    static OrmoPtr<CTexture> Wrap(std::string_view name, std::shared_ptr<kit::CTexture> texture);
    /// The same over a new kit texture that filters linearly and clamps.
    static OrmoPtr<CTexture> FromRaster(std::string_view name, std::shared_ptr<kit::CRaster> raster);

    /// Takes the size and the format from the texture's raster. False without one.
    [[nodiscard]] bool InitFromTexture(std::string_view name, std::shared_ptr<kit::CTexture> texture);
    [[nodiscard]] bool InitFromTextureSized(std::string_view name, std::shared_ptr<kit::CTexture> texture,
                                            uint32_t width, uint32_t height);

    uint32_t GetMemorySize() const override;
    OrmoPtr<IResource> Clone(CloneMode mode) override;

    const std::shared_ptr<kit::CTexture>& GetTexture() const override { return m_texture; }
    PixelFormat GetFormat() const override { return m_eFormat; }
    void SetWidth(uint32_t width) override { m_uWidth = width; }
    uint32_t GetWidth() const override { return m_uWidth; }
    void SetHeight(uint32_t height) override { m_uHeight = height; }
    uint32_t GetHeight() const override { return m_uHeight; }
    [[nodiscard]] bool IsRenderTarget() const override { return m_camera != nullptr; }
    void SetName(std::string_view name) override;
    void SetNameOnly(std::string_view name) override { CResource::SetName(name); }
    [[nodiscard]] bool DrawTexture(ITexture* source, uint32_t x, uint32_t y, const Color& color) override;
    [[nodiscard]] bool DrawText(uint32_t x, uint32_t y, std::string_view text, std::string_view fontName,
                                const Color& color) override;
    OrmoPtr<ITexture> Copy(PixelFormat format, AlphaMode fallbackAlpha) override;

private:
    /// Part of a raster and the place that it is drawn to.
    struct Stamp {
        std::shared_ptr<kit::CRaster> source;
        kit::Vec2 uvMin{0.0f};
        kit::Vec2 uvMax{1.0f};
        kit::Rect destination;
        Color color;
    };

    [[nodiscard]] bool DrawLetter(IBillboard& letter, uint32_t x, uint32_t y, const Color& color);
    [[nodiscard]] bool Draw(Stamp stamp);
    [[nodiscard]] bool RenderQuad(const Stamp& stamp);
    [[nodiscard]] bool BlitRaster(const Stamp& stamp);

    std::shared_ptr<kit::CTexture> m_texture;
    std::shared_ptr<kit::CCamera> m_camera;  ///< Only for a render target.
    PixelFormat m_eFormat = kFormatA8R8G8B8;
    uint32_t m_uWidth = 0;
    uint32_t m_uHeight = 0;
};

}  // namespace ormo
