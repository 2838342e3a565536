#include <glm/glm.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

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

using PointKey = std::tuple<float, float, float>;

PointKey ToKey(const Vec3& point) {
    return {point.x, point.y, point.z};
}

/// The sides of `top` that no other of its faces shares, each as it runs round its own face.
std::vector<std::pair<Vec3, Vec3>> FindOutline(const Mesh& top) {
    std::map<std::pair<PointKey, PointKey>, int> sides;
    for (const Face& face : top.faces) {
        for (size_t corner = 0; corner < 3; ++corner) {
            ++sides[{ToKey(face.corners[corner].position), ToKey(face.corners[(corner + 1) % 3].position)}];
        }
    }
    std::vector<std::pair<Vec3, Vec3>> outline;
    for (const Face& face : top.faces) {
        for (size_t corner = 0; corner < 3; ++corner) {
            const Vec3& from = face.corners[corner].position;
            const Vec3& to = face.corners[(corner + 1) % 3].position;
            if (!sides.contains({ToKey(to), ToKey(from)})) outline.emplace_back(from, to);
        }
    }
    return outline;
}

bool IsSame(const std::optional<Beneath>& one, const std::optional<Beneath>& other) {
    return one && other && one->paint.pattern == other->paint.pattern && one->paint.color == other->paint.color &&
           one->coat == other->coat;
}

/// Closes the outline of a decal down to what it lies on. They face outwards, and are painted and lit as if they were
/// what lies just inside them, so that a ray through the gap under the decal's edge meets the colour it would have met
/// there. Each side of the outline is looked along in short steps, and a step whose ends or middle lie on different
/// paints, or on what `on` does not know, is left open; the steps in a row on one paint make one piece, so that no
/// corner of the skirt lies part-way along a side of the top where the paint below stays the same.
CMeshBuilder MakeSkirt(const Mesh& top, const Underlay& on) {
    constexpr float kStep = 50;   // cm
    constexpr float kInside = 1;  // cm; what lies below is looked up this far inside
    CMeshBuilder skirt;
    for (const auto& [from, to] : FindOutline(top)) {
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / kStep)));
        // Round the outline the right hand points out of the decal, whose front faces up.
        const Vec3 out = glm::normalize(glm::cross(to - from, kUp));
        const auto below = [&](const Vec3& point) {
            const Vec3 inside = point - out * kInside;
            return on(Vec2(inside.x, inside.z));
        };
        const auto at = [&, &from = from, &to = to](int step) { return glm::mix(from, to, float(step) / steps); };
        // Just inside its ends too, where a patch may begin.
        const Vec3 along = glm::normalize(to - from) * kInside;
        const auto findBeneath = [&](int step) {
            const Vec3 a = at(step), b = at(step + 1);
            const std::optional<Beneath> beneath = below(a + along);
            const bool even = IsSame(beneath, below(b - along)) && IsSame(beneath, below((a + b) / 2.0f));
            return even ? beneath : std::nullopt;
        };
        for (int first = 0; first < steps;) {
            const std::optional<Beneath> beneath = findBeneath(first);
            int last = first + 1;
            while (beneath && last < steps && IsSame(beneath, findBeneath(last))) ++last;
            const Vec3 a = at(first), b = at(last);
            first = last;
            if (!beneath) continue;
            const Vec3 down = kUp * (a.y - beneath->coat * kCoatHeight);
            CMeshBuilder quad = MakeQuad(a - down, b - down, b, a);
            if (glm::dot(GetNormal(quad.faces.front()), out) < 0) quad.Flip();
            quad.ForEachVertex([](Vertex& vertex) {
                vertex.normal = kUp;
                vertex.uv = {vertex.position.x, vertex.position.z};  // as on level ground
            });
            skirt.Append(Painted(std::move(quad), beneath->paint));
        }
    }
    return skirt;
}

/// A decal; closed into a slab with what it lies on when that is known.
Piece ShowDecal(const CMeshBuilder& shape, const Paint& paint, const Underlay& on) {
    const CMeshBuilder top = PaintedAllRound(shape, paint);
    Piece piece;
    piece.Show(top, Layer::kDecal);
    if (!on) return piece;
    const CMeshBuilder skirt = MakeSkirt(top, on);
    piece.Show(skirt, Layer::kDetail);
    piece.slabs.Append(top).Append(skirt);
    piece.skirtFaces = skirt.faces.size();
    return piece;
}

}  // namespace

Underlay Over(const Paint& paint, int coat) {
    return [beneath = Beneath{paint, coat}](Vec2) { return std::optional(beneath); };
}

Underlay Over(const std::vector<Patch>& patches) {
    return [patches](Vec2 point) -> std::optional<Beneath> {
        const std::optional<Paint> paint = FindPaint(patches, point);
        return paint ? std::optional(Beneath{*paint}) : std::nullopt;
    };
}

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

Piece Stripe(const Paint& paint, const Path& path, float width, int coat, const Underlay& on) {
    const float height = coat * kCoatHeight;
    return ShowDecal(Sweep({{-width / 2, height}, {width / 2, height}}, path), paint, on);
}

Piece Dashes(Color color, const Path& path, float width, float dashLength, int coat, const Underlay& on) {
    const Path ends = Resampled(path, dashLength);
    Piece piece;
    for (size_t span = 0; span < ends.CountSpans(); span += 2) {
        piece.Add(Stripe({.color = color}, {{ends.GetPoint(span), ends.GetPoint(span + 1)}}, width, coat, on));
    }
    return piece;
}

Piece Marking(const Paint& paint, const std::vector<Vec2>& outline, int coat, const Underlay& on) {
    CMeshBuilder shape = MakePolygon(outline).Rotate({1, 0, 0}, 90).Flip().Translate(kUp * (coat * kCoatHeight));
    return ShowDecal(shape, paint, on);
}

Piece Disc(const Paint& paint, float radius, int coat, const Underlay& on) {
    constexpr int kSides = 32;
    return Marking(paint, MakeArc({0, 0}, radius, 0, 360, kSides), coat, on);
}

Piece Outskirts(const Paint& paint, Vec2 size) {
    constexpr float kWallRoom = 40, kClearOfWalls = 300;
    const Profile land{{kWallRoom + 1, 0}, {kClearOfWalls, 0}, {kOutskirtsReach, 0}};
    return Piece().Show(PaintedAllRound(Sweep(land, Rectangle(size)), paint), Layer::kDetail);
}

Piece Arrow(Color color, float length, int coat, const Underlay& on) {
    std::vector<Vec2> outline{{-0.1f, -0.5f}, {0.1f, -0.5f},   {0.1f, 0.05f}, {0.28f, 0.05f},
                              {0, 0.5f},      {-0.28f, 0.05f}, {-0.1f, 0.05f}};
    for (Vec2& point : outline) point *= length;
    return Marking({.color = color}, outline, coat, on);
}

}  // namespace datagen::levels
