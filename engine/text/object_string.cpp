/*
 * Sets a text in a bitmap font and draws it as textured quads. The setters only mark the text as
 * stale; Typeset does the layout and builds the billboards when a getter or Render next needs
 * them, so code that reads m_typesetter, m_pages or m_letters must go through it first. A text
 * becomes either one billboard per font page, which Render draws, or one per letter, which
 * GetLetter hands out.
 */
#include "engine/text/object_string.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/frame.h"
#include "engine/render/core/icamera.h"
#include "engine/render/model/igeometry_bucket.h"
#include "engine/text/font.h"
#include "platform/kit/render_state.h"

namespace ormo {
namespace {

constexpr uint32_t kLetterFormat = kBucketTextured | kBucketPrelit;
constexpr uint32_t kLeastQuads = 16;
constexpr float kUprightCosine = 0.9999f;

/// The typesetter's y runs down, a billboard's up.
BillboardQuad ToQuad(const PlacedGlyph& placed) {
    const kit::Rect& area = placed.glyph->area;
    const kit::Vec2 corner{area.x, area.y};
    const kit::Vec2 size{area.width, area.height};
    constexpr auto kPageSize = static_cast<float>(kGlyphPageSize);
    // A glyph of 26 by 30 placed at (10, 4) gets its centre at (23, -19). Its corners become
    // fractions of the page: texel 64 of 256 is 0.25.
    return {{placed.x + size.x / 2, -placed.y - size.y / 2}, corner / kPageSize, (corner + size) / kPageSize};
}

}  // namespace

CObjectString::CObjectString(CFont* font, std::string_view text, const TextLayout& layout)
    : m_font(font),
      m_strText(text),
      m_layout(layout),
      m_frame(CFrame::New()),
      m_texelFrame(CFrame::New()),
      m_box(CreateObject<CBox>()) {
    // m_frame carries the text's own placement; the child holds the texel scale and pixel snap,
    // which Render rewrites, so neither disturbs the other.
    m_frame->AddChild(m_texelFrame);
}

void CObjectString::SetText(std::string_view text) {
    if (text == m_strText) return;
    m_strText = text;
    m_uFirstLine = 0;
    m_bStale = true;
}

void CObjectString::SetFont(CFont* font) {
    if (font == m_font) return;
    m_font = font;
    // These billboards carry the old font's textures, and BuildPage sets a texture only on a new
    // one.
    m_pages.clear();
    m_bStale = true;
}

void CObjectString::SetLayout(const TextLayout& layout) {
    // The mark is or-ed in, so that an equal layout doesn't clear one left by another setter.
    m_bStale |= std::exchange(m_layout, layout) != layout;
}

void CObjectString::SetFirstLine(uint32_t line) {
    m_bStale |= std::exchange(m_uFirstLine, line) != line;
}

uint32_t CObjectString::GetFirstLine() {
    return Typeset().GetFirstLine();
}

uint32_t CObjectString::GetLineCount() {
    return Typeset().GetLineCount();
}

uint32_t CObjectString::GetVisibleLineCount() {
    return Typeset().GetVisibleLineCount();
}

uint32_t CObjectString::GetLetterCount() {
    return static_cast<uint32_t>(Typeset().GetGlyphs().size());
}

OrmoPtr<IBillboard> CObjectString::GetLetter(uint32_t index) {
    if (index >= GetLetterCount()) return nullptr;
    // Without separate letters this is the billboard of the letter's whole page, shared with the
    // other letters there.
    return m_layout.separateLetters ? m_letters[index] : m_pages[m_typesetter.GetGlyphs()[index].glyph->page].billboard;
}

float CObjectString::GetUnitsPerTexel() const {
    // At scale 2 a texel is half a unit. Separate letters stay at one unit a texel.
    return m_font && !m_layout.separateLetters ? 1.0f / static_cast<float>(m_font->GetFace().scale) : 1.0f;
}

const CTypesetter& CObjectString::Typeset() {
    if (!std::exchange(m_bStale, false)) return m_typesetter;
    m_letters.clear();
    if (!m_font) return m_typesetter = {};

    m_typesetter.Set(m_font->GetFace(), m_strText, m_layout, m_uFirstLine);
    if (m_layout.separateLetters) {
        m_pages.clear();
        BuildSeparateLetters();
    } else {
        m_pages.resize(m_font->GetFace().pages.size());
        for (uint32_t page = 0; page < m_pages.size(); ++page) BuildPage(page);
    }
    return m_typesetter;
}

void CObjectString::BuildPage(uint32_t index) {
    m_quads.clear();
    for (const PlacedGlyph& placed : m_typesetter.GetGlyphs()) {
        if (placed.glyph->page != index || m_quads.size() == IBillboard::kMaxQuads) continue;
        m_quads.push_back(ToQuad(placed));
    }

    Page& page = m_pages[index];
    const auto count = static_cast<uint32_t>(m_quads.size());
    // Grows only when the quads don't fit: 5 glyphs get room for 16, and 20 get 32. A missing
    // billboard counts as 0, so a failed one is tried again.
    if (count > (page.billboard ? page.billboard->GetQuadCount() : 0)) {
        // Room to spare, so that a counter or a timer keeps its billboard as it grows.
        const uint32_t capacity = std::clamp(std::bit_ceil(count), kLeastQuads, IBillboard::kMaxQuads);
        page.billboard = GetSystemPtr<CCore>()->CreateBillboard(kLetterFormat, capacity);
        if (page.billboard) {
            // The font's own page on a new billboard: only a failed allocation refuses, and shows nothing.
            (void)page.billboard->SetTexture(m_font->GetFace().pages[index]);
            m_texelFrame->AddChild(page.billboard->GetFrame());
        }
    }
    // A page without glyphs keeps its billboard for later, but Render skips it.
    page.used = count > 0 && page.billboard && page.billboard->SetQuads(m_quads);
}

void CObjectString::BuildSeparateLetters() {
    const OrmoPtr<CCore> core = GetSystemPtr<CCore>();
    for (const PlacedGlyph& placed : m_typesetter.GetGlyphs()) {
        // Adds an entry even when creation fails, so that m_letters keeps the same indices as the
        // typesetter's glyphs.
        const OrmoPtr<IBillboard>& letter = m_letters.emplace_back(core->CreateBillboard(kLetterFormat, 1));
        if (!letter) continue;
        const auto [centre, uvMin, uvMax] = ToQuad(placed);
        // As for a page: the font's own page on a new one-quad billboard.
        (void)letter->SetTextureRect(m_font->GetFace().pages[placed.glyph->page], {uvMin.x, uvMin.y, 0},
                                     {uvMax.x, uvMax.y, 0});
        letter->GetFrame()->Translate({centre.x, centre.y, 0}, kCombineReplace);
    }
}

OrmoPtr<IBox> CObjectString::GetBoundingBox() {
    const CTypesetter& block = Typeset();
    // The block is centred on the origin: 200 texels at scale 2 reach from -50 to 50 units.
    const float halfUnit = GetUnitsPerTexel() / 2;
    m_box->MakeEmpty();
    for (const float x : {-block.GetWidth(), block.GetWidth()}) {
        for (const float y : {-block.GetHeight(), block.GetHeight()}) {
            m_box->ExtendToPoint(Transformed(CVector3(x, y, 0) * halfUnit, m_frame->GetWorldMatrix()));
        }
    }
    return m_box;
}

CVector3 CObjectString::FindSnapOffset(const ICamera& camera) const {
    const Viewport& viewport = camera.GetViewport();
    if (!m_bPixelSnap || !camera.IsParallel() || viewport.width <= 0 || viewport.height <= 0) return {};

    // From the text's own space to pixels.
    CMatrix toPixels = m_frame->GetWorldMatrix() * camera.GetViewMatrix();
    toPixels.Scale({static_cast<float>(viewport.width), static_cast<float>(viewport.height), 0}, kCombineAfter);
    const CVector3 right = toPixels.GetRight();
    const CVector3 up = toPixels.GetUp();
    // Screen y runs down, so upright text has a negative up.y. A length of zero fails the test
    // too, which keeps the divisions below from dividing by zero.
    const bool upright = right.x > kUprightCosine * right.Length() && -up.y > kUprightCosine * up.Length();
    if (!upright) return {};

    const CVector3 origin = toPixels.GetPos();
    // Steps to the nearest pixel, in the text's own units: an origin at 100.3 with 2 pixels a unit
    // gives -0.15.
    return {(std::round(origin.x) - origin.x) / right.x, (std::round(origin.y) - origin.y) / up.y, 0};
}

void CObjectString::Render(ICamera* camera) {
    // Counting the letters also typesets, and finds none without a font, so m_font can be used
    // below.
    if (!camera || GetLetterCount() == 0) return;
    kit::Color color = m_color;
    color.a = ClampChannel(ChannelFromByte(color.a) * m_font->GetOpacity());
    if (color.a == 0) return;

    const float unit = GetUnitsPerTexel();
    m_texelFrame->SetMatrix({kAxisX * unit, kAxisY * unit, kAxisZ, FindSnapOffset(*camera)});

    // Outlines overlap their neighbours, which they would cut if they wrote depth.
    const kit::CScopedRenderState state;
    state->depthWrite = false;
    state->cull = kit::Cull::kNone;
    // Empty with separate letters, which Render therefore doesn't draw.
    for (const Page& page : m_pages) {
        if (!page.used) continue;
        page.billboard->SetColor(color);
        page.billboard->Render(camera);
    }
}

}  // namespace ormo
