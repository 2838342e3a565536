/// Breaking a text into lines and placing its letters. Texts are UTF-8; '\n' ends a line, and a letter that the font
/// lacks takes no room.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ormo {

struct FontFace;
struct Glyph;

// A value outside either list counts as its first.
enum TextJustification : int32_t { kJustifyLeft, kJustifyCentre, kJustifyRight };
enum TextVertJustification : int32_t { kJustifyTop, kJustifyMiddle, kJustifyBottom };

/// A text lies in a block that is centred on its origin. Lengths are in units.
struct TextLayout {
    /// Lines wrap to it at blanks, and inside a word that is longer. 0: as wide as the longest line.
    float width = 0;
    /// Shows the whole lines that fit, and at least one. 0: as high as all lines.
    float height = 0;
    TextJustification justification = kJustifyCentre;
    TextVertJustification vertJustification = kJustifyTop;
    std::optional<float> spacing;  ///< In place of the font's.
    /// For stamping into a texture, not for Render: each letter is a billboard of its own, and a unit is a texel.
    bool separateLetters = false;

    [[nodiscard]] bool operator==(const TextLayout&) const = default;
};

/// Texels from the middle of the block to a glyph's top-left corner, y down.
struct PlacedGlyph {
    const Glyph* glyph;
    float x;
    float y;
};

/// Reuses its buffers from one text to the next.
class CTypesetter {
public:
    /// Shows the lines from `firstLine` on, or from as near to it as still fills the block.
    void Set(const FontFace& face, std::string_view text, const TextLayout& layout, uint32_t firstLine);

    /// Of the visible lines, in reading order and without blanks. They point into the face.
    const std::vector<PlacedGlyph>& GetGlyphs() const { return m_glyphs; }
    uint32_t GetLineCount() const { return static_cast<uint32_t>(m_lines.size()); }
    /// How many lines the block has room for.
    uint32_t GetVisibleLineCount() const { return m_uVisibleLines; }
    uint32_t GetFirstLine() const { return m_uFirstLine; }
    /// Of the block, in texels.
    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }

private:
    struct Line {
        std::string_view text;
        float width;
    };

    void BreakLines(const FontFace& face, std::string_view text, float maxWidth, float spacing);
    void PlaceLine(const FontFace& face, std::string_view text, float x, float y, float spacing);

    std::vector<Line> m_lines;  ///< The texts are only valid inside Set.
    std::vector<PlacedGlyph> m_glyphs;
    uint32_t m_uVisibleLines = 0;
    uint32_t m_uFirstLine = 0;
    float m_fWidth = 0;
    float m_fHeight = 0;
};

}  // namespace ormo
