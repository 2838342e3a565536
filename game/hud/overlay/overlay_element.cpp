/*
 * Turns a tree of scene objects into a tree of overlay elements, and updates and draws it.
 * Construction reads each object's place, size, colour, sprite and text from its variables, then
 * does the same for its children. Text is laid out when the font, the text or the first line
 * changes, so that Render only has to draw the result. Update lets the manipulators alter an
 * element before its children are updated, and Render carries placement and opacity down from
 * parent to child.
 */
#include "game/hud/overlay/overlay_element.h"

#include <algorithm>
#include <cmath>

#include "engine/render/core/iframe.h"
#include "engine/scene/object/igame_object.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/hud/overlay/sprite_sheet.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

using kit::Vec2;

/// In pixels of a screen 480 high: an anchor is a share of the view, and a place or a size that lies screens away is
/// no layout.
constexpr NumberRange kAnchors{0, 1};
constexpr NumberRange kPlaces{-2000, 2000, "pixels"};
constexpr NumberRange kSizes{0, 2000, "pixels"};

Vec2 GetScenePosition(const IGameObject* object) {
    // Without an object this is the origin, so a root keeps its world position. A child at (130,
    // 40) under a parent at (100, 50) gets (30, -10).
    const CVector3 position = object ? object->GetFrame()->GetWorldMatrix().GetPos() : CVector3();
    return {position.x, position.y};
}

/// In texels. A block that wraps is wider than its letters.
float MeasureLetters(const CTypesetter& text) {
    if (text.GetGlyphs().empty()) return 0;
    // Both edges start on the wrong side, so that the first glyph replaces them. In a block 200
    // wide, glyphs 20 wide at -30 and 10 give the edges -30 and 30, thus 60.
    float left = text.GetWidth();
    float right = -left;
    for (const PlacedGlyph& placed : text.GetGlyphs()) {
        left = std::min(left, placed.x);
        right = std::max(right, placed.x + static_cast<float>(placed.glyph->area.width));
    }
    return right - left;
}

}  // namespace

COverlayElement::COverlayElement(IGameObject& object, const CSpriteSheet& sprites)
    : m_sprites(sprites),
      m_name(object.GetName()),
      m_visible(object.IsVisible()),
      m_position(GetScenePosition(&object) - GetScenePosition(object.GetParent())) {
    ReadVariables(object);
    for (const OrmoPtr<IGameObject>& child : *object.GetChildren()) {
        m_children.push_back(std::make_unique<COverlayElement>(*child, sprites));
    }
}

COverlayElement::~COverlayElement() = default;

void COverlayElement::ReadVariables(IGameObject& object) {
    const CObjectVariables variables(&object);
    variables.CheckNumber("position's x", m_position.x, kPlaces);
    variables.CheckNumber("position's y", m_position.y, kPlaces);
    m_anchor = {variables.GetFloat("anchorX", kAnchors), variables.GetFloat("anchorY", kAnchors)};
    m_size = {variables.GetFloat("width", kSizes), variables.GetFloat("height", kSizes)};
    if (variables.Has("color")) m_color = kit::Color::FromArgb(static_cast<uint32_t>(variables.GetInt("color")));
    if (variables.Has("align")) {
        m_align = static_cast<TextJustification>(variables.GetInt("align", kJustifyLeft, kJustifyRight));
    }
    if (const auto sprite = variables.FindString("sprite")) {
        SetSprite(*sprite);
        // Each axis is filled in by itself: a 64 by 32 sprite with a width of 128 and no height is
        // drawn 128 by 32.
        if (m_size.x == 0) m_size.x = m_sprite->size.x;
        if (m_size.y == 0) m_size.y = m_sprite->size.y;
    }
    // Stored without typesetting, which SetFont does next. Size and alignment must be read before
    // that, since the layout depends on them.
    m_text = variables.GetString("text");
    if (const auto font = variables.FindString("font")) SetFont(*font);
}

COverlayElement* COverlayElement::Find(std::string_view name) {
    // Depth first, beginning with the element itself: where names repeat, the first match in the
    // order of the children wins.
    if (name == m_name) return this;
    for (const auto& child : m_children) {
        if (COverlayElement* found = child->Find(name)) return found;
    }
    return nullptr;
}

