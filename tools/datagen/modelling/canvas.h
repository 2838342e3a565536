/// A picture to paint on. Lengths are pixels from the top-left corner, so the first pixel's centre is (0.5, 0.5).
/// Shapes are anti-aliased, cut at the edges, and laid over what is there by their alpha.
///
///     CCanvas sign(128, 64);
///     sign.RoundedRect({2, 2}, {126, 62}, 8, LinearGradient({0, 0}, Rgb(0xFFC020), {0, 64}, Rgb(0xE06000)))
///         .Disc({32, 32}, 20, kit::kWhite)
///         .Grain(0.1f, 16);
///     output.Write("textures/sign.png", sign.ToPng());
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "tools/datagen/modelling/color.h"
#include "tools/datagen/output.h"

namespace kit {
class CImage;
}

namespace datagen {

/// A colour, or a function from a pixel's centre to a colour.
class CBrush {
public:
    CBrush(Color color) : m_colorAt([color](Vec2) { return color; }) {}
    template <std::invocable<Vec2> Function>
    CBrush(Function colorAt) : m_colorAt(std::move(colorAt)) {}

    Color At(Vec2 point) const { return m_colorAt(point); }

private:
    std::function<Color(Vec2)> m_colorAt;
};

CBrush LinearGradient(Vec2 from, Color fromColor, Vec2 to, Color toColor);
CBrush RadialGradient(Vec2 centre, float radius, Color inner, Color outer);

class CCanvas {
public:
    CCanvas(int width, int height, Color background = kTransparent);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    Vec2 GetSize() const { return Vec2(m_width, m_height); }
    /// Outside the canvas it is transparent.
    Color GetPixel(int x, int y) const;
    /// Replaces the pixel, alpha and all. Outside the canvas it does nothing.
    void SetPixel(int x, int y, Color color);
    /// Lays `color`, thinned to `coverage` (0 to 1), over the pixel.
    void Blend(int x, int y, Color color, float coverage);

    CCanvas& Fill(const CBrush& brush);
    CCanvas& Rect(Vec2 min, Vec2 max, const CBrush& brush);
    CCanvas& RoundedRect(Vec2 min, Vec2 max, float radius, const CBrush& brush);
    /// The outline of that shape, lying inside it.
    CCanvas& Border(Vec2 min, Vec2 max, float radius, float width, const CBrush& brush);
    CCanvas& Disc(Vec2 centre, float radius, const CBrush& brush);
    /// The outline of that disc, lying inside it.
    CCanvas& Ring(Vec2 centre, float radius, float width, const CBrush& brush);
    /// With round ends.
    CCanvas& Line(Vec2 from, Vec2 to, float width, const CBrush& brush);
    /// Concave or not, wound either way.
    CCanvas& Polygon(const std::vector<Vec2>& corners, const CBrush& brush);
    /// Any shape between `min` and `max`, by a point's distance to its edge, which is negative inside.
    CCanvas& Shape(Vec2 min, Vec2 max, const std::function<float(Vec2)>& getDistance, const CBrush& brush);
    /// Another canvas, with its top-left corner here.
    CCanvas& Draw(const CCanvas& picture, int left, int top);

    /// Replaces every pixel by `change(centre, colour)`.
    CCanvas& Map(const std::function<Color(Vec2, Color)>& change);
    /// Varies the brightness by up to `strength` (0 to 1) with `Noise`, which tiles.
    CCanvas& Grain(float strength, int cells, uint32_t seed = 0, int octaves = 3);

    /// Transparent pixels take the colour of a visible neighbour, so that filtering leaves no dark fringe.
    std::shared_ptr<kit::CImage> ToImage() const;
    Bytes ToPng() const;

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    Color GetFringeColor(int x, int y) const;

    int m_width;
    int m_height;
    std::vector<Color> m_pixels;
};

}  // namespace datagen
