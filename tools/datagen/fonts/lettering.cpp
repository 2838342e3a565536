/*
 * Turns text into pictures by loading each letter's outline from FreeType, transforming it and
 * blending its coverage into a canvas. DrawText() places a whole text on a given canvas, while
 * RenderGlyph() makes a separate picture of one letter with its place relative to the pen. Both
 * take shapes from the thread's CTypeCase, move them with Place() and hand them to PaintLetters().
 * FreeType's y runs up and the canvas's down, so heights change sign on the way. GetStep() sets
 * the distance between letters for measuring and drawing alike, which keeps the two in agreement.
 */
#include "tools/datagen/fonts/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <glm/ext/vector_int2.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/text/utf8.h"

namespace datagen {
namespace {

constexpr float kSubpixels = 64;         // FreeType's unit of length
constexpr float kFixedOne = 65536;       // and of ratios
constexpr float kOutlineSpacing = 0.6f;  // of the outline's thickness; keeps it off the neighbour's body

// Tried in this order until the file opens.
constexpr const char* kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu-sans-fonts",
                                        "/usr/share/fonts/TTF"};
// In the order of Typeface, whose value is the index.
constexpr std::array kFontFiles{"DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSerif-Bold.ttf"};

using Outline = std::unique_ptr<FT_GlyphRec, decltype(&FT_Done_Glyph)>;

/// FreeType's objects belong to one thread, so each has its own.
class CTypeCase {
public:
    static CTypeCase& Get() {
        thread_local CTypeCase typeCase;
        return typeCase;
    }

    // The stroker goes first, since it takes its memory from the library. Closing the library also
    // closes the faces. An Outline needs the library to free itself, so none may outlive the
    // thread's type case.
    ~CTypeCase() {
        FT_Stroker_Done(m_stroker);
        FT_Done_FreeType(m_library);
    }

