/// Finds the first triangle on a ray. The kit's collision tree reports every triangle on a line and bounds only one
/// axis at a split; for the millions of rays of a bake, among a level's long triangles, that is several times too slow.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "tools/datagen/formats/mesh.h"

namespace datagen::levels {

struct RayHit {
    Vec3 position;
    Vec3 normal;  ///< Of the triangle's front.
    float distance;
    bool fromBehind;
};

class CRayTree {
public:
    explicit CRayTree(std::span<const Face> faces);

    /// `direction` has unit length.
    std::optional<RayHit> Trace(const Vec3& origin, const Vec3& direction, float range) const;

private:
    using Triangle = std::array<Vec3, 3>;

    /// Nodes are stored depth first, and only leaves have triangles.
    struct Node {
        kit::Box box;
        uint32_t next = 0;  ///< The first node that is not below this one.
        uint32_t firstTriangle = 0;
        uint32_t triangleCount = 0;
    };

    void Build(std::span<Face> faces);

    std::vector<Triangle> m_triangles;
    std::vector<Node> m_nodes;
};

}  // namespace datagen::levels
