// CTexture: drawing text.
#include <glm/ext/vector_int2.hpp>

#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/iframe.h"
#include "engine/render/effects/ibillboard.h"
#include "engine/render/texture/iletter_block.h"
#include "engine/render/texture/itexture_anim.h"
#include "engine/render/texture/texture.h"
#include "platform/kit/raster.h"
#include "platform/kit/texture.h"

namespace ormo {
namespace {

/// Whether `centre` +/- `half` covers some whole pixels, all of them within `size`.
bool Fits(uint32_t centre, float half, uint32_t size) {
    // The casts cut toward zero. Centre 10 with half 4.5 gives 5 to 14, which needs a size of at
    // least 15, as the high end must lie below it. A half of 0 gives low equal to high and is
    // refused.
    const auto low = static_cast<int64_t>(static_cast<float>(centre) - half);
    const auto high = static_cast<int64_t>(static_cast<float>(centre) + half);
    return low >= 0 && low < high && high < size;
}

}  // namespace

// Here x and y are the centre of the whole text. The fit is checked for the whole block before the
// first letter is drawn, so a text that is too large leaves the texture untouched.
bool CTexture::DrawText(uint32_t x, uint32_t y, std::string_view text, std::string_view fontName, const Color& color) {
    const OrmoPtr<ILetterBlock> block =
        CallRegistered(GetSystemPtr<CCore>()->GetKinds().letterBlock, "the letters of texts", text, fontName);
    if (!m_texture || !block) return false;
    // Letters are drawn texel for texel, whatever the font's scale on screen.
    const CVector3 half = block->GetBoundingBox()->GetHalfSize() / block->GetUnitsPerTexel();
    if (!Fits(x, half.x, m_uWidth) || !Fits(y, half.y, m_uHeight)) return false;

    bool drewAll = true;
    for (uint32_t index = 0; index < block->GetLetterCount(); ++index) {
        // A letter that fails doesn't stop the later ones, but makes the result false. A null
        // letter is skipped and doesn't count as a failure.
        if (const OrmoPtr<IBillboard> letter = block->GetLetter(index)) drewAll &= DrawLetter(*letter, x, y, color);
    }
    return drewAll;
}

bool CTexture::DrawLetter(IBillboard& letter, uint32_t x, uint32_t y, const Color& color) {
    const OrmoPtr<ITextureAnim> animation = letter.GetTextureAnim();
    // A letter's picture is frame 0 of its animation. Without an animation or a page the texture
    // is null, and the letter fails.
    const TextureFrameInfo glyph = animation ? animation->GetFrameAt(0) : TextureFrameInfo();
    if (!glyph.texture) return false;

    // Y runs up in a text and down in a texture.
    const CVector3 place = letter.GetFrame()->GetWorldMatrix().GetPos();
    // For a text at (100, 50), a letter at (-8, 3) is centred on (92, 47).
    const kit::Vec2 centre(static_cast<float>(x) + place.x, static_cast<float>(y) - place.y);
    const kit::CRaster& own = *m_texture->raster;
    // Measured on the raster, because SetWidth and SetHeight can make the texture report another
    // size.
    if (centre.x >= static_cast<float>(own.GetWidth()) || centre.y >= static_cast<float>(own.GetHeight())) return false;

    const CVector3 half = letter.GetBoundingBox(0)->GetHalfSize();
    const glm::ivec2 size(2 * half.x, 2 * half.y);
    if (size.x < 1 || size.y < 1) return true;  // there is nothing to see of it
    const kit::Vec2 reach((size - 1) / 2);
    const glm::ivec2 first(centre - reach);
    // The last pixel is included, hence the + 1 below. A half width of 3.5 gives size 7 and reach
    // 3, so around centre 20 the letter covers 17 to 23, which is 7 pixels.
    const glm::ivec2 last(centre + reach);
    return Draw({.source = glyph.texture->GetTexture()->raster,
                 .uvMin = {glyph.uvMin.x, glyph.uvMin.y},
                 .uvMax = {glyph.uvMax.x, glyph.uvMax.y},
                 .destination = {first.x, first.y, last.x - first.x + 1, last.y - first.y + 1},
                 .color = color});
}

}  // namespace ormo
