// Big flat faces of a mesh, made of its triangles that lie side by side in one plane, for the occlusion map: a few
// faces of many corners cost it far less than the many triangles that they are made of.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/kit/geometry.h"

namespace kit {

/// A convex face, its corners in the order in which its triangles are drawn.
struct FlatFace {
    uint32_t firstCorner = 0;  ///< In the corners that `JoinFlatFaces` fills.
    uint32_t cornerCount = 0;
    std::array<uint32_t, 3> facing{};  ///< Three of its corners that make its biggest triangle, in their order.
    uint16_t material = 0;
};

/// Joins the triangles into convex faces, each of triangles of one material that share their sides with it, lie in its
/// plane and face the way it does; every triangle goes into one face, unless it has no area or a corner or material
/// out of range. A face is the union of its triangles exactly, and each of its sides is a side of one of them, so that
/// two faces meet along whole sides. Appends the faces of `leastArea` or more and of at most `mostCorners` corners.
void JoinFlatFaces(std::span<const Vec3> positions, std::span<const Triangle> triangles, size_t materialCount,
                   float leastArea, size_t mostCorners, std::vector<FlatFace>& faces, std::vector<Vec3>& corners);

}  // namespace kit
