/*
 * Builds triangle meshes and reshapes them in place, one whole-mesh pass per call. A face holds
 * three full vertices and a slot into the material list, so neighbouring faces share places by
 * position only, and smoothing has to find them again. Two kinds of normal are at work: the one
 * computed from a face's winding, which steers box mapping, material choice and smoothing, and the
 * one stored in each vertex, which light baking reads. Order therefore matters: settle the normals
 * before baking light, and map the texture before moving its coordinates into a rectangle.
 */
#include "tools/datagen/modelling/mesh_builder.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <map>

namespace datagen {
namespace {

/// Below this ratio of a face's height to its longest side, it has no area.
constexpr float kSliverRatio = 1e-6f;
/// Corners this close (centimetres) are the same place.
constexpr float kWeldDistance = 1e-3f;

/// Twice the face's area long.
Vec3 GetAreaVector(const Face& face) {
    const auto& [a, b, c] = face.corners;
    return glm::cross(b.position - a.position, c.position - a.position);
}

bool HasArea(const Face& face) {
    // The cross product's length is base times height, so dividing by the squared longest side
    // leaves the height ratio. Sides of 100 with a height of 1 give 100 against a limit of 0.01,
    // and the face stays. Three equal corners give 0 > 0, which is false, so they are refused too.
    const auto& [a, b, c] = face.corners;
    const float longest = std::max(glm::distance(a.position, b.position), glm::distance(a.position, c.position));
    return glm::length(GetAreaVector(face)) > kSliverRatio * longest * longest;
}

// A zero vector can't be normalised without yielding NaN, so it becomes straight up.
Vec3 NormalisedOrUp(const Vec3& vector) {
    return glm::length(vector) > 0 ? glm::normalize(vector) : Vec3(0, 1, 0);
}

/// 0 at `origin` and 1 at the tip of `axis`.
float GetShareAlong(const Vec3& point, const Vec3& origin, const Vec3& axis) {
    // The result isn't clamped: with an axis of (200, 0, 0), a point 50 along it gives 0.25 and
    // one 300 along it gives 1.5. The axis must not be zero.
    return glm::dot(point - origin, axis) / glm::dot(axis, axis);
}

// Two corners count as one place when all three coordinates round to the same multiple of the weld
// distance: 0.0104 and 0.0098 both land in cell 10.
std::array<long, 3> GetPlaceKey(const Vec3& position) {
    const Vec3 cell = position / kWeldDistance;
    return {std::lround(cell.x), std::lround(cell.y), std::lround(cell.z)};
}

float GetCornerAngle(const Face& face, size_t corner) {
    const auto towards = [&](size_t step) {
        return NormalisedOrUp(face.corners[(corner + step) % 3].position - face.corners[corner].position);
    };
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    return std::acos(glm::clamp(glm::dot(towards(1), towards(2)), -1.0f, 1.0f));
}

}  // namespace

Vec3 GetNormal(const Face& face) {
    return NormalisedOrUp(GetAreaVector(face));
}

CMeshBuilder& CMeshBuilder::AddFace(const Vertex& a, const Vertex& b, const Vertex& c, const Material& material) {
    // The material is looked up only for a face that stays, so a dropped face leaves no unused
    // slot behind.
    if (HasArea({{a, b, c}})) faces.push_back({{a, b, c}, FindOrAddMaterial(material)});
    return *this;
}

CMeshBuilder& CMeshBuilder::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d,
                                    const Material& material) {
    // Both halves share the diagonal from a to c and are tested for area separately, so a quad
    // whose d equals a becomes a single triangle.
    return AddFace(a, b, c, material).AddFace(a, c, d, material);
}

