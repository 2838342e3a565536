/*
 * Turns pictures and typeset text into textured quads. DrawSprite cuts a picture into up to nine
 * pieces and DrawText makes one quad for each glyph; both put their raster into the scoped render
 * state and leave the corners to DrawQuad, which applies the placement and draws at once. Nothing
 * is collected for later, so whatever is drawn last lies on top.
 */
#include "game/hud/overlay/overlay_painter.h"

#include <glm/common.hpp>

#include <array>

#include "engine/render/texture/itexture.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "game/hud/overlay/sprite_sheet.h"
#include "platform/kit/immediate.h"

namespace zb_skateboarding {
namespace {

using kit::Vec2;

/// Placements count from a pixel's corner, and the kit from its centre.
constexpr float kHalfPixel = 0.5f;

void DrawQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Placement& placement, kit::Color color) {
    // DrawSprite produces empty quads whenever a picture isn't stretched along an axis.
    if (min.x >= max.x || min.y >= max.y) return;
    const auto corner = [&](float x, float y, float u, float v) {
        return kit::Vertex2D{placement * kit::Vec3(x, y, 1) - kHalfPixel, kit::kNearScreenDepth, color, {u, v}};
    };
    const std::array vertices{corner(min.x, min.y, uvMin.x, uvMin.y), corner(max.x, min.y, uvMax.x, uvMin.y),
                              corner(max.x, max.y, uvMax.x, uvMax.y), corner(min.x, max.y, uvMin.x, uvMax.y)};
    constexpr std::array<uint16_t, 6> kTriangles{0, 1, 2, 0, 2, 3};
    kit::Draw2D(kit::Primitive::kTriangleList, vertices, kTriangles);
}

}  // namespace

COverlayPainter::COverlayPainter() {
    kit::GetRenderState() = {.sampling = {kit::Filter::kLinear, kit::Address::kClamp, kit::Address::kClamp},
                             .depthTest = false,
                             .depthWrite = false,
                             .vertexAlpha = true};
}

void COverlayPainter::DrawSprite(const Sprite& sprite, Vec2 corner, Vec2 size, const Placement& placement,
                                 kit::Color color) {
    m_state->raster = sprite.raster;
    // A picture 40 units wide that is drawn 100 wide has a rim of 20, so its columns end at 20, 80
    // and 100. The middle one has uvMiddle at both edges and spreads the picture's centre line
    // over 60 units. Drawn 30 wide, the rim is 15, the picture shrinks as a whole and the middle
    // column is empty.
    const Vec2 rim = glm::min(sprite.size, size) / 2.0f;
    const Vec2 uvMiddle = (sprite.uvMin + sprite.uvMax) / 2.0f;
    const std::array lines{corner, corner + rim, corner + (size - rim), corner + size};
    const std::array uvs{sprite.uvMin, uvMiddle, uvMiddle, sprite.uvMax};
    for (size_t y = 0; y + 1 < lines.size(); ++y) {
        for (size_t x = 0; x + 1 < lines.size(); ++x) {
            DrawQuad({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y}, {uvs[x].x, uvs[y].y},
                     {uvs[x + 1].x, uvs[y + 1].y}, placement, color);
        }
    }
}

void COverlayPainter::DrawText(const CTypesetter& text, const FontFace& face, Vec2 centre, const Placement& placement,
                               kit::Color color) {
    // The block begins on a whole pixel, where its letters are sharpest.
    const auto texelsPerUnit = static_cast<float>(face.scale);
    const Vec2 halfBlock = Vec2(text.GetWidth(), text.GetHeight()) / 2.0f;
    // Glyphs are measured in texels, so the axes are divided by the scale: at 2 texels to a unit,
    // a block 300 texels wide begins 75 units left of the centre.
    const Placement fromTexels{placement[0] / texelsPerUnit, placement[1] / texelsPerUnit,
                               glm::round(placement * kit::Vec3(centre - halfBlock / texelsPerUnit, 1))};

    constexpr auto kPageSize = static_cast<float>(kGlyphPageSize);
    // Going page by page sets the raster once for each page, at the price of a pass over all
    // glyphs each time.
    for (uint32_t page = 0; page < face.pages.size(); ++page) {
        m_state->raster = face.pages[page]->GetTexture()->raster;
        for (const auto& [glyph, x, y] : text.GetGlyphs()) {
            if (glyph->page != page) continue;
            const Vec2 place = halfBlock + Vec2(x, y);
            const Vec2 source(glyph->area.x, glyph->area.y);
            const Vec2 size(glyph->area.width, glyph->area.height);
            DrawQuad(place, place + size, source / kPageSize, (source + size) / kPageSize, fromTexels, color);
        }
    }
}

}  // namespace zb_skateboarding