    /// The letter's shape, fitted to whole rows, and how far it moves the pen before any stretch.
    std::pair<Outline, float> Load(char32_t letter, const TextStyle& style) {
        FT_Face face = Open(style.typeface);
        FT_Glyph glyph = nullptr;
        // The size is set on every call because all styles of a typeface share one face. With no
        // resolution given, FreeType assumes 72 dpi, so a point is a pixel. Embedded bitmaps are
        // refused because the stroker needs an outline. A letter that the font lacks is no error:
        // it loads the font's substitute shape.
        if (FT_Set_Char_Size(face, 0, std::lround(style.size * kSubpixels), 0, 0) != 0 ||
            FT_Load_Char(face, letter, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
            FT_Get_Glyph(face->glyph, &glyph) != 0) {
            throw std::runtime_error("can't draw the letter " + std::to_string(letter));
        }
        // FT_Get_Glyph() made a copy, which the next load won't overwrite. The linear advance is
        // not rounded to whole pixels, so small text keeps its true proportions.
        return {Outline(glyph, FT_Done_Glyph), static_cast<float>(face->glyph->linearHoriAdvance) / kFixedOne};
    }

    /// The shape grown by `radius` on every side.
    Outline Thicken(const Outline& shape, float radius) {
        FT_Stroker_Set(m_stroker, std::lround(radius * kSubpixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                       0);
        FT_Glyph glyph = shape.get();
        // The first flag picks the outer border, whose filled shape includes the letter's body.
        // The second leaves the source glyph alone, as `shape` still owns it; `glyph` then points
        // to a new one.
        if (FT_Glyph_StrokeBorder(&glyph, m_stroker, false, false) != 0)
            throw std::runtime_error("can't outline a letter");
        return {glyph, FT_Done_Glyph};
    }

private:
    CTypeCase() {
        if (FT_Init_FreeType(&m_library) != 0 || FT_Stroker_New(m_library, &m_stroker) != 0) {
            throw std::runtime_error("can't start FreeType");
        }
    }

    FT_Face Open(Typeface typeface) {
        const auto index = static_cast<size_t>(typeface);
        for (const char* folder : kFontFolders) {
            // An open face is kept for later calls, so this ends the loop at once from the second
            // use on.
            if (m_faces[index]) break;
            FT_New_Face(m_library, (std::filesystem::path(folder) / kFontFiles[index]).c_str(), 0, &m_faces[index]);
        }
        if (!m_faces[index])
            throw std::runtime_error(std::string("the font ") + kFontFiles[index] + " is not installed");
        return m_faces[index];
    }

    FT_Library m_library = nullptr;
    FT_Stroker m_stroker = nullptr;
    std::array<FT_Face, kFontFiles.size()> m_faces{};
};

/// Stretches, slants and enlarges a shape, and moves it to (x, y).
void Place(const Outline& shape, const TextStyle& style, float scale, float x, float y) {
    // FreeType's matrix takes 16.16 fixed-point numbers, so a ratio of 1 is 65536.
    const auto fixed = [&](float ratio) { return std::lround(ratio * scale * kFixedOne); };
    FT_Matrix matrix{fixed(style.stretch), fixed(style.slant), 0, fixed(1)};
    // Applied after the matrix, so x and y are in final pixels and aren't enlarged by `scale`.
    FT_Vector offset{std::lround(x * kSubpixels), std::lround(-y * kSubpixels)};
    FT_Glyph_Transform(shape.get(), &matrix, &offset);
}

void Paint(CCanvas& canvas, const Outline& shape, const CBrush& brush) {
    FT_Glyph glyph = shape.get();
    // Leaves the outline to its owner and puts a new bitmap glyph in `glyph`, which `owner` must
    // free.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, false) != 0)
        throw std::runtime_error("can't fill a letter");
    const Outline owner(glyph, FT_Done_Glyph);
    const auto& picture = *reinterpret_cast<FT_BitmapGlyph>(glyph);
    for (int y = 0; y < static_cast<int>(picture.bitmap.rows); ++y) {
        for (int x = 0; x < static_cast<int>(picture.bitmap.width); ++x) {
            // A row may be padded, so rows are `pitch` bytes apart, not `width`.
            const float coverage = picture.bitmap.buffer[y * picture.bitmap.pitch + x] / 255.0f;
            // The bitmap's top is counted upwards from the baseline: with a top of 13, its first
            // row lands on y = -13.
            const glm::ivec2 pixel{picture.left + x, y - picture.top};
            if (coverage > 0) canvas.Blend(pixel.x, pixel.y, brush.At(Vec2(pixel) + 0.5f), coverage);
        }
    }
}

/// All outlines go first, so that none covers a neighbouring letter.
void PaintLetters(CCanvas& canvas, const std::vector<Outline>& shapes, const TextStyle& style, float scale) {
    if (style.outline > 0) {
        for (const Outline& shape : shapes)
            Paint(canvas, CTypeCase::Get().Thicken(shape, style.outline * scale), style.outlineColor);
    }
    for (const Outline& shape : shapes) Paint(canvas, shape, style.color);
}

float GetStep(float advance, const TextStyle& style) {
    // With an advance of 12, a stretch of 0.88 and an outline of 1.25, the step is 10.56 + 0.75 =
    // 11.31.
    return advance * style.stretch + style.outline * kOutlineSpacing;
}

float MeasureUnlimited(std::string_view text, const TextStyle& style) {
    float width = 0;
    while (!text.empty()) width += GetStep(CTypeCase::Get().Load(ormo::TakeLetter(text), style).second, style);
    return width;
}

}  // namespace

float MeasureText(std::string_view text, const TextStyle& style) {
    const float width = MeasureUnlimited(text, style);
    return style.maxWidth > 0 ? std::min(width, style.maxWidth) : width;
}

void DrawText(CCanvas& canvas, std::string_view text, Vec2 place, const TextStyle& style) {
    const float width = MeasureText(text, style);
    // An empty text ends here; below, it would divide zero by zero.
    if (width <= 0) return;
    // 1 unless maxWidth applies. A text of 100 pixels with a limit of 80 gets 0.8, which turns a
    // stretch of 0.88 into 0.704.
    const float squeeze = width / MeasureUnlimited(text, style);
    TextStyle squeezed = style;
    squeezed.stretch *= squeeze;

    // Relies on the order of TextAlign: 0, 1 and 2 move the pen back by none, half or all of the
    // width.
    float pen = place.x - width * static_cast<float>(style.align) / 2;
    // A whole row, because Load() fits the letters to whole rows and a fraction would blur their
    // edges again.
    const float baseline = std::round(place.y + style.size * kCapitalHeight / 2);
    std::vector<Outline> shapes;
    while (!text.empty()) {
        auto [shape, advance] = CTypeCase::Get().Load(ormo::TakeLetter(text), style);
        Place(shape, squeezed, 1, pen, baseline);
        shapes.push_back(std::move(shape));
        // Takes the step from the unsqueezed style and scales it whole, so that the gap for the
        // outline shrinks too and the text ends at `width`.
        pen += GetStep(advance, style) * squeeze;
    }
    PaintLetters(canvas, shapes, style, 1);
}

GlyphPicture RenderGlyph(char32_t letter, const TextStyle& style, int scale) {
    auto [shape, advance] = CTypeCase::Get().Load(letter, style);
    // Rounded before the enlargement, so that the advance is a multiple of `scale`: a step of
    // 11.31 becomes 11, or 22 at scale 2.
    const float step = std::round(GetStep(advance, style));
    GlyphPicture picture{.advance = static_cast<int>(step) * scale};

    // The rounding of the step is shared between both sides of the letter.
    const float shift = (step - advance * style.stretch) / 2;
    Place(shape, style, 1, shift, 0);
    FT_BBox box;
    FT_Glyph_Get_CBox(shape.get(), FT_GLYPH_BBOX_SUBPIXELS, &box);
    // A blank, such as a space, has no extent; it keeps its advance and gets no picture.
    if (box.xMin >= box.xMax) return picture;

    const float margin = style.outline + 0.5f;
    // Rounds away from the letter in unscaled pixels. With an outline of 1.25, a right edge at 9.3
    // gives 11.05, so 12, or 24 at scale 2. Left and bottom edges are passed negated to round
    // outwards as well.
    const auto outward = [&](FT_Pos edge) {
        return static_cast<int>(std::ceil(static_cast<float>(edge) / kSubpixels + margin)) * scale;
    };
    picture.left = -outward(-box.xMin);
    picture.top = -outward(box.yMax);
    picture.image.emplace(outward(box.xMax) - picture.left, outward(-box.yMin) - picture.top);

    // Stretch, slant and shift are already in the shape, so this only enlarges it and moves the
    // picture's corner to the canvas's origin. Passing `style` again would stretch it twice.
    Place(shape, {.stretch = 1}, static_cast<float>(scale), static_cast<float>(-picture.left),
          static_cast<float>(-picture.top));
    std::vector<Outline> shapes;
    shapes.push_back(std::move(shape));
    PaintLetters(*picture.image, shapes, style, static_cast<float>(scale));
    return picture;
}

}  // namespace datagen
