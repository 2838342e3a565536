#include "tools/datagen/modelling/flat_merge.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <bit>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "tools/datagen/modelling/mesh_builder.h"

namespace datagen {
namespace {

constexpr float kOffPlane = 0.002f;        // cm; far below the lift of a decal or of a projected shadow
constexpr float kLeastArea = 0.01f;        // cm², twice a new face's area
constexpr float kParallel = 1 - 1e-6f;     ///< The least cosine between the normals of faces in one plane.
constexpr float kColourSlack = 0.01f;      ///< Of one step of a colour channel.
constexpr float kCoordinateSlack = 1e-5f;  ///< Of a texture coordinate's size, or of 1 when it is smaller.
constexpr float kNormalSlack = 1e-5f;
/// A hole with more corners stays as it is: filling it costs the cube of its corners.
constexpr size_t kLargestHole = 40;

/// Equal for positions that are the same float for float; -0 is 0.
using PointKey = std::array<uint32_t, 3>;

PointKey ToKey(const Vec3& position) {
    return {std::bit_cast<uint32_t>(position.x + 0.0f), std::bit_cast<uint32_t>(position.y + 0.0f),
            std::bit_cast<uint32_t>(position.z + 0.0f)};
}

/// All but the position, which the key holds.
bool HaveEqualValues(const Vertex& a, const Vertex& b, bool withNormals) {
    return a.uv == b.uv && a.color == b.color && a.bones == b.bones && a.weights == b.weights &&
           (!withNormals || a.normal == b.normal);
}

/// Twice the signed area: positive where a, b, c turn counter-clockwise.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Whether the segments meet, also where one only touches the other.
bool Meet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const auto side = [](float turn) { return turn > 0 ? 1 : turn < 0 ? -1 : 0; };
    const int abc = side(Turn(a, b, c)), abd = side(Turn(a, b, d));
    const int cda = side(Turn(c, d, a)), cdb = side(Turn(c, d, b));
    if (abc * abd < 0 && cda * cdb < 0) return true;
    const auto within = [](Vec2 from, Vec2 to, Vec2 point) {
        return glm::all(glm::lessThanEqual(glm::min(from, to), point)) &&
               glm::all(glm::lessThanEqual(point, glm::max(from, to)));
    };
    return (abc == 0 && within(a, b, c)) || (abd == 0 && within(a, b, d)) || (cda == 0 && within(c, d, a)) ||
           (cdb == 0 && within(c, d, b));
}

/// The faces, as corner triples, that fill a simple counter-clockwise polygon with the shortest total length of new
/// sides and no face without area. Empty when there is none.
std::vector<std::array<size_t, 3>> FillPolygon(const std::vector<Vec2>& polygon) {
    const size_t count = polygon.size();
    const auto next = [count](size_t i) { return (i + 1) % count; };
    const auto previous = [count](size_t i) { return (i + count - 1) % count; };
    // Whether a new side from i to j runs inside the polygon and touches no other corner or side.
    const auto canJoin = [&](size_t i, size_t j) {
        if (next(i) == j || next(j) == i) return true;
        const Vec2 from = polygon[i], to = polygon[j];
        const Vec2 before = polygon[previous(i)], after = polygon[next(i)];
        const bool inside = Turn(from, after, before) >= 0
                                ? Turn(from, to, before) > 0 && Turn(to, from, after) > 0
                                : !(Turn(from, to, after) >= 0 && Turn(to, from, before) >= 0);
        if (!inside) return false;
        for (size_t k = 0; k < count; ++k) {
            const size_t l = next(k);
            if (k == i || k == j || l == i || l == j) continue;
            if (Meet(from, to, polygon[k], polygon[l])) return false;
        }
        return true;
    };

    constexpr float kNone = std::numeric_limits<float>::infinity();
    std::vector<float> cost(count * count, kNone);
    std::vector<size_t> apex(count * count, 0);
    std::vector<int8_t> joinable(count * count, -1);
    const auto isJoinable = [&](size_t i, size_t j) {
        int8_t& known = joinable[i * count + j];
        if (known < 0) known = canJoin(i, j);
        return known == 1;
    };
    const auto sideLength = [&](size_t i, size_t j) {
        return next(i) == j || next(j) == i ? 0.0f : glm::distance(polygon[i], polygon[j]);
    };
    for (size_t i = 0; i + 1 < count; ++i) cost[i * count + i + 1] = 0;
    for (size_t span = 2; span < count; ++span) {
        for (size_t i = 0; i + span < count; ++i) {
            const size_t j = i + span;
            if (!isJoinable(i, j)) continue;
            for (size_t k = i + 1; k < j; ++k) {
                const float sides = cost[i * count + k] + cost[k * count + j];
                if (sides == kNone || Turn(polygon[i], polygon[k], polygon[j]) < kLeastArea) continue;
                const float total = sides + sideLength(i, k) + sideLength(k, j);
                if (total < cost[i * count + j]) {
                    cost[i * count + j] = total;
                    apex[i * count + j] = k;
                }
            }
        }
    }
    std::vector<std::array<size_t, 3>> faces;
    if (count < 3 || cost[count - 1] == kNone) return faces;
    std::vector<std::pair<size_t, size_t>> open{{0, count - 1}};
    while (!open.empty()) {
        const auto [i, j] = open.back();
        open.pop_back();
        if (j - i < 2) continue;
        const size_t k = apex[i * count + j];
        faces.push_back({i, k, j});
        open.push_back({i, k});
        open.push_back({k, j});
    }
    return faces;
}

/// The values that a vertex carries, as numbers that change evenly over a flat face, with how far each may stray.
std::vector<std::pair<float, float>> GetValues(const Vertex& vertex, bool withNormals) {
    const auto coordinate = [](float value) {
        return std::pair{value, kCoordinateSlack * std::max(1.0f, std::abs(value))};
    };
    std::vector<std::pair<float, float>> values{coordinate(vertex.uv.x), coordinate(vertex.uv.y)};
    for (const uint8_t channel : {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a})
        values.emplace_back(float(channel), kColourSlack);
    if (withNormals) {
        for (int axis = 0; axis < 3; ++axis) values.emplace_back(vertex.normal[axis], kNormalSlack);
    }
    return values;
}

class CFlatMerger {
public:
    explicit CFlatMerger(Mesh& mesh) : m_mesh(mesh), m_withNormals(mesh.shading != Shading::kPrelit) {
        for (const Face& face : mesh.faces) AddFace(face, m_faces.size());
    }

