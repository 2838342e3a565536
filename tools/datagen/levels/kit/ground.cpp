#include <glm/glm.hpp>

#include <algorithm>
#include <set>

#include "tools/datagen/levels/kit/pieces.h"

namespace datagen::levels {
namespace {

constexpr float kGroundCell = 400;  // cm; the baked light cuts it finer where it must
constexpr float kCoatHeight = 0.7f;

/// Where the ground is cut across one axis: at every patch's sides, and evenly in between.
std::vector<float> GetCuts(const std::vector<Patch>& patches, int axis) {
    std::set<float> sides;
    for (const Patch& patch : patches) sides.insert({patch.min[axis], patch.max[axis]});
    std::vector<float> cuts;
    for (const float side : sides) {
        const float last = cuts.empty() ? side : cuts.back();
        const int cells = static_cast<int>(std::ceil((side - last) / kGroundCell));
        for (int cell = 1; cell < cells; ++cell) cuts.push_back(glm::mix(last, side, static_cast<float>(cell) / cells));
        cuts.push_back(side);
    }
    return cuts;
}

std::optional<Paint> FindPaint(const std::vector<Patch>& patches, Vec2 point) {
    const auto found = std::find_if(patches.rbegin(), patches.rend(), [point](const Patch& patch) {
        return glm::clamp(point, patch.min, patch.max) == point;
    });
    return found == patches.rend() ? std::nullopt : found->paint;
}

}  // namespace

Piece Ground(const std::vector<Patch>& patches) {
    const std::vector<float> xs = GetCuts(patches, 0);
    const std::vector<float> zs = GetCuts(patches, 1);
    Piece piece;
    for (size_t row = 1; row < zs.size(); ++row) {
        for (size_t column = 1; column < xs.size(); ++column) {
            const Vec2 min(xs[column - 1], zs[row - 1]);
            const Vec2 max(xs[column], zs[row]);
            const std::optional<Paint> paint = FindPaint(patches, (min + max) / 2.0f);
            if (!paint) continue;
            piece.AddSolid(
                MakeQuad({min.x, 0, max.y}, {max.x, 0, max.y}, {max.x, 0, min.y}, {min.x, 0, min.y}).MapBox(1), *paint);
        }
    }
    return piece;
}

Piece Stripe(const Paint& paint, const Path& path, float width, int coat) {
    const float height = coat * kCoatHeight;
    return Piece().Show(PaintedAllRound(Sweep({{-width / 2, height}, {width / 2, height}}, path), paint),
                        Layer::kDecal);
}

Piece Dashes(Color color, const Path& path, float width, float dashLength, int coat) {
    const Path ends = Resampled(path, dashLength);
    Piece piece;
    for (size_t span = 0; span < ends.CountSpans(); span += 2) {
        piece.Add(Stripe({.color = color}, {{ends.GetPoint(span), ends.GetPoint(span + 1)}}, width, coat));
    }
    return piece;
}

Piece Marking(const Paint& paint, const std::vector<Vec2>& outline, int coat) {
    CMeshBuilder shape = MakePolygon(outline).Rotate({1, 0, 0}, 90).Flip().Translate(kUp * (coat * kCoatHeight));
    return Piece().Show(PaintedAllRound(shape, paint), Layer::kDecal);
}

Piece Disc(const Paint& paint, float radius, int coat) {
    constexpr int kSides = 32;
    return Marking(paint, MakeArc({0, 0}, radius, 0, 360, kSides), coat);
}

Piece Outskirts(const Paint& paint, Vec2 size) {
    constexpr float kWallRoom = 40, kClearOfWalls = 300;
    const Profile land{{kWallRoom + 1, 0}, {kClearOfWalls, 0}, {kOutskirtsReach, 0}};
    return Piece().Show(PaintedAllRound(Sweep(land, Rectangle(size)), paint), Layer::kDetail);
}

Piece Arrow(Color color, float length, int coat) {
    std::vector<Vec2> outline{{-0.1f, -0.5f}, {0.1f, -0.5f},   {0.1f, 0.05f}, {0.28f, 0.05f},
                              {0, 0.5f},      {-0.28f, 0.05f}, {-0.1f, 0.05f}};
    for (Vec2& point : outline) point *= length;
    return Marking({.color = color}, outline, coat);
}

}  // namespace datagen::levels
