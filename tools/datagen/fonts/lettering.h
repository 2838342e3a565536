/// Text in pictures, drawn with FreeType from the system's DejaVu fonts. Texts are UTF-8, on one line; lengths are
/// pixels, y runs down. Safe on any thread. Throws std::runtime_error when the font file is missing.
#pragma once

#include <memory>
#include <string_view>

#include "platform/kit/image.h"

namespace datagen {

enum class Typeface { kBold, kRegular, kSerifBold };
enum class TextAlign { kLeft, kCentre, kRight };

struct TextStyle {
    float size = 18;  ///< Capitals are 0.73 times as high.
    kit::Color color = kit::kWhite;
    float outline = 0;  ///< Its thickness.
    kit::Color outlineColor = kit::kBlack;
    TextAlign align = TextAlign::kCentre;
    Typeface typeface = Typeface::kBold;
    float stretch = 0.88f;  ///< Of the width.
    float slant = 0;        ///< Sideways for each pixel of height; 0.2 is an italic.
    float maxWidth = 0;     ///< A wider text is squeezed to it; 0 for no limit.
};

inline constexpr float kCapitalHeight = 0.73f;  ///< Of the size.

float MeasureText(std::string_view text, const TextStyle& style);

/// Blends `text` over the 32-bit `image`, aligned to `x` and with the middle of its capitals at `y`. What lies outside
/// the image is cut off.
void DrawText(kit::CImage& image, std::string_view text, float x, float y, const TextStyle& style);

/// Lays `color`, thinned to `coverage` (0 to 1), over one pixel of a 32-bit image; nothing outside it.
void BlendPixel(kit::CImage& image, int x, int y, kit::Color color, float coverage);

/// One letter for a font sheet.
struct GlyphPicture {
    std::shared_ptr<kit::CImage> image;  ///< Null for a blank.
    int left = 0;                        ///< From the pen to the picture.
    int top = 0;                         ///< From the baseline to the picture; negative above it.
    int advance = 0;
};

/// Drawn `scale` times as large as the style says, but fitted to the pixel grid of the style's own size, so that it is
/// sharp at both. Every measure is a multiple of `scale`, and the picture has a clear margin.
GlyphPicture RenderGlyph(char32_t letter, const TextStyle& style, int scale);

}  // namespace datagen
