/*
 * Draws text from glyphs packed into integers. The constructor paints the glyphs side by side into
 * one raster, `Print` turns characters into textured quads that pile up in a queue, and `Flush`
 * draws them in one call. `GlyphOf` and the order of `kGlyphs` must agree, since the index picks
 * both the bits and the cell of the sheet.
 */
#include "platform/kit/debug_font.h"

#include "platform/kit/image.h"
#include "platform/kit/raster.h"
#include "platform/kit/render_state.h"

namespace kit {
namespace {

/// Three dots wide and five high: each octal digit is a row, from the top, with its highest bit on the left.
constexpr uint16_t kGlyphs[] = {
    000000, 022202, 055000, 057575, 036236, 051245, 025253, 022000, 012221,
    042224, 052725, 002720,  // space ! " # $ % & ' ( ) * +
    000024, 000700, 000002, 011244, 075557, 026227, 071747, 071317, 055711,
    074717, 074757, 071122,  // , - . / 0 1 2 3 4 5 6 7
    075757, 075717, 002020, 002024, 012421, 007070, 042124, 061202, 025743,
    025755, 065656, 034443,  // 8 9 : ; < = > ? @ A B C
    065556, 074647, 074644, 034553, 055755, 072227, 011152, 055655, 044447,
    057755, 065555, 025552,  // D E F G H I J K L M N O
    065644, 025563, 065655, 034216, 072222, 055557, 055552, 055775, 055255,
    055222, 071247, 064446,                                                  // P Q R S T U V W X Y Z [
    044211, 031113, 025000, 000007, 042000, 032623, 022222, 062326, 003600,  // \ ] ^ _ ` { | } ~
};
constexpr int kGlyphCount = int(std::size(kGlyphs));
constexpr int kDotColumns = 3;
constexpr int kDotRows = 5;
constexpr int kDotSize = 2;  // pixels
constexpr int kMargin = 1;   // pixels
constexpr int kLetterCount = 26;

// Small letters take the capitals' glyphs, so the table skips them and what follows moves down by
// 26: 'a' gives 33, like 'A', and '{' gives 123 - 32 - 26 = 65. Anything outside the printable
// range, negative chars included, shows as '?'.
int GlyphOf(char character) {
    if (character < ' ' || character > '~') {
        return GlyphOf('?');
    }
    if (character >= 'a' && character <= 'z') {
        return character - 'a' + GlyphOf('A');
    }
    return character - ' ' - (character > 'z' ? kLetterCount : 0);
}

bool IsInked(uint16_t glyph, int x, int y) {
    const int column = (x - kMargin) / kDotSize;
    const int row = (y - kMargin) / kDotSize;
    // The margin needs its own test because integer division rounds towards zero: at x = 0, (0 -
    // 1) / 2 is 0 and would pass for the first column.
    const bool inside = x >= kMargin && y >= kMargin && column < kDotColumns && row < kDotRows;
    // Bit 14 is the top-left dot and bit 0 the bottom-right one: row 1, column 2 reads bit 14 - 3
    // - 2 = 9.
    return inside && (glyph >> (kDotRows * kDotColumns - 1 - row * kDotColumns - column) & 1);
}

}  // namespace

CDebugFont::CDebugFont(Color foreground, Color background) {
    const auto sheet = CImage::Create(kGlyphCount * kCellWidth, kCellHeight);
    for (int y = 0; y < sheet->GetHeight(); ++y) {
        for (int x = 0; x < sheet->GetWidth(); ++x) {
            sheet->SetPixel(x, y, IsInked(kGlyphs[x / kCellWidth], x % kCellWidth, y) ? foreground : background);
        }
    }
    m_sheet = CRaster::FromImage(*sheet);
}

void CDebugFont::Print(std::string_view text, int x, int y) {
    constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
    constexpr Vec2 kCell(kCellWidth, kCellHeight);
    constexpr float kHalfPixel = 0.5f;

    Vec2 pen(x, y);
    for (const char character : text) {
        if (character == '\n') {
            pen = {x, pen.y + kCellHeight};
            continue;
        }
        for (const Vec2& corner : kCorners) {
            // The sheet is a single row of cells, so u selects the glyph and v spans the full
            // height.
            const Vec2 uv((GlyphOf(character) + corner.x) / kGlyphCount, corner.y);
            m_vertices.push_back({pen + corner * kCell - kHalfPixel, kNearScreenDepth, kWhite, uv});
        }
        pen.x += kCellWidth;
    }
}

void CDebugFont::Flush() {
    if (m_vertices.empty()) {
        return;
    }
    // Has to outlive the draw, as the caller's states come back when it goes out of scope.
    const CScopedRenderState saved;
    GetRenderState() = {.raster = m_sheet, .sampling = {Filter::kNearest}, .depthTest = false, .depthWrite = false};
    Draw2D(Primitive::kTriangleList, m_vertices);
    m_vertices.clear();
}

}  // namespace kit