CMeshBuilder& CMeshBuilder::Append(const Mesh& other, const Matrix& transform) {
    // Works on a copy, so `other` stays unchanged and may even be this mesh itself.
    CMeshBuilder piece{other};
    if (transform != kit::kIdentity) piece.Transform(transform);
    if (faces.empty()) shading = piece.shading;

    // From the piece's slots to the slots here. Each is resolved at the first face that uses it,
    // so materials without a face aren't carried over.
    std::map<uint32_t, uint32_t> slots;
    for (Face& face : piece.faces) {
        const auto [slot, isNew] = slots.try_emplace(face.material);
        if (isNew) slot->second = FindOrAddMaterial(piece.materials.at(face.material));
        face.material = slot->second;
    }
    faces.insert(faces.end(), piece.faces.begin(), piece.faces.end());
    return *this;
}

CMeshBuilder& CMeshBuilder::Transform(const Matrix& matrix) {
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: with x
    // doubled, a slope's normal (1, 1, 0) has to become (0.5, 1, 0) before it is normalised, not
    // (2, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::mat3(kit::Inverse(matrix)));
    // A mirroring reverses the winding, which would turn the faces inside out; swapping two
    // corners turns them back.
    if (glm::determinant(glm::mat3(matrix)) < 0) {
        for (Face& face : faces) std::swap(face.corners[1], face.corners[2]);
    }
    return ForEachVertex([&](Vertex& vertex) {
        vertex.position = kit::TransformPoint(vertex.position, matrix);
        vertex.normal = NormalisedOrUp(normalMatrix * vertex.normal);
    });
}

CMeshBuilder& CMeshBuilder::Flip() {
    // Winding and stored normals have to turn together, because face normals are computed from the
    // one and light from the other.
    for (Face& face : faces) std::swap(face.corners[1], face.corners[2]);
    return ForEachVertex([](Vertex& vertex) { vertex.normal = -vertex.normal; });
}

CMeshBuilder& CMeshBuilder::MakeTwoSided() {
    return Append(CMeshBuilder(*this).Flip());
}

CMeshBuilder& CMeshBuilder::ForEachVertex(const std::function<void(Vertex&)>& change) {
    // The algorithm takes its function by value; the reference wrapper spares a copy of the
    // std::function for each face.
    for (Face& face : faces) std::ranges::for_each(face.corners, std::cref(change));
    return *this;
}

CMeshBuilder& CMeshBuilder::SetMaterial(const Material& material) {
    // The whole list is replaced, so every face must point at slot 0 afterwards.
    materials = {material};
    for (Face& face : faces) face.material = 0;
    return *this;
}

CMeshBuilder& CMeshBuilder::SetMaterial(const Material& material, const std::function<bool(const Vec3&)>& isWanted) {
    for (Face& face : faces) {
        if (isWanted(GetNormal(face))) face.material = FindOrAddMaterial(material);
    }
    return *this;
}

CMeshBuilder& CMeshBuilder::SetShading(Shading newShading) {
    shading = newShading;
    return *this;
}

CMeshBuilder& CMeshBuilder::SetColor(Color color) {
    return ForEachVertex([color](Vertex& vertex) { vertex.color = color; });
}

CMeshBuilder& CMeshBuilder::BakeLight(const Vec3& towardsSun, Color sun, Color ambient) {
    shading = Shading::kPrelit;
    return ForEachVertex([&, direction = NormalisedOrUp(towardsSun)](Vertex& vertex) {
        // A vertex turned away from the sun gets the ambient light alone. With an ambient of 0.25
        // and a sun of 0.5, one facing the sun gets 0.75. The light's fourth component is 1, so it
        // doesn't dim alpha.
        const Vec3 light = ToUnit(ambient) + ToUnit(sun) * std::max(glm::dot(vertex.normal, direction), 0.0f);
        vertex.color = FromUnit(ToUnit(vertex.color) * kit::Vec4(light, 1.0f));
    });
}

CMeshBuilder& CMeshBuilder::MapPlanar(const Vec3& origin, const Vec3& across, const Vec3& down) {
    return ForEachVertex([&](Vertex& vertex) {
        vertex.uv = {GetShareAlong(vertex.position, origin, across), GetShareAlong(vertex.position, origin, down)};
    });
}

