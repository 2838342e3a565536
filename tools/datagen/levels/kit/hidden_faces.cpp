#include "tools/datagen/levels/kit/hidden_faces.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

#include "tools/datagen/levels/kit/path.h"
#include "tools/datagen/levels/kit/ray_tree.h"
#include "tools/datagen/modelling/mesh_builder.h"

namespace datagen::levels {
namespace {

constexpr float kGap = 0.1f;          // cm in front of the face: within a solid that stands on it or against it
constexpr float kInset = 0.05f;       // cm; the samples on a face's sides lie this far inside it
constexpr float kSampleSpacing = 20;  // cm; narrower notches in a hider go unnoticed
constexpr float kRange = 40000;       // cm, across any level

const Vec3 kWays[] = {kUp, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

/// A way into the face itself would only meet the face.
bool IsInside(const CRayTree& hiders, const Vec3& point, const Vec3& normal) {
    constexpr float kIntoFace = -0.5f;
    return std::ranges::all_of(kWays, [&](const Vec3& way) {
        if (glm::dot(way, normal) < kIntoFace) return true;
        const auto hit = hiders.Trace(point, way, kRange);
        return hit && hit->fromBehind;
    });
}

/// Its corners first, so that most faces that are seen are known as such after a few rays.
bool IsHidden(const CRayTree& hiders, const Face& face) {
    const auto& [a, b, c] = face.corners;
    const Vec3 centre = (a.position + b.position + c.position) / 3.0f;
    const Vec3 normal = GetNormal(face);
    const Vec3 lift = normal * kGap;
    const auto inset = [&](const Vec3& point) {
        const float distance = glm::distance(point, centre);
        return distance > kInset ? point + (centre - point) * (kInset / distance) : centre;
    };
    for (const Vertex& corner : face.corners) {
        if (!IsInside(hiders, inset(corner.position) + lift, normal)) return false;
    }
    const float longest = std::max({glm::distance(a.position, b.position), glm::distance(b.position, c.position),
                                    glm::distance(c.position, a.position)});
    const int steps = std::max(1, static_cast<int>(std::ceil(longest / kSampleSpacing)));
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; i + j <= steps; ++j) {
            const float u = float(i) / steps, v = float(j) / steps;
            const Vec3 point = a.position + (b.position - a.position) * u + (c.position - a.position) * v;
            if (!IsInside(hiders, inset(point) + lift, normal)) return false;
        }
    }
    return true;
}

}  // namespace

void DropHiddenFaces(Mesh& mesh, std::span<const Face> hiders) {
    if (hiders.empty()) return;
    const CRayTree tree(hiders);
    std::erase_if(mesh.faces, [&](const Face& face) { return IsHidden(tree, face); });
}

}  // namespace datagen::levels
