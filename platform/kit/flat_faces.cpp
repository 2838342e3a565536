#include "platform/kit/flat_faces.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

/// How far a corner may lie off a face's plane, and how far a side may turn back at a corner, as the sine of the
/// angle, and still count as in the plane or straight on.
constexpr float kOffPlane = 0.01f;
constexpr float kTurnBack = 1e-4f;

constexpr uint32_t kNone = ~0u;

/// A side of a triangle, as its corners' places in the positions.
struct Side {
    uint64_t ends;  ///< From in the high half, to in the low one.
    uint32_t triangle;
    uint32_t side;  ///< From corner `side` to the next.
};

uint64_t ToEnds(uint32_t from, uint32_t to) {
    return uint64_t(from) << 32 | to;
}

}  // namespace

void JoinFlatFaces(std::span<const Vec3> positions, std::span<const Triangle> triangles, size_t materialCount,
                   float leastArea, size_t mostCorners, std::vector<FlatFace>& faces, std::vector<Vec3>& corners) {
    // Corners at one place are one corner, whichever vertex gives them.
    std::vector<uint32_t> order(positions.size());
    for (uint32_t index = 0; index < order.size(); ++index) order[index] = index;
    const auto byPlace = [&](uint32_t a, uint32_t b) {
        const Vec3& p = positions[a];
        const Vec3& q = positions[b];
        return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z < q.z;
    };
    std::ranges::sort(order, byPlace);
    std::vector<uint32_t> place(positions.size());
    for (size_t index = 0; index < order.size(); ++index) {
        place[order[index]] = index > 0 && positions[order[index]] == positions[order[index - 1]]
                                  ? place[order[index - 1]]
                                  : order[index];
    }

    const auto isUsable = [&](const Triangle& triangle) {
        if (triangle.material >= materialCount) return false;
        if (std::ranges::any_of(triangle.vertices, [&](uint16_t vertex) { return vertex >= positions.size(); })) {
            return false;
        }
        const Vec3& a = positions[triangle.vertices[0]];
        return glm::length(glm::cross(positions[triangle.vertices[1]] - a, positions[triangle.vertices[2]] - a)) > 0;
    };
    std::vector<Side> sides;
    sides.reserve(triangles.size() * 3);
    for (uint32_t index = 0; index < triangles.size(); ++index) {
        if (!isUsable(triangles[index])) continue;
        const auto& vertices = triangles[index].vertices;
        for (uint32_t side = 0; side < 3; ++side) {
            sides.push_back({ToEnds(place[vertices[side]], place[vertices[(side + 1) % 3]]), index, side});
        }
    }
    std::ranges::sort(sides, {}, &Side::ends);
    // The triangle across each side: the one that runs along it the other way, where there is only one.
    const auto across = [&](uint32_t from, uint32_t to) {
        const uint64_t reversed = ToEnds(to, from);
        const auto first = std::lower_bound(sides.begin(), sides.end(), reversed,
                                            [](const Side& side, uint64_t ends) { return side.ends < ends; });
        const auto last = std::upper_bound(first, sides.end(), reversed,
                                           [](uint64_t ends, const Side& side) { return ends < side.ends; });
        return last - first == 1 ? first->triangle : kNone;
    };

    std::vector<bool> joined(triangles.size(), false);
    // The face as it grows: its corners' places, and for each side the triangle across it.
    std::vector<uint32_t> ring, beyond;
    for (uint32_t seed = 0; seed < triangles.size(); ++seed) {
        if (joined[seed] || !isUsable(triangles[seed])) continue;
        joined[seed] = true;
        const Triangle& first = triangles[seed];
        ring.clear();
        beyond.clear();
        for (uint32_t corner = 0; corner < 3; ++corner) {
            const uint32_t from = place[first.vertices[corner]];
            const uint32_t to = place[first.vertices[(corner + 1) % 3]];
            ring.push_back(from);
            beyond.push_back(across(from, to));
        }
        const Vec3 origin = positions[ring[0]];
        const Vec3 normal = glm::normalize(glm::cross(positions[ring[1]] - origin, positions[ring[2]] - origin));
        const auto turnsOn = [&](uint32_t a, uint32_t b, uint32_t c) {
            const Vec3 in = positions[b] - positions[a];
            const Vec3 out = positions[c] - positions[b];
            return glm::dot(glm::cross(in, out), normal) >= -kTurnBack * glm::length(in) * glm::length(out);
        };
        // Grows across any side where the triangle there fits, until none does.
        for (bool grew = true; grew && ring.size() < mostCorners;) {
            grew = false;
            for (size_t side = 0; side < ring.size() && ring.size() < mostCorners; ++side) {
                const uint32_t next = beyond[side];
                if (next == kNone || joined[next] || triangles[next].material != first.material) continue;
                const uint32_t from = ring[side];
                const uint32_t to = ring[(side + 1) % ring.size()];
                // The triangle runs from `to` to `from`; its third corner goes between them.
                const auto& vertices = triangles[next].vertices;
                uint32_t at = 0;
                while (at < 3 && place[vertices[at]] != to) ++at;
                if (at == 3 || place[vertices[(at + 1) % 3]] != from) continue;
                const uint32_t apex = place[vertices[(at + 2) % 3]];
                if (std::ranges::find(ring, apex) != ring.end()) continue;
                if (std::abs(glm::dot(positions[apex] - origin, normal)) > kOffPlane) continue;
                const uint32_t before = ring[(side + ring.size() - 1) % ring.size()];
                const uint32_t after = ring[(side + 2) % ring.size()];
                if (!turnsOn(before, from, apex) || !turnsOn(from, apex, to) || !turnsOn(apex, to, after)) continue;
                joined[next] = true;
                ring.insert(ring.begin() + std::ptrdiff_t(side) + 1, apex);
                beyond[side] = across(from, apex);
                beyond.insert(beyond.begin() + std::ptrdiff_t(side) + 1, across(apex, to));
                grew = true;
            }
        }

        float area = 0;
        FlatFace face{uint32_t(corners.size()), uint32_t(ring.size()), {0, 1, 2}, first.material};
        float widest = -1;
        for (uint32_t corner = 1; corner + 1 < ring.size(); ++corner) {
            const float twice =
                glm::length(glm::cross(positions[ring[corner]] - origin, positions[ring[corner + 1]] - origin));
            area += twice * 0.5f;
            if (twice > widest) {
                widest = twice;
                face.facing = {0, corner, corner + 1};
            }
        }
        if (area < leastArea) continue;
        for (const uint32_t corner : ring) corners.push_back(positions[corner]);
        faces.push_back(face);
    }
}

}  // namespace kit
