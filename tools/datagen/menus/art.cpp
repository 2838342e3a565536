/*
 * Paints pictures from two kinds of function: outlines, which give a point's signed distance to an
 * edge, and brushes, which give its colour. Outlines are built from one another by combining
 * distances, and CArt::Fill turns them into soft-edged pixels on a canvas. Callers work in screen
 * pixels throughout; only CArt multiplies by kScale on the way to the canvas and divides on the
 * way back. Painting calls return the picture so that they can be chained, and later ones cover
 * earlier ones.
 */
#include "tools/datagen/menus/art.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen::menu {
namespace {

constexpr float kScale = CArt::kTexelsPerPixel;
constexpr float kInkWidth = 1.5f;
constexpr float kRimWidth = 1.75f;
constexpr Vec2 kShadowOffset{1.0f, 1.5f};
constexpr float kDotPitch = 7;

// Clamping the share keeps the nearest point on the segment, which gives strokes their round ends.
// From (0, 0) to (10, 0), the point (13, 4) has a share of 1.3, cut to 1, and a distance of 5. The
// two ends must differ, since the share divides by the squared length.
float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float share = std::clamp(glm::dot(point - from, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::length(point - from - along * share);
}

CBrush InTexels(CBrush brush) {
    return [brush = std::move(brush)](Vec2 texel) { return brush.At(texel / kScale); };
}

}  // namespace

Outline Plate(const Box& box, float radius, float slant) {
    const Vec2 centre = box.GetCentre();
    // The lean is taken out of the width so that the slanted plate still fits its box. For a box
    // of 100 x 20 with radius 4 and slant 0.2, the reach is 50 - 4 - 2 = 44 across and 10 - 4 = 6
    // down.
    const Vec2 reach = box.GetSize() / 2.0f - Vec2(radius + std::abs(slant) * box.height / 2, radius);
    return [=](Vec2 point) {
        const Vec2 offset = point - centre;
        // Shearing the point back lets an upright rounded box answer for a leaning one. Outside,
        // the length of the positive parts counts; inside, both are negative and the nearer side
        // decides.
        const Vec2 beyond = glm::abs(Vec2(offset.x + slant * offset.y, offset.y)) - reach;
        return glm::length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - radius;
    };
}

Outline Circle(Vec2 centre, float radius) {
    return [=](Vec2 point) { return glm::length(point - centre) - radius; };
}

Outline Stroke(Vec2 from, Vec2 to, float width) {
    return [=](Vec2 point) { return DistanceToSegment(point, from, to) - width / 2; };
}

// Needs at least one corner, and joins the last to the first by itself. The sign comes from
// counting the edges that cross a ray to one side of the point: an odd count means inside.
Outline Polygon(std::vector<Vec2> corners) {
    return [corners = std::move(corners)](Vec2 point) {
        float distance = INFINITY;
        bool inside = false;
        Vec2 from = corners.back();
        for (const Vec2 to : corners) {
            distance = std::min(distance, DistanceToSegment(point, from, to));
            // Using the same strict comparison for both ends counts a shared corner once, and a
            // level edge never spans, so the division below cannot be by zero.
            const bool spans = (from.y > point.y) != (to.y > point.y);
            inside ^= spans && point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y);
            from = to;
        }
        return inside ? -distance : distance;
    };
}

Outline Star(Vec2 centre, float outerRadius, float innerRadius, int points) {
    std::vector<Vec2> corners;
    for (int corner = 0; corner < 2 * points; ++corner) {
        // With y running down, the minus before the cosine puts corner 0 at the top. Five points
        // make ten corners, 36 degrees apart, alternating between the outer and inner radius.
        const float angle = std::numbers::pi_v<float> * corner / points;
        corners.push_back(centre + Vec2(std::sin(angle), -std::cos(angle)) * (corner % 2 ? innerRadius : outerRadius));
    }
    return Polygon(std::move(corners));
}

Outline Union(Outline first, Outline second) {
    return [=](Vec2 point) { return std::min(first(point), second(point)); };
}

Outline Grown(Outline shape, float margin) {
    return [=](Vec2 point) { return shape(point) - margin; };
}

CArt::CArt(Vec2 size, Color background)
    : m_canvas(static_cast<int>(size.x * kScale), static_cast<int>(size.y * kScale), background) {}

