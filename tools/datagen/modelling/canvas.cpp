/*
 * Paints shapes into an array of pixels by measuring how far each pixel's centre lies from the
 * shape's edge. The shape methods only supply a bounding box and a signed distance, negative
 * inside; Shape() turns the distance into coverage and Blend() lays the brush's colour over the
 * pixel. Reads outside the canvas give transparent and writes there are dropped, so shapes and
 * pictures may hang over the edges. ToPng() encodes what ToImage() builds, and neither changes the
 * canvas.
 */
#include "tools/datagen/modelling/canvas.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

#include "platform/kit/image.h"

namespace datagen {
namespace {

Vec2 GetCentre(int x, int y) {
    return Vec2(x, y) + 0.5f;
}

float DistanceToRoundedRect(Vec2 point, Vec2 min, Vec2 max, float radius) {
    const Vec2 halfSize = (max - min) / 2.0f;
    // A radius beyond half the shorter side would make the corner arcs overlap, so it is cut to
    // that half.
    radius = std::min({radius, halfSize.x, halfSize.y});
    // Folds the point into one quarter and measures from the centre of the corner's arc. For a 10
    // x 6 rectangle at the origin with radius 2, the point (12, 3) gives (4, -1) and so the
    // distance 4 + 0 - 2 = 2; the middle (5, 3) gives (-3, -1) and so 0 - 1 - 2 = -3.
    const Vec2 beyond = glm::abs(point - min - halfSize) - halfSize + radius;
    return glm::length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - radius;
}

/// 0 at `from` and 1 at `to`.
float GetShareAlong(Vec2 point, Vec2 from, Vec2 to) {
    // Equal ends would divide zero by zero. With 0 instead, a line without length becomes a dot
    // and such a gradient keeps its first colour.
    return from == to ? 0 : glm::clamp(glm::dot(point - from, to - from) / glm::dot(to - from, to - from), 0.0f, 1.0f);
}

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    return glm::distance(point, glm::mix(from, to, GetShareAlong(point, from, to)));
}

float DistanceToPolygon(Vec2 point, const std::vector<Vec2>& corners) {
    float distance = std::numeric_limits<float>::max();
    bool inside = false;
    // Starting from the last corner closes the outline. `corners` must not be empty, which
    // Polygon() ensures.
    Vec2 from = corners.back();
    for (const Vec2 to : corners) {
        distance = std::min(distance, DistanceToSegment(point, from, to));
        // Counts the sides crossed to the right of the point; an odd number means inside. As only
        // one of the two comparisons is needed to differ, a corner exactly on the row counts once
        // where the outline passes through it, and a level side never counts, so the division
        // below is never by zero.
        const bool crossesRow = (from.y > point.y) != (to.y > point.y);
        if (crossesRow && point.x < glm::mix(from.x, to.x, (point.y - from.y) / (to.y - from.y))) inside = !inside;
        from = to;
    }
    return inside ? -distance : distance;
}

}  // namespace

CBrush LinearGradient(Vec2 from, Color fromColor, Vec2 to, Color toColor) {
    // Captured by value, because the brush outlives the arguments.
    return [=](Vec2 point) { return Mix(fromColor, toColor, GetShareAlong(point, from, to)); };
}

CBrush RadialGradient(Vec2 centre, float radius, Color inner, Color outer) {
    return [=](Vec2 point) { return Mix(inner, outer, glm::distance(point, centre) / radius); };
}

CCanvas::CCanvas(int width, int height, Color background) : m_width(width), m_height(height) {
    Require(std::min(width, height) > 0 && std::max(width, height) <= kit::kMaxImageSize,
            "a canvas can't be %d x %d pixels", width, height);
    m_pixels.assign(static_cast<size_t>(width) * height, background);
}

Color CCanvas::GetPixel(int x, int y) const {
    return Contains(x, y) ? m_pixels[y * m_width + x] : kTransparent;
}

void CCanvas::SetPixel(int x, int y, Color color) {
    if (Contains(x, y)) m_pixels[y * m_width + x] = color;
}

CCanvas& CCanvas::Fill(const CBrush& brush) {
    return Rect({0, 0}, GetSize(), brush);
}

CCanvas& CCanvas::Rect(Vec2 min, Vec2 max, const CBrush& brush) {
    return RoundedRect(min, max, 0, brush);
}

CCanvas& CCanvas::RoundedRect(Vec2 min, Vec2 max, float radius, const CBrush& brush) {
    return Shape(
        min, max, [=](Vec2 point) { return DistanceToRoundedRect(point, min, max, radius); }, brush);
}

CCanvas& CCanvas::Border(Vec2 min, Vec2 max, float radius, float width, const CBrush& brush) {
    const auto getDistance = [=](Vec2 point) {
        // Folds the distance about the middle of the band. With width 4, the depths 0, 2 and 4
        // inside the edge give 0, -2 and 0, so the band lies wholly within the shape.
        return std::abs(DistanceToRoundedRect(point, min, max, radius) + width / 2) - width / 2;
    };
    return Shape(min, max, getDistance, brush);
}

