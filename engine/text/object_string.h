/// A laid-out text: a block of letters in the XY plane of its frame, facing +Z and centred on the origin.
///
/// The letters that share a glyph page are one billboard, and so one draw. It is unlit and two-sided, and is tested
/// against the depth buffer without writing to it. Setting what is already set costs nothing, and a new text reuses the
/// billboards of the old one while its letters fit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/core/render_element.h"
#include "engine/render/effects/ibillboard.h"
#include "engine/render/texture/iletter_block.h"
#include "engine/text/text_layout.h"

namespace ormo {

class CBox;
class CFont;

class CObjectString : public CSceneElement, public virtual IRenderElement, public virtual ILetterBlock {
public:
    CObjectString(CFont* font, std::string_view text, const TextLayout& layout);

    void Render(ICamera* camera) override;

    /// A different text starts at its first line.
    void SetText(std::string_view text);
    /// Without a font there are no lines and no letters.
    void SetFont(CFont* font);
    void SetLayout(const TextLayout& layout);
    void SetColor(kit::Color color) { m_color = color; }
    /// While set, as at first, an upright camera with parallel projection draws the text on whole pixels.
    void SetPixelSnap(bool snap) { m_bPixelSnap = snap; }

    const std::string& GetText() const { return m_strText; }
    CFont* GetFont() const { return m_font; }
    const TextLayout& GetLayout() const { return m_layout; }
    kit::Color GetColor() const { return m_color; }
    [[nodiscard]] bool GetPixelSnap() const { return m_bPixelSnap; }
    OrmoPtr<IFrame> GetFrame() const { return m_frame; }
    /// Around the block, in the world. The box is reused by later calls.
    OrmoPtr<IBox> GetBoundingBox() override;
    float GetUnitsPerTexel() const override;

    uint32_t GetLineCount();
    uint32_t GetVisibleLineCount();
    /// Goes no further than leaves the block full.
    void SetFirstLine(uint32_t line);
    uint32_t GetFirstLine();

    /// The visible letters, without blanks.
    uint32_t GetLetterCount() override;
    /// The billboard that draws a letter, which is its own only with `separateLetters`. Null past the end.
    OrmoPtr<IBillboard> GetLetter(uint32_t index) override;

private:
    struct Page {
        OrmoPtr<IBillboard> billboard;
        bool used = false;
    };

    const CTypesetter& Typeset();
    void BuildPage(uint32_t index);
    void BuildSeparateLetters();
    CVector3 FindSnapOffset(const ICamera& camera) const;

    OrmoPtr<CFont> m_font;
    std::string m_strText;
    TextLayout m_layout;
    kit::Color m_color = kit::kWhite;
    uint32_t m_uFirstLine = 0;
    bool m_bPixelSnap = true;
    bool m_bStale = true;

    CTypesetter m_typesetter;
    OrmoPtr<IFrame> m_frame;
    OrmoPtr<IFrame> m_texelFrame;  ///< Below the other: scales texels to units and snaps.
    OrmoPtr<CBox> m_box;
    std::vector<Page> m_pages;
    std::vector<OrmoPtr<IBillboard>> m_letters;
    std::vector<BillboardQuad> m_quads;
};

}  // namespace ormo
