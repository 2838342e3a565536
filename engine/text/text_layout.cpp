/*
 * Wraps a text into lines and places the glyphs of the lines in view in a block centred on the
 * origin. Set breaks the lines first, since a block without a given width or height takes its size
 * from them, then settles the first line shown and places one line after another. Lengths from the
 * layout are scaled to the face's texels on the way in, and the results stay in texels.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/font.h"
#include "engine/text/utf8.h"

namespace ormo {
namespace {

// Bounds the quotient of block and line height before it becomes an integer, as converting a float
// beyond the range of uint32_t is undefined.
constexpr float kMaxVisibleLines = 1e6f;

/// The share of the spare room that lies before the text: none, half or all.
float ShareBefore(int32_t justification) {
    static_assert(int{kJustifyCentre} == kJustifyMiddle && int{kJustifyRight} == kJustifyBottom);
    return justification == kJustifyCentre ? 0.5f : justification == kJustifyRight ? 1.0f : 0.0f;
}

struct Break {
    size_t length = 0;  ///< Bytes in the line.
    float width = 0;
};

/// The longest start of `paragraph` that fits, and never less than one letter. It ends at a blank where it can.
Break FindBreak(const FontFace& face, std::string_view paragraph, float maxWidth, float spacing) {
    Break fitted;
    Break lastWord;
    float pen = 0;
    for (std::string_view rest = paragraph; !rest.empty();) {
        const char32_t letter = TakeLetter(rest);
        const Glyph* glyph = face.FindGlyph(letter);
        const float end = pen + static_cast<float>(glyph ? glyph->advance : 0);
        if (letter == ' ') {
            lastWord = fitted;
        } else if (maxWidth > 0 && end > maxWidth && fitted.length > 0) {
            // With advances of 10, no spacing and room for 35, "ab cdef" breaks at the c, whose
            // end is 40, and yields 2 bytes of width 20; "abcdef" has no blank and yields 3 bytes
            // of width 30.
            return lastWord.length > 0 ? lastWord : fitted;
        } else if (glyph) {
            fitted = {paragraph.size() - rest.size(), end};
        }
        pen = glyph ? end + spacing : pen;
    }
    // Blanks at the end count in the length but not in the width, so they do not shift a centred
    // line.
    return {paragraph.size(), fitted.width};
}

}  // namespace

void CTypesetter::Set(const FontFace& face, std::string_view text, const TextLayout& layout, uint32_t firstLine) {
    const float scale = layout.separateLetters ? 1.0f : static_cast<float>(face.scale);
    const float spacing = layout.spacing.value_or(face.spacing) * static_cast<float>(face.scale);
    const auto lineHeight = static_cast<float>(face.lineHeight);

    m_fWidth = layout.width > 0 ? layout.width * scale : 0;
    BreakLines(face, text, m_fWidth, spacing);
    if (m_fWidth == 0) {
        for (const Line& line : m_lines) m_fWidth = std::max(m_fWidth, line.width);
    }
    if (layout.height > 0) {
        m_fHeight = layout.height * scale;
        m_uVisibleLines = static_cast<uint32_t>(std::clamp(m_fHeight / lineHeight, 1.0f, kMaxVisibleLines));
    } else {
        m_fHeight = lineHeight * static_cast<float>(GetLineCount());
        m_uVisibleLines = GetLineCount();
    }

    const uint32_t shown = std::min(m_uVisibleLines, GetLineCount());
    m_uFirstLine = std::min(firstLine, GetLineCount() - shown);
    // Lines start on whole units, where the glyphs were drawn to lie.
    const auto align = [&](float block, float used, int32_t justification) {
        // A centred line of 61 texels in a block of 100 at scale 2 would start at -30.5 and is put
        // at -32.
        return std::floor(((block - used) * ShareBefore(justification) - block / 2) / scale) * scale;
    };
    m_glyphs.clear();
    float y = align(m_fHeight, lineHeight * static_cast<float>(shown), layout.vertJustification);
    for (uint32_t i = 0; i < shown; ++i, y += lineHeight) {
        const Line& line = m_lines[m_uFirstLine + i];
        PlaceLine(face, line.text, align(m_fWidth, line.width, layout.justification), y, spacing);
    }
}

void CTypesetter::BreakLines(const FontFace& face, std::string_view text, float maxWidth, float spacing) {
    m_lines.clear();
    // An empty paragraph still makes a line, but a '\n' at the very end of the text adds none.
    while (!text.empty()) {
        std::string_view paragraph = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(paragraph.size() + 1, text.size()));
        do {
            const Break line = FindBreak(face, paragraph, maxWidth, spacing);
            m_lines.push_back({paragraph.substr(0, line.length), line.width});
            // Drops the blanks at the break. Where only blanks are left the search gives npos,
            // which `min` cuts to the paragraph's end.
            paragraph.remove_prefix(std::min(paragraph.find_first_not_of(' ', line.length), paragraph.size()));
        } while (!paragraph.empty());
    }
}

void CTypesetter::PlaceLine(const FontFace& face, std::string_view text, float x, float y, float spacing) {
    while (!text.empty()) {
        const Glyph* glyph = face.FindGlyph(TakeLetter(text));
        if (!glyph) continue;
        if (glyph->area.width > 0) {
            m_glyphs.push_back({glyph, x + static_cast<float>(glyph->left), y + static_cast<float>(glyph->top)});
        }
        x += static_cast<float>(glyph->advance) + spacing;
    }
}

}  // namespace ormo
