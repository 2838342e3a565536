/*
 * Finds the nearest hit among a fixed set of triangles through a tree of boxes. The constructor
 * copies the faces, and Build splits them recursively with Divide, storing nodes and triangles in
 * the same depth-first order. Trace walks the node array forwards without a stack and jumps over a
 * whole subtree when Meets rules out its box.
 */
#include "tools/datagen/levels/kit/ray_tree.h"

#define GLM_ENABLE_EXPERIMENTAL

#include <glm/glm.hpp>
#include <glm/gtx/intersect.hpp>

#include <algorithm>

namespace datagen::levels {
namespace {

constexpr size_t kLeafSize = 3;
// Gives the box of a flat face some thickness, so that rounding in Meets does not lose a hit on
// it.
constexpr float kSlack = 0.01f;  // cm

float GetMiddle(const Face& face, int axis) {
    const auto [low, high] =
        std::minmax({face.corners[0].position[axis], face.corners[1].position[axis], face.corners[2].position[axis]});
    return (low + high) / 2;
}

/// In proportion to the work of a ray among these faces: the chance of meeting their box, times their number.
float GetCost(std::span<const Face> faces) {
    const kit::Box box = GetBounds(faces);
    const Vec3 size = box.max - box.min;
    return (size.x * size.y + size.y * size.z + size.z * size.x) * static_cast<float>(faces.size());
}

/// Moves the faces of one half to the front, and answers their number.
size_t Divide(std::span<Face> faces) {
    const kit::Box box = GetBounds(faces);
    const auto divideAcross = [&](int axis) {
        const float middle = (box.min[axis] + box.max[axis]) / 2;
        const auto rest = std::partition(faces.begin(), faces.end(),
                                         [&](const Face& face) { return GetMiddle(face, axis) < middle; });
        const auto front = static_cast<size_t>(rest - faces.begin());
        // When the middle leaves all faces on one side, as with coinciding ones, they are halved
        // by number. Both parts are then non-empty, without which Build would not end.
        return front == 0 || front == faces.size() ? faces.size() / 2 : front;
    };
    const auto cost = [&](int axis) {
        const size_t count = divideAcross(axis);
        return GetCost(faces.first(count)) + GetCost(faces.subspan(count));
    };
    // The cheapest axis, the first of equals. Each cost divides the faces again, which reorders them: the costs are
    // taken in this order, the best so far before the next, so that the tree and what is baked through it never move.
    int best = 0;
    for (int axis = 1; axis < 3; ++axis) {
        const auto bestCost = cost(best);
        if (cost(axis) < bestCost) best = axis;
    }
    // The last cost may have left the faces in another axis's order, so they are divided again to
    // match the returned count.
    return divideAcross(best);
}

// Compares the last entry into the three pairs of planes with the first exit. A zero component of
// the direction gives infinities: between the planes they set no limit, and outside them they rule
// the box out.
bool Meets(const kit::Box& box, const Vec3& origin, const Vec3& inverseDirection, float range) {
    const Vec3 toMin = (box.min - origin) * inverseDirection;
    const Vec3 toMax = (box.max - origin) * inverseDirection;
    const Vec3 in = glm::min(toMin, toMax);
    const Vec3 out = glm::max(toMin, toMax);
    return std::max(std::max(in.x, in.y), std::max(in.z, 0.0f)) <=
           std::min(std::min(out.x, out.y), std::min(out.z, range));
}

}  // namespace

CRayTree::CRayTree(std::span<const Face> faces) {
    std::vector<Face> copies(faces.begin(), faces.end());
    Build(copies);
}

void CRayTree::Build(std::span<Face> faces) {
    // An index instead of a reference, as the recursive calls can move the nodes in memory.
    const size_t index = m_nodes.size();
    const kit::Box box = GetBounds(faces);
    m_nodes.push_back(
        {.box = {box.min - kSlack, box.max + kSlack}, .firstTriangle = static_cast<uint32_t>(m_triangles.size())});
    if (faces.size() <= kLeafSize) {
        m_nodes[index].triangleCount = static_cast<uint32_t>(faces.size());
        for (const Face& face : faces) {
            const auto& [a, b, c] = face.corners;
            m_triangles.push_back({a.position, b.position, c.position});
        }
    } else {
        const size_t count = Divide(faces);
        Build(faces.first(count));
        Build(faces.subspan(count));
    }
    // Known only once both halves are stored. Five faces split into two and three make nodes 0, 1
    // and 2, whose `next` is 3, 2 and 3.
    m_nodes[index].next = static_cast<uint32_t>(m_nodes.size());
}

std::optional<RayHit> CRayTree::Trace(const Vec3& origin, const Vec3& direction, float range) const {
    const Vec3 inverseDirection = 1.0f / direction;
    const Triangle* nearest = nullptr;
    for (size_t index = 0; index < m_nodes.size();) {
        const Node& node = m_nodes[index];
        if (!Meets(node.box, origin, inverseDirection, range)) {
            index = node.next;
            continue;
        }
        // This is the first child or, after a leaf, the same node as its `next`.
        ++index;
        for (const Triangle& triangle : std::span(m_triangles).subspan(node.firstTriangle, node.triangleCount)) {
            Vec2 weights;
            float distance = 0;
            if (glm::intersectRayTriangle(origin, direction, triangle[0], triangle[1], triangle[2], weights,
                                          distance) &&
                distance > 0 && distance < range) {
                // Shortening the range rules out later boxes and triangles beyond this hit. Of
                // equal distances the first found stays.
                range = distance;
                nearest = &triangle;
            }
        }
    }
    if (!nearest) return std::nullopt;
    const auto& [a, b, c] = *nearest;
    const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    return RayHit{origin + direction * range, normal, range, glm::dot(normal, direction) > 0};
}

}  // namespace datagen::levels
