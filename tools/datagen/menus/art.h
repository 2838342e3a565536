/// The menus' look: die-cut stickers in a few loud colours, on deep blue. Lengths are pixels of a 640 x 480 screen, and
/// pictures are painted twice as fine.
#pragma once

#include <functional>
#include <vector>

#include "tools/datagen/fonts/lettering.h"
#include "tools/datagen/modelling/canvas.h"

namespace datagen::menu {

inline constexpr Color kInk = Rgb(0x14172E);
inline constexpr Color kNight = Rgb(0x1F2A63);  ///< Panels. Every font reads on it.
inline constexpr Color kDusk = Rgb(0x33459A);   ///< Rows and wells on a panel.
inline constexpr Color kPaper = Rgb(0xFFF8E6);
inline constexpr Color kSun = Rgb(0xFFD21F);
inline constexpr Color kOrange = Rgb(0xFF7A14);  ///< With kSun, only for what has the focus.
inline constexpr Color kPink = Rgb(0xF5337A);
inline constexpr Color kTeal = Rgb(0x0FA9B8);
inline constexpr Color kLime = Rgb(0x5CC72E);
inline constexpr Color kSlate = Rgb(0x666D8C);  ///< What is disabled or locked.

constexpr Color WithAlpha(Color color, uint8_t alpha) {
    return {color.r, color.g, color.b, alpha};
}

/// By its top-left corner and its size.
struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Box Around(Vec2 centre, Vec2 size) { return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }

    Vec2 GetSize() const { return {width, height}; }
    Vec2 GetCentre() const { return {x + width / 2, y + height / 2}; }
    constexpr float GetRight() const { return x + width; }
    constexpr float GetBottom() const { return y + height; }
    constexpr Box Moved(float right, float down) const { return {x + right, y + down, width, height}; }
    constexpr Box Inset(float sides, float ends) const {
        return {x + sides, y + ends, width - 2 * sides, height - 2 * ends};
    }
    /// A part of the same height, `left` from the left edge.
    constexpr Box Column(float left, float columnWidth) const { return {x + left, y, columnWidth, height}; }
};

/// A point's distance to a shape's edge; negative inside.
using Outline = std::function<float(Vec2)>;

/// Rounded, and leaning to the right by `slant` for each pixel of height.
Outline Plate(const Box& box, float radius, float slant = 0);
Outline Circle(Vec2 centre, float radius);
/// With round ends.
Outline Stroke(Vec2 from, Vec2 to, float width);
Outline Polygon(std::vector<Vec2> corners);
/// One point is at the top.
Outline Star(Vec2 centre, float outerRadius, float innerRadius, int points);
Outline Union(Outline first, Outline second);
/// Larger all round, or smaller for a negative `margin`.
Outline Grown(Outline shape, float margin);

class CArt {
public:
    static constexpr int kTexelsPerPixel = 2;
    /// What a sticker's rim and shadow need around its shape.
    static constexpr float kStickerMargin = 5;

    explicit CArt(Vec2 size, Color background = kTransparent);

    Vec2 GetSize() const { return m_canvas.GetSize() / static_cast<float>(kTexelsPerPixel); }
    Box GetBox() const { return {0, 0, GetSize().x, GetSize().y}; }
    /// In texels.
    CCanvas& GetCanvas() { return m_canvas; }
    const CCanvas& GetCanvas() const { return m_canvas; }

    CArt& Fill(const Outline& shape, const CBrush& brush);
    /// The shape with an ink line, a pale rim and a shadow around it.
    CArt& Sticker(const Outline& shape, const CBrush& brush, Color rim = kPaper);
    CArt& Text(std::string_view text, Vec2 place, TextStyle style);
    /// Takes the colour out, as for something locked.
    CArt& Grey();

private:
    CCanvas m_canvas;
};

/// Lighter in the upper half of the box, like a glossy print.
CBrush Gloss(const Box& box, Color color);
/// Dots of `dot` on `ground`, which grow from nothing at `from` to touch at `to`.
CBrush Halftone(Color ground, Color dot, Vec2 from, Vec2 to);
CBrush Checkers(float size, Color first, Color second);
/// Italic with an ink outline.
TextStyle Headline(float size, const CBrush& color = kSun);

}  // namespace datagen::menu
