/// Text in pictures, drawn with FreeType from the system's DejaVu fonts. Texts are UTF-8, on one line; lengths are
/// pixels, y runs down. Safe on any thread. Throws std::runtime_error when the font file is missing.
#pragma once

#include <optional>
#include <string_view>

#include "tools/datagen/modelling/canvas.h"

namespace datagen {

enum class Typeface { kBold, kRegular, kSerifBold };
enum class TextAlign { kLeft, kCentre, kRight };

struct TextStyle {
    float size = 18;  ///< Capitals are 0.73 times as high.
    CBrush color = kit::kWhite;
    float outline = 0;  ///< Its thickness.
    CBrush outlineColor = kit::kBlack;
    TextAlign align = TextAlign::kCentre;
    Typeface typeface = Typeface::kBold;
    float stretch = 0.88f;  ///< Of the width.
    float slant = 0;        ///< Sideways for each pixel of height; 0.2 is an italic.
    float maxWidth = 0;     ///< A wider text is squeezed to it; 0 for no limit.
};

inline constexpr float kCapitalHeight = 0.73f;  ///< Of the size.

float MeasureText(std::string_view text, const TextStyle& style);

/// Aligned to `place.x`, with the middle of its capitals at `place.y`.
void DrawText(CCanvas& canvas, std::string_view text, Vec2 place, const TextStyle& style);

/// One letter for a font sheet.
struct GlyphPicture {
    std::optional<CCanvas> image;  ///< None for a blank.
    int left = 0;                  ///< From the pen to the picture.
    int top = 0;                   ///< From the baseline to the picture; negative above it.
    int advance = 0;
};

/// Drawn `scale` times as large as the style says, but fitted to the pixel grid of the style's own size, so that it is
/// sharp at both. Every measure is a multiple of `scale`, and the picture has a clear margin.
GlyphPicture RenderGlyph(char32_t letter, const TextStyle& style, int scale);

}  // namespace datagen