CArt& CArt::Fill(const Outline& shape, const CBrush& brush) {
    // Most shapes are small, so whole tiles are ruled out by the distance from their middle.
    constexpr int kTile = 16;
    const auto distanceInTexels = [&](Vec2 texel) { return shape(texel / kScale) * kScale; };
    for (int top = 0; top < m_canvas.GetHeight(); top += kTile) {
        for (int left = 0; left < m_canvas.GetWidth(); left += kTile) {
            const float tileDistance = distanceInTexels(Vec2(left, top) + kTile / 2.0f);
            // No texel centre in a tile is further than about 11 from its middle, so a limit of 16
            // leaves room for the soft edge.
            if (tileDistance > kTile) continue;
            for (int y = top; y < std::min(top + kTile, m_canvas.GetHeight()); ++y) {
                for (int x = left; x < std::min(left + kTile, m_canvas.GetWidth()); ++x) {
                    const Vec2 texel = Vec2(x, y) + 0.5f;
                    // Coverage is a ramp one texel wide: 1 from half a texel inside, 0.5 on the
                    // edge, 0 from half a texel outside. Tiles deep inside skip the outline
                    // altogether.
                    const float coverage = tileDistance < -kTile ? 1 : std::min(0.5f - distanceInTexels(texel), 1.0f);
                    if (coverage > 0) m_canvas.Blend(x, y, brush.At(texel / kScale), coverage);
                }
            }
        }
    }
    return *this;
}

// Painted from the back: shadow, rim, ink, then the shape. The rim reaches 3.25 out and the shadow
// 1.5 further down, 4.75 in all, which is what kStickerMargin has to cover.
CArt& CArt::Sticker(const Outline& shape, const CBrush& brush, Color rim) {
    const Outline cut = Grown(shape, kInkWidth + kRimWidth);
    Fill([&](Vec2 point) { return cut(point - kShadowOffset); }, WithAlpha(kInk, 150));
    return Fill(cut, rim).Fill(Grown(shape, kInkWidth), kInk).Fill(shape, brush);
}

CArt& CArt::Text(std::string_view text, Vec2 place, TextStyle style) {
    // The style is the function's own copy, so scaling it leaves the caller's alone. The brush is
    // wrapped as well, since it expects pixels but is asked in texels.
    style.size *= kScale;
    style.outline *= kScale;
    style.maxWidth *= kScale;
    style.color = InTexels(style.color);
    DrawText(m_canvas, text, place * kScale, style);
    return *this;
}

CArt& CArt::Grey() {
    m_canvas.Map([](Vec2, Color color) {
        // The weights add up to 1, so white reaches the light slate and black stays ink. Alpha is
        // carried over, which keeps soft edges and shadows.
        const float brightness = glm::dot(Vec3(ToUnit(color)), Vec3(0.3f, 0.55f, 0.15f));
        return WithAlpha(Mix(kInk, Shade(kSlate, 1.7f), brightness), color.a);
    });
    return *this;
}

CBrush Gloss(const Box& box, Color color) {
    return [=](Vec2 point) {
        const float down = (point.y - box.y) / box.height;
        // The paper share falls from 0.26 at the top to about 0.15 at 0.45 of the height, then
        // drops out at once, which makes the gloss line. Below it the shade goes from about 1 to
        // 0.88.
        return down < 0.45f ? Mix(color, kPaper, 0.26f - 0.25f * down) : Shade(color, 1.1f - 0.22f * down);
    };
}

CBrush Halftone(Color ground, Color dot, Vec2 from, Vec2 to) {
    return [=](Vec2 point) {
        const float share = std::clamp(glm::dot(point - from, to - from) / glm::dot(to - from, to - from), 0.0f, 1.0f);
        // Turning the point by 45 degrees sets the dots on a diagonal grid. Their radius grows to
        // half the pitch, 3.5, where neighbours touch.
        const Vec2 diagonal = Vec2(point.x + point.y, point.x - point.y) / (std::numbers::sqrt2_v<float> * kDotPitch);
        const float distance = glm::length(glm::fract(diagonal) - 0.5f) * kDotPitch;
        return Mix(ground, dot, (share * kDotPitch / 2 - distance) * kScale);
    };
}

CBrush Checkers(float size, Color first, Color second) {
    return [=](Vec2 point) {
        // The remainder of a negative odd sum is -1, which still counts as true, so the pattern
        // runs on unbroken across zero.
        return static_cast<int>(std::floor(point.x / size) + std::floor(point.y / size)) % 2 ? second : first;
    };
}

TextStyle Headline(float size, const CBrush& color) {
    return {.size = size, .color = color, .outline = size / 10, .outlineColor = kInk, .slant = 0.2f};
}

}  // namespace datagen::menu
