/*
 * Wraps a kit texture as an engine texture and draws other textures into it. Creation and cloning
 * lead to InitFromTexture, which sets the state the rest relies on: the kit texture, the logical
 * size, the format and, for a camera raster, a camera. DrawTexture passes through Draw, which
 * trims the rectangle and hands it to RenderQuad for a render target or to BlitRaster for a plain
 * texture. Limits for drawing come from the raster, not from the logical size.
 */
#include "engine/render/texture/texture.h"

#include <algorithm>
#include <utility>

#include "engine/blit/blit.h"
#include "engine/core/io/path.h"
#include "engine/render/core/core.h"
#include "engine/render/core/create_initialised.h"
#include "platform/kit/camera.h"
#include "platform/kit/image.h"
#include "platform/kit/immediate.h"
#include "platform/kit/raster.h"
#include "platform/kit/render_state.h"
#include "platform/kit/texture.h"

namespace ormo {
namespace {

/// The kit's images hold the bytes R, G, B, A. The blitter calls those B, G, R, A, but its tint goes by byte too.
BufferDesc Describe(kit::CImage& image, const kit::CRaster& origin) {
    // The image has four bytes a pixel whatever the raster holds, so only the raster's own format
    // tells whether the fourth byte counts as alpha.
    const bool hasAlpha = FormatHasAlpha(RasterFormatToBufferFormat(origin.GetFormat()));
    return {hasAlpha ? kFormatA8R8G8B8 : kFormatX8R8G8B8, image.GetPixels().data(), image.GetWidth(), image.GetHeight(),
            image.GetStride()};
}

}  // namespace

OrmoPtr<CTexture> CTexture::Wrap(std::string_view name, std::shared_ptr<kit::CTexture> kitTexture) {
    return CreateAndRun(&CTexture::InitFromTexture, name, std::move(kitTexture));
}

OrmoPtr<CTexture> CTexture::FromRaster(std::string_view name, std::shared_ptr<kit::CRaster> raster) {
    auto texture = std::make_shared<kit::CTexture>(std::move(raster));
    texture->sampling = {kit::Filter::kLinear, kit::Address::kClamp, kit::Address::kClamp};
    return Wrap(name, std::move(texture));
}

bool CTexture::InitFromTexture(std::string_view name, std::shared_ptr<kit::CTexture> texture) {
    // Tested before any member changes, so a refused texture leaves this object as it was.
    // FromRaster relies on this test for a null raster.
    if (!texture || !texture->raster) return false;
    SetNameOnly(name);
    m_texture = std::move(texture);
    const kit::CRaster& raster = *m_texture->raster;
    m_uWidth = raster.GetWidth();
    m_uHeight = raster.GetHeight();
    m_eFormat = RasterFormatToBufferFormat(raster.GetFormat());

    // A repeated call may replace a render target with a plain texture, so the old camera goes
    // first. The new one shares the raster, and what it renders lands in this texture's pixels.
    m_camera.reset();
    if (raster.GetType() == kit::RasterType::kCameraTexture) {
        m_camera = std::make_shared<kit::CCamera>();
        m_camera->raster = m_texture->raster;
    }
    return true;
}

bool CTexture::InitFromTextureSized(std::string_view name, std::shared_ptr<kit::CTexture> texture, uint32_t width,
                                    uint32_t height) {
    if (!InitFromTexture(name, std::move(texture))) return false;
    m_uWidth = width;
    m_uHeight = height;
    return true;
}

uint32_t CTexture::GetMemorySize() const {
    return static_cast<uint32_t>(sizeof(*this)) + (m_texture ? m_texture->raster->GetStride() * m_uHeight : 0);
}

// The clone shares the kit texture, and with it the pixels and the sampling. The logical size is
// passed along because InitFromTexture alone would reset it to the raster's.
OrmoPtr<IResource> CTexture::Clone(CloneMode mode) {
    if (mode == kCloneCopy) return nullptr;
    return CreateAndRun(&CTexture::InitFromTextureSized, GetName(), m_texture, m_uWidth, m_uHeight);
}

// The kit texture is shared with clones, so its new name shows through them too, while their own
// resource names stay.
void CTexture::SetName(std::string_view name) {
    SetNameOnly(name);
    if (m_texture) m_texture->SetName(GetFileStem(GetName()));
}

// White leaves the colours untinted. The pixels are not scaled to the logical size: a 256 pixel
// wide texture with a logical width of 128 yields its left 128 columns.
OrmoPtr<ITexture> CTexture::Copy(PixelFormat format, AlphaMode fallbackAlpha) {
    const OrmoPtr<ITexture> copy =
        GetSystemPtr<CCore>()->CreateTexture(m_uWidth, m_uHeight, format, fallbackAlpha, {}, /*renderTarget=*/false);
    return copy && copy->DrawTexture(this, 0, 0, kColorWhite) ? copy : nullptr;
}

bool CTexture::DrawTexture(ITexture* source, uint32_t x, uint32_t y, const Color& color) {
    if (!m_texture || !source || !source->GetTexture()) return false;
    const kit::CRaster& own = *m_texture->raster;
    // Compared unsigned, before the casts to int below, so a huge coordinate is refused here and
    // can't turn negative. It also leaves Draw at least one column and one row.
    if (x >= static_cast<uint32_t>(own.GetWidth()) || y >= static_cast<uint32_t>(own.GetHeight())) return false;

    const std::shared_ptr<kit::CRaster>& raster = source->GetTexture()->raster;
    const kit::Rect destination{static_cast<int>(x), static_cast<int>(y), raster->GetWidth(), raster->GetHeight()};
    return Draw({.source = raster, .destination = destination, .color = color});
}

// Trims the destination only; the texture coordinates stay whole. At x = 200 in a raster 256 wide,
// a source 100 wide gets a width of 56, and a render target then shows the entire source within
// those 56 pixels.
bool CTexture::Draw(Stamp stamp) {
    kit::Rect& rect = stamp.destination;
    rect.width = std::min(rect.width, m_texture->raster->GetWidth() - rect.x);
    rect.height = std::min(rect.height, m_texture->raster->GetHeight() - rect.y);
    return IsRenderTarget() ? RenderQuad(stamp) : BlitRaster(stamp);
}

bool CTexture::RenderQuad(const Stamp& stamp) {
    // From the centre of the first pixel to that of the last.
    const kit::Rect& rect = stamp.destination;
    // Hence the - 1 below: a rectangle at x = 10 with a width of 4 runs from 10 to 13.
    const kit::Vec2 first(rect.x, rect.y);
    const kit::Vec2 last(rect.x + rect.width - 1, rect.y + rect.height - 1);
    const auto corner = [&](bool right, bool bottom) {
        return kit::Vertex2D{.position = {right ? last.x : first.x, bottom ? last.y : first.y},
                             .color = ToBytes(stamp.color),
                             .uv = {right ? stamp.uvMax.x : stamp.uvMin.x, bottom ? stamp.uvMax.y : stamp.uvMin.y}};
    };
    // Strip order: top left, bottom left, top right, bottom right. The two triangles share the
    // diagonal between the middle two.
    const kit::Vertex2D quad[] = {corner(false, false), corner(false, true), corner(true, false), corner(true, true)};

    // Nothing may return between here and EndUpdate, or the camera's update would stay open; the
    // result is therefore kept in `drawn`.
    if (!m_camera->BeginUpdate()) return false;
    kit::CScopedRenderState state;
    state->raster = stamp.source;
    state->sampling.SetAddress(kit::Address::kClamp);
    state->vertexAlpha = true;
    state->depthTest = false;
    const bool drawn = kit::Draw2D(kit::Primitive::kTriangleStrip, quad);
    m_camera->EndUpdate();
    return drawn;
}

bool CTexture::BlitRaster(const Stamp& stamp) {
    kit::CRaster& own = *m_texture->raster;
    const auto source = stamp.source->ToImage();
    const auto destination = own.ToImage();
    if (!source || !destination) return false;

    // Texture coordinates become whole source pixels, with fractions dropped: for a source 64
    // wide, u from 0.25 to 0.75 gives a corner of 16 and an extent of 32.
    const kit::Vec2 size(source->GetWidth(), source->GetHeight());
    const kit::Vec2 corner = stamp.uvMin * size;
    const kit::Vec2 extent = stamp.uvMax * size - corner;
    const BlitRect from{static_cast<int32_t>(corner.x), static_cast<int32_t>(corner.y), static_cast<int32_t>(extent.x),
                        static_cast<int32_t>(extent.y)};
    const BlitRect to{stamp.destination.x, stamp.destination.y, stamp.destination.width, stamp.destination.height};
    const BlitColor tint{stamp.color.r, stamp.color.g, stamp.color.b, stamp.color.a};
    // The blit changes only the image taken from this raster, so the result has to be stored back
    // to become visible.
    if (Blit(Describe(*destination, own), Describe(*source, *stamp.source), kBlitModeModulate, 1.0f, &to, &from, false,
             false, &tint)) {
        // The image was made at this raster's size.
        (void)own.SetFromImage(*destination);
    }
    return true;
}

}  // namespace ormo
