/*
 * Tests spheres, boxes and lines against a triangle or a sphere; no value means a miss, and
 * touching counts as a hit. What a hit returns depends on the pair: the distance from the sphere's
 * centre for a sphere and a triangle, the distance to the target's surface for two spheres, the
 * fraction of the way along for a line, and a plain 0 for a box. The triangle tests run cheap
 * rejections first and share an unnormalised normal, so its squared length turns up as a scale.
 */
#include "platform/kit/query/intersect.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

float LengthSquared(const Vec3& v) {
    return glm::dot(v, v);
}

float SquaredDistanceToEdge(const Vec3& point, const Vec3& from, const Vec3& to) {
    const Vec3 edge = to - from;
    const float lengthSquared = LengthSquared(edge);
    // The clamp keeps the nearest point between the ends, and an edge of no length is treated as
    // the point `from`. For an edge from (0, 0, 0) to (4, 0, 0) and the point (6, 3, 0), 24 / 16
    // is cut to 1 and the result is 4 + 9 = 13.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(point - from, edge) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return LengthSquared(point - from - edge * t);
}

/// Whether the foot of `point` lies in the triangle. `normal` is the cross product of two of its edges.
[[gnu::always_inline]] inline bool IsOverTriangle(const Vec3& point, const Corners& triangle, const Vec3& normal) {
    // The three products below add up to the normal's squared length, so scaling the slack by it
    // makes it a share of the triangle, whatever its size. For (0, 0, 0), (4, 0, 0), (0, 4, 0) and
    // a point above (1, 1, 0) they are 64, 128 and 64, out of 256. The normal follows the winding,
    // so either winding works.
    const float least = -kEdgeSlack * LengthSquared(normal);
    for (int i = 0; i < 3; ++i) {
        const Vec3 edge = triangle[(i + 1) % 3] - triangle[i];
        if (glm::dot(glm::cross(edge, point - triangle[i]), normal) < least) return false;
    }
    return true;
}

[[gnu::always_inline]] inline Vec3 AreaNormal(const Corners& triangle) {
    return glm::cross(triangle[1] - triangle[0], triangle[2] - triangle[0]);
}

/// Whether the box around the triangle keeps farther from the sphere than the test of a sphere and a triangle could
/// meet it, with its slack and rounding: most triangles near a sphere are, and this costs less than the test.
[[gnu::always_inline]] inline bool IsClearOfBox(const Sphere& sphere, const Corners& triangle) {
    constexpr float kRoundingReach = 0.01f;  // in the triangle's units
    const Vec3 low = glm::min(glm::min(triangle[0], triangle[1]), triangle[2]);
    const Vec3 high = glm::max(glm::max(triangle[0], triangle[1]), triangle[2]);
    const Vec3 size = high - low;
    // Must stay at least as generous as the full test, whose edge slack accepts points a little
    // outside the triangle; a tighter reach would lose those hits.
    const float reach =
        sphere.radius + kRoundingReach + 10 * kEdgeSlack * std::max({size.x, size.y, size.z, sphere.radius});
    return LengthSquared(glm::clamp(sphere.centre, low, high) - sphere.centre) > reach * reach;
}

/// For a box of `halfSize` around the origin.
bool Separates(const Vec3& axis, const Vec3& halfSize, const Corners& triangle) {
    // Half the box's extent along the axis. The axis needn't have unit length, as both sides scale
    // with it, and a zero axis, from parallel edges, separates nothing. For half sizes (1, 2, 3)
    // and the up axis the reach is 2, so a triangle from 2.5 to 4 is apart.
    const float reach = glm::dot(halfSize, glm::abs(axis));
    const auto [low, high] =
        std::minmax({glm::dot(triangle[0], axis), glm::dot(triangle[1], axis), glm::dot(triangle[2], axis)});
    return low > reach || high < -reach;
}

}  // namespace

