/*
 * Turns rings and paths into meshes that are closed around. MakeLoft and MakeStrand work out where
 * each point of a grid goes, and MakeSleeve builds the grid and smooths it. BindAlong ties a
 * finished shape to bones, and Mirror swaps those bones for the other side's, so a piece is bound
 * before it is mirrored or paired.
 */
#include "tools/datagen/skater/model/loft.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace datagen::skater {
namespace {

constexpr float kCreaseDegrees = 75.0f;

/// On a ring of radius 1, starting from -x and going by +z.
Vec2 GetRingPoint(int column, int sides, float squareness = kElliptic) {
    const float angle = glm::two_pi<float>() * column / sides;
    const Vec2 round(-std::cos(angle), std::sin(angle));
    // Divides by the length in the power `squareness`. Points on the axes stay at 1 while the
    // diagonals move out: with 2.4, 0.707 becomes about 0.749.
    const Vec2 powers = glm::pow(glm::abs(round), Vec2(squareness));
    return round / std::pow(powers.x + powers.y, 1 / squareness);
}

}  // namespace

CMeshBuilder MakeSleeve(int columns, int rows, const std::function<Vec3(int, int)>& getPosition) {
    return MakeSurface(columns, rows,
                       [&](Vec2 uv) {
                           // Rounding recovers the grid's whole numbers from uv. The last column
                           // wraps to the first one's position, which closes the sleeve, while its
                           // u stays 1.
                           const glm::ivec2 cell = glm::round(uv * Vec2(columns, rows));
                           return getPosition(cell.x % columns, cell.y);
                       })
        .SmoothNormals(kCreaseDegrees);
}

CMeshBuilder MakeLoft(const std::vector<Ring>& rings, int sides, float squareness) {
    const auto getPosition = [&](int column, int row) {
        const Vec2 point = rings[row].centre + rings[row].radii * GetRingPoint(column, sides, squareness);
        return Vec3(point.x, rings[row].y, point.y);
    };
    // The last ring needn't be the lowest, so both ends are searched for. There must be rings at
    // two different heights, or the division below fails.
    const float top = std::ranges::max(rings, {}, &Ring::y).y;
    const float bottom = std::ranges::min(rings, {}, &Ring::y).y;
    return MakeSleeve(sides, std::ssize(rings) - 1, getPosition).ForEachVertex([&](Vertex& vertex) {
        // By height, not by ring: in a mane from 6 to -14, the second ring at -3 gets 0.45 rather
        // than 0.25.
        vertex.uv.y = (top - vertex.position.y) / (top - bottom);
    });
}

CMeshBuilder MakeBlob(const Vec3& centre, const Vec3& radii, int sides) {
    return MakeSphere(1, sides).Scale(radii).Translate(centre).SmoothNormals(90);
}

CMeshBuilder MakeStrand(const std::vector<PathPoint>& path, const Vec3& across, int sides) {
    const int last = std::ssize(path) - 1;
    return MakeSleeve(sides, last, [&](int column, int row) {
        // Points back along the path, from the next point to the previous one, so that a ring
        // halves the bend; the ends use their one neighbour. The path needs two points or more.
        const Vec3 up = glm::normalize(path[std::max(row - 1, 0)].position - path[std::min(row + 1, last)].position);
        const Vec3 front = glm::normalize(glm::cross(across, up));
        const Vec2 point = GetRingPoint(column, sides) * path[row].radius;
        return path[row].position + glm::cross(up, front) * point.x + front * point.y;
    });
}

CMeshBuilder BindAlong(CMeshBuilder mesh, const Vec3& axis, const std::vector<BoneStop>& stops) {
    return mesh.ForEachVertex([&](Vertex& vertex) {
        const float place = glm::dot(vertex.position, axis);
        // Leaves out the first and last stops, so `next` and `previous` both exist given at least
        // two stops. With stops at 0, 10 and 30, a place of 15 gets 0.75 of the second bone and
        // 0.25 of the third.
        const auto next = std::ranges::lower_bound(stops.begin() + 1, stops.end() - 1, place, {}, &BoneStop::place);
        const auto previous = next - 1;
        const float share = glm::clamp((place - previous->place) / (next->place - previous->place), 0.0f, 1.0f);
        vertex.bones = {static_cast<uint8_t>(previous->bone), static_cast<uint8_t>(next->bone)};
        vertex.weights = {1 - share, share};
    });
}

CMeshBuilder Mirror(CMeshBuilder mesh) {
    return mesh.Scale({-1, 1, 1}).ForEachVertex([](Vertex& vertex) {
        for (uint8_t& bone : vertex.bones) bone = rig::GetOpposite(static_cast<rig::Bone>(bone));
    });
}

CMeshBuilder MakePair(const CMeshBuilder& left) {
    return Mirror(left).Append(left);
}

Material Textured(std::string_view name) {
    // Clamping keeps the opposite edge of the texture from bleeding in at 0 and 1.
    return {.texture = std::string(name), .sampling = kClamped};
}

Material Painted(uint32_t rgb) {
    return {.color = Rgb(rgb)};
}

}  // namespace datagen::skater
