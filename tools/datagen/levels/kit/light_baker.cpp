/*
 * Turns a piece into one mesh whose vertex colours already hold its light. The solid and coarse
 * layers block the rays of a CLightProbe. Solid and decal faces go through CRefiner, which halves
 * them while the budget lasts; coarse and detail faces are lit at their corners as they stand.
 * Sticks get flat shadow quads, laid where the sun's rays through them land. Refine has to run
 * before GetLitFaces, because the refiner only measures light to choose its cuts and multiplies it
 * into the colours at the end.
 */
#include "tools/datagen/levels/kit/light_baker.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <map>
#include <queue>

namespace datagen::levels {
namespace {

constexpr float kShortestCut = 28;  // cm
/// Large triangles are cut even when they seem evenly lit, since a small shadow may hide between the probes.
constexpr float kUnseenError = 0.003f;
constexpr float kWallImportance = 0.3f;  ///< Against the ground, which fills most of the picture.
constexpr Vec3 kHiddenLight{0.6f};
constexpr Color kStickShadow = Rgb(0x141C48, 84);

/// Equal for points that are meant to be the same.
using PointKey = std::array<int, 3>;

// Rounds to eighths by default, so 10.05 becomes 80 and 10.1 becomes 81. Whole numbers compare
// exactly, as the keys of a map must.
PointKey ToKey(const Vec3& point, float steps = 8) {
    const glm::ivec3 rounded = glm::round(point * steps);
    return {rounded.x, rounded.y, rounded.z};
}

// Two neighbours run along their common side in opposite directions. The sums do not depend on the
// order of the ends, so both get the same middle position and no crack opens.
Vertex GetMiddle(const Vertex& a, const Vertex& b) {
    return {(a.position + b.position) / 2.0f, glm::normalize(a.normal + b.normal), (a.uv + b.uv) / 2.0f,
            Mix(a.color, b.color, 0.5f)};
}

void ApplyLight(Vertex& vertex, const Vec3& light) {
    vertex.color = FromUnit(ToUnit(vertex.color) * kit::Vec4(light, 1));
}

/// Always halves a triangle's longest side, together with every neighbour on that side, so the mesh gets neither cracks
/// nor slivers.
class CRefiner {
public:
    CRefiner(const Mesh& mesh, const CLightProbe& probe, const kit::Box& focus) : m_probe(probe), m_focus(focus) {
        for (const Face& face : mesh.faces) Add(face);
    }

    // A cut can spread to neighbours, so the count may end somewhat above `budget`. The queue may
    // still hold triangles that were halved as neighbours of another; Cut passes over those.
    void Refine(size_t budget) {
        while (m_liveCount < budget && !m_worst.empty()) {
            const size_t index = m_worst.top().second;
            m_worst.pop();
            Cut(index);
        }
    }

    std::vector<Face> GetLitFaces() {
        std::vector<Face> faces;
        for (const Triangle& triangle : m_triangles) {
            if (!triangle.live) continue;
            for (Vertex& corner : faces.emplace_back(triangle.face).corners)
                ApplyLight(corner, GetLight(corner).value_or(kHiddenLight));
        }
        return faces;
    }

private:
    using Side = std::pair<PointKey, PointKey>;

    /// Its longest side runs from corner 0 to corner 1.
    struct Triangle {
        Face face;
        bool live = true;
    };

    // The smaller key goes first, so that both neighbours get the same side although they run
    // along it in opposite directions.
    static Side GetSide(const Face& face, int first) {
        const PointKey a = ToKey(face.corners[first].position);
        const PointKey b = ToKey(face.corners[(first + 1) % 3].position);
        return std::minmax(a, b);
    }

    /// Sides of one length are told apart by their ends, so that neighbours agree on which is longer.
    static std::pair<int64_t, Side> Rank(const Side& side) {
        // Needs 64 bits: a side of 100 m is 80000 steps long, and its square is 6.4 billion.
        int64_t lengthSquared = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const int64_t difference = side.first[axis] - side.second[axis];
            lengthSquared += difference * difference;
        }
        return {lengthSquared, side};
    }