CCanvas& CCanvas::Disc(Vec2 centre, float radius, const CBrush& brush) {
    return RoundedRect(centre - radius, centre + radius, radius, brush);
}

CCanvas& CCanvas::Ring(Vec2 centre, float radius, float width, const CBrush& brush) {
    return Border(centre - radius, centre + radius, radius, width, brush);
}

CCanvas& CCanvas::Line(Vec2 from, Vec2 to, float width, const CBrush& brush) {
    const auto getDistance = [=](Vec2 point) { return DistanceToSegment(point, from, to) - width / 2; };
    // The box grows by half the width on all sides, or the round ends would be cut off.
    return Shape(glm::min(from, to) - width / 2, glm::max(from, to) + width / 2, getDistance, brush);
}

CCanvas& CCanvas::Polygon(const std::vector<Vec2>& corners, const CBrush& brush) {
    Require(corners.size() >= 3, "a polygon needs three corners");
    Vec2 min = corners.front();
    Vec2 max = min;
    for (const Vec2 corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return Shape(
        min, max, [&](Vec2 point) { return DistanceToPolygon(point, corners); }, brush);
}

CCanvas& CCanvas::Shape(Vec2 min, Vec2 max, const std::function<float(Vec2)>& getDistance, const CBrush& brush) {
    // Clamping before the conversion keeps far-off coordinates within the range of int, and leaves
    // an empty loop for a shape wholly outside.
    const glm::ivec2 first(glm::clamp(glm::floor(min), Vec2(0.0f), GetSize()));
    const glm::ivec2 end(glm::clamp(glm::ceil(max), Vec2(0.0f), GetSize()));
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            // Full from half a pixel inside the edge and none from half a pixel outside. A
            // rectangle that ends at x = 2.25 is 0.25 short of the centre of pixel 2, which gives
            // 0.5 - 0.25 = 0.25, the share it covers.
            const float coverage = std::min(0.5f - getDistance(GetCentre(x, y)), 1.0f);
            if (coverage > 0) Blend(x, y, brush.At(GetCentre(x, y)), coverage);
        }
    }
    return *this;
}

CCanvas& CCanvas::Draw(const CCanvas& picture, int left, int top) {
    for (int y = 0; y < picture.m_height; ++y) {
        for (int x = 0; x < picture.m_width; ++x) Blend(left + x, top + y, picture.GetPixel(x, y), 1);
    }
    return *this;
}

CCanvas& CCanvas::Map(const std::function<Color(Vec2, Color)>& change) {
    for (int y = 0; y < m_height; ++y) {
        // Pixels are replaced in place, so a `change` that reads the canvas finds the earlier ones
        // already changed.
        for (int x = 0; x < m_width; ++x) SetPixel(x, y, change(GetCentre(x, y), GetPixel(x, y)));
    }
    return *this;
}

CCanvas& CCanvas::Grain(float strength, int cells, uint32_t seed, int octaves) {
    return Map([&](Vec2 point, Color color) {
        // Noise from 0 to 1 becomes a factor about 1: with strength 0.1, noise 0.75 gives 1.05.
        return Shade(color, 1 + strength * (2 * Noise(point / GetSize(), cells, seed, octaves) - 1));
    });
}

std::shared_ptr<kit::CImage> CCanvas::ToImage() const {
    auto image = kit::CImage::Create(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x)
            image->SetPixel(x, y, GetPixel(x, y).a > 0 ? GetPixel(x, y) : GetFringeColor(x, y));
    }
    return image;
}

Bytes CCanvas::ToPng() const {
    Bytes bytes = kit::EncodePng(*ToImage());
    Require(!bytes.empty(), "a picture can't be encoded");
    return bytes;
}

void CCanvas::Blend(int x, int y, Color color, float coverage) {
    const kit::Vec4 top = ToUnit(color);
    const kit::Vec4 bottom = ToUnit(GetPixel(x, y));
    const float topAlpha = top.a * coverage;
    const float alpha = topAlpha + bottom.a * (1 - topAlpha);
    // The colours are not premultiplied, so the top one weighs by its share of the resulting
    // alpha: 0.5 over 0.5 gives alpha 0.75 and weight 2/3. When both are transparent the pixel
    // stays, which avoids dividing by zero.
    if (alpha > 0) SetPixel(x, y, FromUnit({glm::mix(Vec3(bottom), Vec3(top), topAlpha / alpha), alpha}));
}

Color CCanvas::GetFringeColor(int x, int y) const {
    Color best = GetPixel(x, y);
    for (int down = -1; down <= 1; ++down) {
        for (int right = -1; right <= 1; ++right) {
            // Only a greater alpha wins, so the pixel keeps its own colour when no neighbour is
            // visible.
            const Color neighbour = GetPixel(x + right, y + down);
            if (neighbour.a > best.a) best = neighbour;
        }
    }
    return {best.r, best.g, best.b, 0};
}

}  // namespace datagen