std::optional<float> Intersect(const Sphere& sphere, const Corners& triangle) {
    if (IsClearOfBox(sphere, triangle)) return std::nullopt;
    const Vec3 normal = AreaNormal(triangle);
    const float height = glm::dot(sphere.centre - triangle[0], normal);
    const float radiusSquared = sphere.radius * sphere.radius;

    // The height carries the normal's length as a factor, which the division takes out: 2 above a
    // triangle with the normal (0, 0, 16) gives 32 * 32 / 256 = 4.
    float distanceSquared = height * height / LengthSquared(normal);
    // Written as a negation so that a triangle without area, where 0 / 0 gives NaN, counts as a
    // miss.
    if (!(distanceSquared <= radiusSquared)) return std::nullopt;
    // Over the triangle the distance to the plane is final; elsewhere the nearest point lies on an
    // edge.
    if (!IsOverTriangle(sphere.centre, triangle, normal)) {
        distanceSquared = std::min({SquaredDistanceToEdge(sphere.centre, triangle[0], triangle[1]),
                                    SquaredDistanceToEdge(sphere.centre, triangle[1], triangle[2]),
                                    SquaredDistanceToEdge(sphere.centre, triangle[2], triangle[0])});
        if (distanceSquared > radiusSquared) return std::nullopt;
    }
    return std::sqrt(distanceSquared);
}

// Looks for an axis on which the two shapes' projections don't overlap. For a box and a triangle
// it is enough to try the box's axes, their cross products with the triangle's edges, and the
// triangle's normal; if none separates them, they meet. The triangle is moved first, since
// Separates expects the box around the origin.
std::optional<float> Intersect(const Box& box, const Corners& triangle) {
    const Vec3 centre = (box.min + box.max) * 0.5f;
    const Vec3 halfSize = (box.max - box.min) * 0.5f;
    const Corners local{triangle[0] - centre, triangle[1] - centre, triangle[2] - centre};

    for (int row = kRight; row <= kAt; ++row) {
        const Vec3 axis(kIdentity[row]);
        if (Separates(axis, halfSize, local)) return std::nullopt;
        for (int i = 0; i < 3; ++i) {
            if (Separates(glm::cross(axis, local[(i + 1) % 3] - local[i]), halfSize, local)) return std::nullopt;
        }
    }
    if (Separates(AreaNormal(local), halfSize, local)) return std::nullopt;
    return 0.0f;
}

std::optional<float> Intersect(const Line& line, const Sphere& target) {
    const Vec3 offset = line.start - target.centre;
    const float outside = LengthSquared(offset) - target.radius * target.radius;
    // A line that starts inside the sphere or on it hits at once.
    if (outside <= 0.0f) return 0.0f;

    const Vec3 direction = line.end - line.start;
    const float approach = -glm::dot(offset, direction);
    const float discriminant = approach * approach - LengthSquared(direction) * outside;
    // Turns away lines that head away from the sphere and lines of no length, before the division
    // by the squared length and the root of a negative number.
    if (approach <= 0.0f || discriminant < 0.0f) return std::nullopt;
    // The smaller root is where the line enters. From (0, 0, 0) to (10, 0, 0) with radius 1 around
    // (5, 0, 0): (50 - 10) / 100 = 0.4.
    const float t = (approach - std::sqrt(discriminant)) / LengthSquared(direction);
    return t <= 1.0f ? std::optional(t) : std::nullopt;
}

std::optional<float> Intersect(const Sphere& sphere, const Sphere& target) {
    const float gap = glm::distance(sphere.centre, target.centre) - target.radius;
    // Negative when the centre lies inside the target, and then reported as 0. Centres 5 apart and
    // a target radius of 2 leave a gap of 3, which a radius of 3 just reaches.
    return gap <= sphere.radius ? std::optional(std::max(gap, 0.0f)) : std::nullopt;
}

std::optional<float> Intersect(const Box& box, const Sphere& target) {
    // A centre inside the box is its own nearest point, at distance 0. Needs min no greater than
    // max on each axis.
    const Vec3 nearest = glm::clamp(target.centre, box.min, box.max);
    return glm::distance(nearest, target.centre) <= target.radius ? std::optional(0.0f) : std::nullopt;
}

}  // namespace kit