    const std::optional<Vec3>& GetLight(const Vertex& vertex) {
        // The normal is part of the key because a wall and the ground that meet in a point are lit
        // differently. A result of "nothing" is kept too, so it is not measured again.
        const auto [entry, isNew] = m_light.try_emplace({ToKey(vertex.position), ToKey(vertex.normal, 32)});
        if (isNew) entry->second = m_probe.MeasureOutside(vertex.position, vertex.normal);
        return entry->second;
    }

    /// How much it shows that the triangle is lit by its corners alone; 0 for one that is not to be cut.
    float GetFault(const Face& face) {
        const auto& [a, b, c] = face.corners;
        const float length = glm::distance(a.position, b.position);
        const Vec3 centre = (a.position + b.position + c.position) / 3.0f;
        // Clamping leaves the centre unchanged only when it lies within the focus box.
        if (length < kShortestCut || glm::clamp(centre, m_focus.min, m_focus.max) != centre) return 0;

        float error = 0;
        for (int side = 0; side < 3; ++side) {
            const Vertex& from = face.corners[side];
            const Vertex& to = face.corners[(side + 1) % 3];
            if (const auto light = GetLight(GetMiddle(from, to))) {
                const Vec3 guess = (GetLight(from).value_or(kHiddenLight) + GetLight(to).value_or(kHiddenLight)) / 2.0f;
                // Red alone is compared. A side whose middle is hidden adds nothing, so a triangle
                // with all three middles hidden gets 0 and is never queued.
                error = std::max(error, kUnseenError + std::abs(light->r - guess.r));
            }
        }
        const float importance = glm::mix(kWallImportance, 1.0f, std::max(a.normal.y, 0.0f));
        // Grows with the area: twice the size gives four times the fault. Level ground with sides
        // of 300, 400 and 500 cm and the least error gets 0.003 * 500 * 346, about 520; a wall of
        // that shape gets about 156.
        return error * importance * length *
               std::sqrt(glm::length(glm::cross(b.position - a.position, c.position - a.position)));
    }

    void Add(Face face) {
        // The longest side is turned to the front first, since GetFault, Cut and Halve all take it
        // to be the one from corner 0 to corner 1.
        const int longest =
            std::max({0, 1, 2}, [&](int a, int b) { return Rank(GetSide(face, a)) < Rank(GetSide(face, b)); });
        std::rotate(face.corners.begin(), face.corners.begin() + longest, face.corners.end());
        // The triangle's index is the size of the list before it is appended, so both
        // registrations must come ahead of the push_back.
        for (int side = 0; side < 3; ++side) m_users[GetSide(face, side)].push_back(m_triangles.size());
        if (const float fault = GetFault(face); fault > 0) m_worst.emplace(fault, m_triangles.size());
        m_triangles.push_back({face});
        ++m_liveCount;
    }

    // Each nested call moves on to a side that ranks higher than the last, so the recursion comes
    // to an end.
    void Cut(size_t index) {
        if (!m_triangles[index].live) return;
        const Side side = GetSide(m_triangles[index].face, 0);
        // Cutting a neighbour along a longer side of its own appends the half that has this side.
        const std::vector<size_t>& users = m_users[side];
        // Goes by index and asks for the size each time, because the nested Cut appends to this
        // very list. The reference itself stays valid, as a map does not move its entries when it
        // grows.
        for (size_t i = 0; i < users.size(); ++i) {
            if (GetSide(m_triangles[users[i]].face, 0) != side) Cut(users[i]);
        }
        // Halve registers new triangles in `m_users`, so the loop runs over a copy. Dead users are
        // still listed, and Halve skips them.
        for (const size_t user : std::vector(users)) Halve(user);
    }

    void Halve(size_t index) {
        if (!std::exchange(m_triangles[index].live, false)) return;
        --m_liveCount;
        // Copied, not referenced: Add appends to `m_triangles`, which may move its contents.
        const auto [corners, material] = m_triangles[index].face;
        const Vertex middle = GetMiddle(corners[0], corners[1]);
        Add({{corners[0], middle, corners[2]}, material});
        Add({{middle, corners[1], corners[2]}, material});
    }

