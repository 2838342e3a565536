#include "tools/datagen/modelling/seams.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <unordered_map>

namespace datagen {
namespace {

constexpr float kSnap = 0.01f;    // cm; corners nearer than this become one
constexpr float kOnSide = 0.01f;  // cm; a corner nearer than this to a side lies on it, far below a decal's lift
constexpr float kCell = 50;       // cm; of the grid that finds the corners near a side

/// Equal for positions that are the same float for float; -0 is 0.
using PointKey = std::array<uint32_t, 3>;

PointKey ToKey(const Vec3& position) {
    return {std::bit_cast<uint32_t>(position.x + 0.0f), std::bit_cast<uint32_t>(position.y + 0.0f),
            std::bit_cast<uint32_t>(position.z + 0.0f)};
}

/// The corners of a mesh, each position once, in a grid of cubes.
class CPointGrid {
public:
    /// The point within `reach` of `position`, if there is one.
    std::optional<Vec3> FindNear(const Vec3& position, float reach) const {
        std::optional<Vec3> found;
        VisitAround(ToCell(position), [&](const Vec3& point) {
            if (!found && glm::distance(point, position) <= reach) found = point;
        });
        return found;
    }

    void Add(const Vec3& position) { m_cells[Pack(ToCell(position))].push_back(position); }

    /// Every point within a cube's width of the segment, and some more.
    std::vector<Vec3> FindAlong(const Vec3& from, const Vec3& to) const {
        const int steps = std::max(1, int(std::ceil(glm::distance(from, to) / kCell)));
        std::vector<glm::ivec3> cells;
        for (int step = 0; step <= steps; ++step) {
            const glm::ivec3 cell = ToCell(glm::mix(from, to, float(step) / float(steps)));
            if (std::ranges::find(cells, cell) == cells.end()) cells.push_back(cell);
        }
        std::vector<Vec3> points;
        std::vector<uint64_t> visited;
        for (const glm::ivec3& centre : cells) {
            ForEachAround(centre, [&](const glm::ivec3& cell) {
                const uint64_t packed = Pack(cell);
                if (std::ranges::find(visited, packed) != visited.end()) return;
                visited.push_back(packed);
                const auto found = m_cells.find(packed);
                if (found != m_cells.end()) points.insert(points.end(), found->second.begin(), found->second.end());
            });
        }
        return points;
    }

private:
    static glm::ivec3 ToCell(const Vec3& position) { return glm::ivec3(glm::floor(position / kCell)); }

    static uint64_t Pack(const glm::ivec3& cell) {
        constexpr uint64_t kMask = (1u << 21) - 1;
        return (uint64_t(cell.x) & kMask) | (uint64_t(cell.y) & kMask) << 21 | (uint64_t(cell.z) & kMask) << 42;
    }

    template <typename Visit>
    static void ForEachAround(const glm::ivec3& centre, const Visit& visit) {
        for (int x = -1; x <= 1; ++x) {
            for (int y = -1; y <= 1; ++y) {
                for (int z = -1; z <= 1; ++z) visit(centre + glm::ivec3(x, y, z));
            }
        }
    }

    template <typename Visit>
    void VisitAround(const glm::ivec3& centre, const Visit& visit) const {
        ForEachAround(centre, [&](const glm::ivec3& cell) {
            const auto found = m_cells.find(Pack(cell));
            if (found == m_cells.end()) return;
            for (const Vec3& point : found->second) visit(point);
        });
    }