COverlayElement& COverlayElement::operator[](std::string_view name) {
    COverlayElement* found = Find(name);
    if (!found) FatalError("Error: overlay %s has no element named '%s'.", m_name.c_str(), std::string(name).c_str());
    return *found;
}

void COverlayElement::SetSprite(std::string_view name) {
    m_sprite = &m_sprites.Get(name);
}

bool COverlayElement::HasSprite(std::string_view name) const {
    return m_sprites.Has(name);
}

bool COverlayElement::ShowsSprite(std::string_view name) const {
    return m_sprite && HasSprite(name) && m_sprite == &m_sprites.Get(name);
}

kit::Vec2 COverlayElement::GetSpriteSize() const {
    return m_sprite ? m_sprite->size : kit::Vec2(0.0f);
}

void COverlayElement::SetFont(std::string_view name) {
    m_font = GetSystemPtr<CFontManager>()->FindFont(name);
    if (!m_font) FatalError("Error: overlay %s needs the font '%s'.", m_name.c_str(), std::string(name).c_str());
    Typeset(0);
}

void COverlayElement::SetText(std::string_view text) {
    // Setting the same text each frame costs no layout, and it keeps the line to which the text
    // has scrolled. New text starts at its first line again.
    if (text == m_text) return;
    m_text = text;
    Typeset(0);
}

void COverlayElement::ScrollForward() {
    Typeset(GetFirstLine() + 1);
}

void COverlayElement::Typeset(uint32_t firstLine) {
    // Without a font the text is merely kept, and SetFont lays it out later.
    if (!m_font) return;
    const FontFace& face = m_font->GetFace();
    m_typesetter.Set(face, m_text, {.width = m_size.x, .height = m_size.y, .justification = m_align}, firstLine);
    // The typesetter measures in texels of the face; dividing by its scale gives overlay units.
    m_textSize = Vec2(MeasureLetters(m_typesetter), m_typesetter.GetHeight()) / static_cast<float>(face.scale);
}

void COverlayElement::Update(float seconds) {
    // Hidden elements are updated too, as a CFader could otherwise never bring its element back.
    for (const auto& manipulator : m_manipulators) manipulator->Update(seconds);
    for (const auto& child : m_children) child->Update(seconds);
}

void COverlayElement::Render(COverlayPainter& painter, const Placement& parent, Vec2 view, float opacity) const {
    opacity *= m_opacity;
    // Returns before the children, so a hidden or fully faded element hides everything below it.
    // Opacities multiply: 0.5 within 0.5 draws at 0.25.
    if (!m_visible || opacity <= 0) return;

    const Vec2 right(std::cos(m_angle), std::sin(m_angle));
    // The first two columns are the turned and scaled axes, whose 0 keeps the parent's position
    // out of them; the third is the origin, whose 1 brings it in. An anchor of 0.5 in a view 640
    // wide adds 320 to x. Children get the same view, so their anchors are shares of the whole
    // view too, counted from this element's origin.
    const Placement placement{parent * kit::Vec3(right * m_scale.x, 0),
                              parent * kit::Vec3(Vec2(-right.y, right.x) * m_scale.y, 0),
                              parent * kit::Vec3(m_anchor * view + m_position + m_offset, 1)};
    kit::Color color = m_color;
    // Opacity is capped at 1 because a larger product might not fit the 8 bits of alpha.
    color.a = static_cast<uint8_t>(std::lround(color.a * std::min(opacity, 1.0f)));

    if (m_sprite) painter.DrawSprite(*m_sprite, {GetLeft(m_size.x), -m_size.y / 2}, m_size, placement, color);
    if (m_font) {
        // Places the text by the full width of its block, not by the narrower m_textSize, and
        // passes the middle of that block.
        const float width = m_typesetter.GetWidth() / static_cast<float>(m_font->GetFace().scale);
        painter.DrawText(m_typesetter, m_font->GetFace(), {GetLeft(width) + width / 2, 0}, placement, color);
    }
    // Children come after this element's own sprite and text. They inherit its scale, angle and
    // opacity, but not its colour.
    for (const auto& child : m_children) child->Render(painter, placement, view, opacity);
}

}  // namespace zb_skateboarding