    const CLightProbe& m_probe;
    kit::Box m_focus;
    std::vector<Triangle> m_triangles;
    size_t m_liveCount = 0;
    std::map<Side, std::vector<size_t>> m_users;
    std::map<std::pair<PointKey, PointKey>, std::optional<Vec3>> m_light;  ///< By position and normal.
    std::priority_queue<std::pair<float, size_t>> m_worst;
};

/// Where a point's shadow falls, unless that is steep or the point is in the shade already.
std::optional<RayHit> FindShadow(const CLightProbe& probe, const Vec3& point) {
    constexpr float kRange = 3000, kGap = 2, kFlattest = 0.8f;
    const Vec3& sun = probe.GetTowardsSun();
    if (probe.GetCasters().Trace(point + sun * kGap, sun, kRange)) return std::nullopt;
    // Starts on the sunny side of the point again, so that a surface right at the point is still
    // met.
    const auto hit = probe.GetCasters().Trace(point + sun * kGap, -sun, kRange);
    return hit && !hit->fromBehind && hit->normal.y > kFlattest ? hit : std::nullopt;
}

void AddStickShadow(CMeshBuilder& shadows, const CLightProbe& probe, const Stick& stick) {
    constexpr float kStep = 90, kLift = 2.6f, kBump = 4;
    // A stick of 200 cm gives two spans of 100 cm. Each is judged by itself, so a shadow can break
    // off at an edge and go on beyond it.
    const Path steps = Resampled({{stick.from, stick.to}}, kStep);
    for (size_t span = 0; span < steps.CountSpans(); ++span) {
        const auto from = FindShadow(probe, steps.points[span]);
        const auto to = FindShadow(probe, steps.points[span + 1]);
        if (!from || !to) continue;
        const Vec3 along = to->position - from->position;
        // Drops spans whose shadow is nearly a dot, which has no usable direction, and spans whose
        // ends lie on different levels: from the ground to a ledge 30 cm up, the dot product is
        // 30.
        if (glm::length(along) < kBump || std::abs(glm::dot(along, from->normal)) > kBump) continue;
        const Vec3 right = glm::normalize(glm::cross(along, from->normal)) * (stick.width / 2);
        const Vec3 start = from->position + kUp * kLift;
        shadows.Append(MakeQuad(start - right, start + right, start + along + right, start + along - right));
    }
}

}  // namespace

CMeshBuilder BakeLight(const Piece& piece, const Lighting& lighting, const kit::Box& focus, size_t triangleBudget) {
    const auto join = [&](Layer first, Layer second) {
        return CMeshBuilder(piece.layers[static_cast<size_t>(first)]).Append(piece.layers[static_cast<size_t>(second)]);
    };
    CLightProbe probe(join(Layer::kSolid, Layer::kCoarse), lighting);

    CMeshBuilder uncut = join(Layer::kCoarse, Layer::kDetail);
    uncut.ForEachVertex([&](Vertex& vertex) { ApplyLight(vertex, probe.Measure(vertex.position, vertex.normal)); });
    CMeshBuilder shadows;
    for (const Stick& stick : piece.sticks) AddStickShadow(shadows, probe, stick);
    // Appended after the lighting above, so the shadows keep their own colour.
    uncut.Append(shadows.SetMaterial({.color = kStickShadow}));

    CMeshBuilder mesh = join(Layer::kSolid, Layer::kDecal);
    CRefiner refiner(mesh, probe, focus);
    // The faces that are not cut use up the budget first. With 6000 of them and a budget of 5000
    // the min gives 0 instead of wrapping round, and nothing is halved.
    refiner.Refine(triangleBudget - std::min(triangleBudget, uncut.faces.size()));
    mesh.faces = refiner.GetLitFaces();
    return mesh.Append(uncut).SetShading(Shading::kPrelit);
}

}  // namespace datagen::levels