    void Merge() {
        std::deque<PointKey> waiting;
        std::set<PointKey> queued;
        for (const auto& [point, users] : m_users) {
            waiting.push_back(point);
            queued.insert(point);
        }
        while (!waiting.empty()) {
            const PointKey point = waiting.front();
            waiting.pop_front();
            queued.erase(point);
            for (const PointKey& neighbour : TryToRemove(point)) {
                if (queued.insert(neighbour).second) waiting.push_back(neighbour);
            }
        }
        std::vector<size_t> kept;
        for (size_t index = 0; index < m_faces.size(); ++index) {
            if (m_faces[index].live) kept.push_back(index);
        }
        std::ranges::stable_sort(kept, {}, [&](size_t index) { return m_faces[index].order; });
        m_mesh.faces.clear();
        for (const size_t index : kept) m_mesh.faces.push_back(m_faces[index].face);
    }

private:
    struct Entry {
        Face face;
        size_t order;
        bool live = true;
    };

    /// The corners round a point, counter-clockwise, with the values they carry there.
    struct Ring {
        std::vector<PointKey> points;
        std::vector<Vertex> corners;
    };

    void AddFace(const Face& face, size_t order) {
        for (const Vertex& corner : face.corners) m_users[ToKey(corner.position)].push_back(m_faces.size());
        m_faces.push_back({face, order});
    }

    /// Answers the points round it when it went.
    std::vector<PointKey> TryToRemove(const PointKey& point) {
        std::vector<size_t>& users = m_users[point];
        std::erase_if(users, [&](size_t index) { return !m_faces[index].live; });
        const std::vector<size_t> fan = users;
        if (fan.size() < 2) return {};
        const std::optional<Ring> ring = FindRing(point, fan);
        if (!ring) return {};

        const Vertex& centre = FindCorner(m_faces[fan[0]].face, point);
        const Vec3 normal = GetNormal(m_faces[fan[0]].face);
        const Vec3 across = glm::normalize(ring->corners[0].position - centre.position);
        const Vec3 up = glm::cross(normal, across);
        std::vector<Vec2> polygon;
        for (const Vertex& corner : ring->corners) {
            const Vec3 offset = corner.position - centre.position;
            polygon.emplace_back(glm::dot(offset, across), glm::dot(offset, up));
        }
        if (!ChangesEvenly(*ring, centre, polygon)) return {};
        const auto filling = FillPolygon(polygon);
        if (filling.empty()) return {};

        size_t order = std::numeric_limits<size_t>::max();
        for (const size_t index : fan) {
            m_faces[index].live = false;
            order = std::min(order, m_faces[index].order);
        }
        const uint32_t material = m_faces[fan[0]].face.material;
        for (const auto& [a, b, c] : filling) {
            AddFace({{ring->corners[a], ring->corners[b], ring->corners[c]}, material}, order);
        }
        users.clear();
        return ring->points;
    }