CMeshBuilder& CMeshBuilder::MapBox(float tileSize) {
    for (Face& face : faces) {
        const Vec3 normal = GetNormal(face);
        const Vec3 size = glm::abs(normal);
        for (Vertex& vertex : face.corners) {
            const Vec3 place = vertex.position / tileSize;
            // On a tie y wins, then z. The signs keep the picture from being mirrored on faces
            // that look the opposite way. With a tile size of 200, the point x = 100, y = 50 on a
            // wall facing +z gets (0.5, -0.25).
            if (size.y >= size.x && size.y >= size.z) {
                vertex.uv = {place.x, place.z * glm::sign(normal.y)};
            } else {
                vertex.uv = {size.z >= size.x ? place.x * glm::sign(normal.z) : -place.z * glm::sign(normal.x),
                             -place.y};
            }
        }
    }
    return *this;
}

CMeshBuilder& CMeshBuilder::MapInto(Vec2 uvMin, Vec2 uvMax) {
    return ForEachVertex([=](Vertex& vertex) { vertex.uv = glm::mix(uvMin, uvMax, vertex.uv); });
}

CMeshBuilder& CMeshBuilder::FlatNormals() {
    for (Face& face : faces) {
        const Vec3 normal = GetNormal(face);
        for (Vertex& vertex : face.corners) vertex.normal = normal;
    }
    return *this;
}

CMeshBuilder& CMeshBuilder::SmoothNormals(float creaseDegrees) {
    // Weighted by the corner's angle, so that it doesn't matter how a side was cut into faces.
    struct Corner {
        // Points into `faces`, which must not grow or be reordered while the places are in use.
        Vertex* vertex;
        Vec3 faceNormal;
        float angle;
    };
    std::map<std::array<long, 3>, std::vector<Corner>> places;
    for (Face& face : faces) {
        for (size_t i = 0; i < face.corners.size(); ++i) {
            places[GetPlaceKey(face.corners[i].position)].push_back(
                {&face.corners[i], GetNormal(face), GetCornerAngle(face, i)});
        }
    }

    const float creaseCosine = std::cos(glm::radians(creaseDegrees));
    for (const auto& [place, corners] : places) {
        for (const Corner& corner : corners) {
            Vec3 sum(0.0f);
            for (const Corner& other : corners) {
                // Each corner is compared with the others on its own, so normals at one place may
                // differ: of three faces bent by 50 degrees each, the middle joins both, but the
                // outer two, 100 degrees apart, don't join. A corner always counts its own face,
                // even if rounding puts that dot product below the limit.
                const bool joins = &other == &corner || glm::dot(other.faceNormal, corner.faceNormal) >= creaseCosine;
                if (joins) sum += other.faceNormal * other.angle;
            }
            corner.vertex->normal = NormalisedOrUp(sum);
        }
    }
    return *this;
}

CMeshBuilder& CMeshBuilder::BindTo(int bone) {
    return ForEachVertex([bone](Vertex& vertex) {
        vertex.bones = {static_cast<uint8_t>(bone)};
        vertex.weights = {1};
    });
}

CMeshBuilder& CMeshBuilder::BindBetween(int fromBone, const Vec3& from, int toBone, const Vec3& to) {
    return ForEachVertex([&](Vertex& vertex) {
        // Smoothstep clamps, so vertices beyond either end follow one bone entirely. A quarter of
        // the way along, the share is about 0.16 and the weights are 0.84 and 0.16. The two points
        // must differ, since their distance divides.
        const float share = glm::smoothstep(0.0f, 1.0f, GetShareAlong(vertex.position, from, to - from));
        vertex.bones = {static_cast<uint8_t>(fromBone), static_cast<uint8_t>(toBone)};
        vertex.weights = {1 - share, share};
    });
}

uint32_t CMeshBuilder::FindOrAddMaterial(const Material& material) {
    // A search without a match ends at the list's size, which is exactly the slot that the
    // appended material gets.
    const auto slot = static_cast<uint32_t>(std::ranges::find(materials, material) - materials.begin());
    if (slot == materials.size()) materials.push_back(material);
    return slot;
}

}  // namespace datagen
