// Exact tests of the three query shapes against one triangle or one sphere. Touching counts as meeting.
//
// Each answers how far away the meeting is: for a line the fraction of its length, for a sphere the distance from its
// centre, for a box 0.
#pragma once

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/kit/query/regions.h"
#include "platform/kit/types.h"

namespace kit {

using Corners = std::array<Vec3, 3>;

/// How far outside a triangle, as a share of its size, and past a line's ends, as a share of its length, rounding may
/// put a crossing that still counts: a line that stops that much short of a triangle meets it at its end.
constexpr float kEdgeSlack = 1e-4f;

/// From either side. A line through an edge meets both triangles that share it. Inline: a query runs it on every
/// triangle near the line.
[[gnu::always_inline]] inline std::optional<float> Intersect(const Line& line, const Corners& triangle) {
    // The crossing's share of the line and two of its shares of the triangle (barycentric weights), each a ratio of
    // volumes over the same determinant, so that the slack means what it does for the other shapes.
    const Vec3 direction = line.end - line.start;
    const Vec3 edge1 = triangle[1] - triangle[0];
    const Vec3 edge2 = triangle[2] - triangle[0];
    const Vec3 across = glm::cross(direction, edge2);
    const float determinant = glm::dot(edge1, across);
    if (determinant == 0.0f) return std::nullopt;

    // Most candidates pass beside the triangle, so the share that needs one cross product fewer is tested first.
    const float inverse = 1.0f / determinant;
    const Vec3 fromCorner = line.start - triangle[0];
    const float second = glm::dot(fromCorner, across) * inverse;
    if (!(second >= -kEdgeSlack)) return std::nullopt;
    const Vec3 upright = glm::cross(fromCorner, edge1);
    const float t = glm::dot(edge2, upright) * inverse;
    if (!(t >= -kEdgeSlack && t <= 1.0f + kEdgeSlack)) return std::nullopt;
    const float third = glm::dot(direction, upright) * inverse;
    if (!(third >= -kEdgeSlack && second + third <= 1.0f + kEdgeSlack)) return std::nullopt;
    return std::clamp(t, 0.0f, 1.0f);
}

/// `Intersect` of the line and four triangles side by side, by its operations in each lane, so that it answers for
/// each what that does: bit i for each triangle i that the line meets, its distance in `distances[i]`.
[[gnu::always_inline]] inline unsigned IntersectFour(const Line& line, const Corners* const triangles[4],
                                                     float distances[4]) {
    using Lanes = FourFloats;
    const auto corner = [&](int which, int axis) {
        return Lanes{(*triangles[0])[which][axis], (*triangles[1])[which][axis], (*triangles[2])[which][axis],
                     (*triangles[3])[which][axis]};
    };
    const Vec3 direction = line.end - line.start;
    Lanes edge1[3], edge2[3], fromCorner[3];
    for (int axis = 0; axis < 3; ++axis) {
        const Lanes first = corner(0, axis);
        edge1[axis] = corner(1, axis) - first;
        edge2[axis] = corner(2, axis) - first;
        fromCorner[axis] = line.start[axis] - first;
    }
    // glm::cross and glm::dot, component by component in their order.
    const Lanes across[3] = {direction.y * edge2[2] - edge2[1] * direction.z,
                             direction.z * edge2[0] - edge2[2] * direction.x,
                             direction.x * edge2[1] - edge2[0] * direction.y};
    const Lanes determinant = edge1[0] * across[0] + edge1[1] * across[1] + edge1[2] * across[2];
    const Lanes inverse = 1.0f / determinant;
    const Lanes second = (fromCorner[0] * across[0] + fromCorner[1] * across[1] + fromCorner[2] * across[2]) * inverse;
    const Lanes upright[3] = {fromCorner[1] * edge1[2] - edge1[1] * fromCorner[2],
                              fromCorner[2] * edge1[0] - edge1[2] * fromCorner[0],
                              fromCorner[0] * edge1[1] - edge1[0] * fromCorner[1]};
    const Lanes t = (edge2[0] * upright[0] + edge2[1] * upright[1] + edge2[2] * upright[2]) * inverse;
    const Lanes third = (direction.x * upright[0] + direction.y * upright[1] + direction.z * upright[2]) * inverse;
    const FourMasks met = (determinant != 0.0f) & (second >= -kEdgeSlack) & (t >= -kEdgeSlack) &
                          (t <= 1.0f + kEdgeSlack) & (third >= -kEdgeSlack) & (second + third <= 1.0f + kEdgeSlack);
    for (int lane = 0; lane < 4; ++lane) distances[lane] = std::clamp(t[lane], 0.0f, 1.0f);
    return MaskBits(met);
}

std::optional<float> Intersect(const Sphere& sphere, const Corners& triangle);
std::optional<float> Intersect(const Box& box, const Corners& triangle);

/// 0 for a line that starts inside.
std::optional<float> Intersect(const Line& line, const Sphere& target);
std::optional<float> Intersect(const Sphere& sphere, const Sphere& target);
std::optional<float> Intersect(const Box& box, const Sphere& target);

}  // namespace kit