    static const Vertex& FindCorner(const Face& face, const PointKey& point) {
        return *std::ranges::find(face.corners, point, [](const Vertex& corner) { return ToKey(corner.position); });
    }

    /// The fan's faces must share a plane, a material and the values at each corner, and go once round the point.
    std::optional<Ring> FindRing(const PointKey& point, const std::vector<size_t>& fan) const {
        const Face& first = m_faces[fan[0]].face;
        const Vec3 normal = GetNormal(first);
        const Vertex& centre = FindCorner(first, point);
        std::map<PointKey, PointKey> following;  // each corner's, counter-clockwise round the point
        std::map<PointKey, Vertex> values;
        std::set<PointKey> followed;
        for (const size_t index : fan) {
            const Face& face = m_faces[index].face;
            // Written so that a face without area, whose normal is not a number, stops it too.
            if (face.material != first.material || !(glm::dot(GetNormal(face), normal) >= kParallel)) return {};
            const auto at = std::ranges::find(face.corners, point, [](const Vertex& c) { return ToKey(c.position); });
            const size_t own = size_t(at - face.corners.begin());
            const Vertex& from = face.corners[(own + 1) % 3];
            const Vertex& to = face.corners[(own + 2) % 3];
            if (!HaveEqualValues(*at, centre, m_withNormals)) return {};
            for (const Vertex* corner : {&from, &to}) {
                if (std::abs(glm::dot(corner->position - centre.position, normal)) > kOffPlane) return {};
                const auto [known, isNew] = values.try_emplace(ToKey(corner->position), *corner);
                if (!isNew && !HaveEqualValues(known->second, *corner, m_withNormals)) return {};
            }
            const PointKey fromKey = ToKey(from.position), toKey = ToKey(to.position);
            if (fromKey == point || toKey == point) return {};
            if (!following.try_emplace(fromKey, toKey).second || !followed.insert(toKey).second) return {};
        }
        if (values.size() > kLargestHole) return {};

        // One walk round the point meets every face once. A point on the outline of the surface stays, so that the
        // outline is drawn along the same sides as before.
        Ring ring;
        const PointKey start = following.begin()->first;
        PointKey at = start;
        for (size_t step = 0; step < fan.size(); ++step) {
            const auto found = following.find(at);
            if (found == following.end()) return {};
            ring.points.push_back(at);
            ring.corners.push_back(values.at(at));
            at = found->second;
        }
        if (at != start) return {};
        return ring;
    }

    /// Whether one even change over the plane gives every value at every corner of the ring and at its centre.
    bool ChangesEvenly(const Ring& ring, const Vertex& centre, const std::vector<Vec2>& polygon) const {
        // The widest triangle of the ring spans the plane best.
        size_t farthest = 1;
        for (size_t i = 1; i < polygon.size(); ++i) {
            if (glm::distance(polygon[i], polygon[0]) > glm::distance(polygon[farthest], polygon[0])) farthest = i;
        }
        size_t widest = 0;
        for (size_t i = 0; i < polygon.size(); ++i) {
            if (std::abs(Turn(polygon[0], polygon[farthest], polygon[i])) >
                std::abs(Turn(polygon[0], polygon[farthest], polygon[widest])))
                widest = i;
        }
        const float area = Turn(polygon[0], polygon[farthest], polygon[widest]);
        if (std::abs(area) < kLeastArea) return false;
        const auto base0 = GetValues(ring.corners[0], m_withNormals);
        const auto base1 = GetValues(ring.corners[farthest], m_withNormals);
        const auto base2 = GetValues(ring.corners[widest], m_withNormals);

        const auto fits = [&](Vec2 at, const Vertex& vertex) {
            const float w1 = Turn(polygon[0], at, polygon[widest]) / area;
            const float w2 = Turn(polygon[0], polygon[farthest], at) / area;
            const float w0 = 1 - w1 - w2;
            const auto values = GetValues(vertex, m_withNormals);
            for (size_t i = 0; i < values.size(); ++i) {
                const float expected = w0 * base0[i].first + w1 * base1[i].first + w2 * base2[i].first;
                if (std::abs(expected - values[i].first) > values[i].second) return false;
            }
            return true;
        };
        if (!fits({0, 0}, centre)) return false;
        for (size_t i = 0; i < polygon.size(); ++i) {
            if (!fits(polygon[i], ring.corners[i])) return false;
        }
        return true;
    }

    Mesh& m_mesh;
    bool m_withNormals;
    std::vector<Entry> m_faces;
    std::map<PointKey, std::vector<size_t>> m_users;
};

}  // namespace

void MergeFlatFaces(Mesh& mesh) {
    CFlatMerger(mesh).Merge();
}

}  // namespace datagen