    std::unordered_map<uint64_t, std::vector<Vec3>> m_cells;
};

/// The vertex a fraction `t` of the way from `a` to `b`, put at `position`.
Vertex Interpolate(const Vertex& a, const Vertex& b, float t, const Vec3& position) {
    Vertex vertex = t < 0.5f ? a : b;
    vertex.position = position;
    const Vec3 normal = glm::mix(a.normal, b.normal, t);
    if (glm::dot(normal, normal) > 0) vertex.normal = glm::normalize(normal);
    vertex.uv = glm::mix(a.uv, b.uv, t);
    const auto channel = [t](uint8_t from, uint8_t to) {
        return uint8_t(std::lround(std::lerp(float(from), float(to), t)));
    };
    vertex.color = {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
                    channel(a.color.a, b.color.a)};
    if (a.bones == b.bones) {
        for (size_t i = 0; i < vertex.weights.size(); ++i) vertex.weights[i] = std::lerp(a.weights[i], b.weights[i], t);
    }
    return vertex;
}

/// How far along the side from `from` to `to` the point lies: strictly between its ends, and on it.
std::optional<float> FindOnSide(const Vec3& from, const Vec3& to, const Vec3& point) {
    const Vec3 side = to - from;
    const float length = glm::dot(side, side);
    if (!(length > 0)) return std::nullopt;
    const float t = glm::dot(point - from, side) / length;
    const float reach = std::sqrt(length);
    if (!(t * reach > kSnap && (1 - t) * reach > kSnap)) return std::nullopt;
    if (glm::distance(from + side * t, point) > kOnSide) return std::nullopt;
    return t;
}

/// Whether the point lies on the line through the side.
bool IsInLine(const Vec3& from, const Vec3& to, const Vec3& point) {
    const Vec3 side = to - from;
    return glm::length(glm::cross(point - from, side)) <= kOnSide * glm::length(side);
}

/// A corner that goes into the side from the face's corner `side` to the next.
struct Insert {
    int side;
    Vec3 position;
};

/// Splits the face at each point, the one nearest to its opposite corner first, so that its new sides are short.
void SplitFace(const Face& face, std::vector<Insert> inserts, std::vector<Face>& out) {
    if (inserts.empty()) {
        out.push_back(face);
        return;
    }
    const auto opposite = [&](const Insert& insert) { return face.corners[(insert.side + 2) % 3].position; };
    const auto nearest = std::ranges::min_element(
        inserts, {}, [&](const Insert& insert) { return glm::distance(insert.position, opposite(insert)); });
    const Insert split = *nearest;
    inserts.erase(nearest);

    const int side = split.side;
    const Vertex& from = face.corners[side];
    const Vertex& to = face.corners[(side + 1) % 3];
    const Vertex& apex = face.corners[(side + 2) % 3];
    const Vec3 along = to.position - from.position;
    const auto fraction = [&](const Vec3& point) {
        return glm::dot(point - from.position, along) / glm::dot(along, along);
    };
    const float at = fraction(split.position);
    const Vertex middle = Interpolate(from, to, at, split.position);
    // Both keep the face's winding: the first has the side's start, the second its end.
    const Face first{{from, middle, apex}, face.material};
    const Face second{{middle, to, apex}, face.material};
    std::vector<Insert> firstInserts, secondInserts;
    for (const Insert& insert : inserts) {
        if (insert.side == side) {
            (fraction(insert.position) < at ? firstInserts : secondInserts).push_back({0, insert.position});
        } else if (insert.side == (side + 1) % 3) {
            secondInserts.push_back({1, insert.position});
        } else {
            firstInserts.push_back({2, insert.position});
        }
    }
    SplitFace(first, std::move(firstInserts), out);
    SplitFace(second, std::move(secondInserts), out);
}

}  // namespace

size_t CloseSeams(Mesh& mesh) {
    // Each position once, and those near one that came before onto it.
    CPointGrid grid;
    std::map<PointKey, Vec3> snapped;
    for (const Face& face : mesh.faces) {
        for (const Vertex& corner : face.corners) {
            const PointKey key = ToKey(corner.position);
            if (snapped.contains(key)) continue;
            const std::optional<Vec3> near = grid.FindNear(corner.position, kSnap);
            snapped.emplace(key, near.value_or(corner.position));
            if (!near) grid.Add(corner.position);
        }
    }

    // The corners that each shares a side with.
    std::map<PointKey, std::vector<Vec3>> neighbours;
    for (const Face& face : mesh.faces) {
        for (int corner = 0; corner < 3; ++corner) {
            std::vector<Vec3>& around = neighbours[ToKey(snapped.at(ToKey(face.corners[corner].position)))];
            for (const int other : {(corner + 1) % 3, (corner + 2) % 3})
                around.push_back(snapped.at(ToKey(face.corners[other].position)));
        }
    }

    // A side is split at a corner on it only where a side from that corner runs along it: a face that only touches
    // it, such as a wall standing on it, leaves no crack. A side's corners are looked up once, from its lower end, so
    // that both faces on it find the same.
    std::map<std::pair<PointKey, PointKey>, std::vector<Vec3>> sides;
    const auto findOnSide = [&](const Vec3& a, const Vec3& b) -> const std::vector<Vec3>& {
        const PointKey keyA = ToKey(a), keyB = ToKey(b);
        const bool forward = keyA < keyB;
        const auto [known, isNew] = sides.try_emplace(forward ? std::pair{keyA, keyB} : std::pair{keyB, keyA});
        if (!isNew) return known->second;
        const Vec3& from = forward ? a : b;
        const Vec3& to = forward ? b : a;
        for (const Vec3& point : grid.FindAlong(from, to)) {
            if (!FindOnSide(from, to, point)) continue;
            const auto along = [&](const Vec3& other) { return other != point && IsInLine(from, to, other); };
            if (std::ranges::any_of(neighbours.at(ToKey(point)), along)) known->second.push_back(point);
        }
        return known->second;
    };

    size_t inserted = 0;
    std::vector<Face> faces;
    faces.reserve(mesh.faces.size());
    for (Face face : mesh.faces) {
        for (Vertex& corner : face.corners) corner.position = snapped.at(ToKey(corner.position));
        const auto& [a, b, c] = face.corners;
        if (a.position == b.position || b.position == c.position || c.position == a.position) continue;
        std::vector<Insert> inserts;
        for (int side = 0; side < 3; ++side) {
            for (const Vec3& point : findOnSide(face.corners[side].position, face.corners[(side + 1) % 3].position)) {
                // A face without area has its own third corner on a side.
                if (point != face.corners[(side + 2) % 3].position) inserts.push_back({side, point});
            }
        }
        inserted += inserts.size();
        SplitFace(face, std::move(inserts), faces);
    }
    mesh.faces = std::move(faces);
    return inserted;
}

}  // namespace datagen
