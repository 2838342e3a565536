/*
 * Turns the loose triangles of a mesh into engine geometry and materials. ToKitGeometry numbers
 * the corners through a CVertexTable, then copies positions, normals and the rest from the table's
 * list and makes the skin from that same list, so one index means the same vertex in all of them.
 * ToKitMaterials works separately and keeps the order of the mesh's materials, because the
 * triangles refer to them by index.
 */
#include "tools/datagen/formats/mesh.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/kit/anim/uv_animation.h"
#include "platform/kit/material.h"
#include "tools/datagen/output.h"

namespace datagen {
namespace {

constexpr float kWeightSumTolerance = 0.01f;

std::shared_ptr<kit::CMaterial> ToKitMaterial(const Material& source) {
    auto material = std::make_shared<kit::CMaterial>();
    material->color = source.color;
    material->ambient = source.ambient;
    material->diffuse = source.diffuse;
    if (!source.texture.empty()) material->texture = NamedTexture(source.texture, source.sampling);

    Require(source.environmentMap.empty() || source.dualTexture.empty(), "the material of '%s' has two effects",
            source.texture.c_str());
    if (!source.environmentMap.empty()) {
        material->effect = kit::MaterialEffect::kEnvironment;
        material->environment = {.texture = NamedTexture(source.environmentMap), .coefficient = source.reflection};
    } else if (!source.dualTexture.empty()) {
        material->effect = kit::MaterialEffect::kDual;
        material->dual.texture = NamedTexture(source.dualTexture, source.sampling);
    }
    if (!source.uvAnimation.empty()) {
        // An animation alone gives kUvTransform and one with a dual texture kDualUvTransform,
        // while an environment map keeps its effect. This must follow the branch above, which sets
        // up what is asked here.
        material->effect = material->HasDualTexture()      ? kit::MaterialEffect::kDualUvTransform
                           : material->HasEnvironmentMap() ? material->effect
                                                           : kit::MaterialEffect::kUvTransform;
        material->uvAnimator = std::make_shared<kit::CUvAnimator>();
        material->uvAnimator->SetAnimation(0, kit::CUvAnimation::CreateIdentity(source.uvAnimation));
    }
    return material;
}

/// Numbers vertices in the order of their first use.
class CVertexTable {
public:
    CVertexTable(uint32_t format, bool merge) : m_format(format), m_merge(merge) {}

    uint16_t Add(Vertex vertex) {
        // A NaN or an infinity in one coordinate survives the addition, so a single test covers
        // all three.
        Require(std::isfinite(vertex.position.x + vertex.position.y + vertex.position.z), "a vertex is not finite");
        // What the format drops must not keep two vertices apart.
        if (!(m_format & kit::kGeometryNormals)) vertex.normal = {};
        if (!(m_format & kit::kGeometryPrelit)) vertex.color = {};
        // Nor must the sign of a zero, which adding zero clears.
        vertex.position += 0.0f;
        vertex.normal += 0.0f;
        vertex.uv += 0.0f;

        size_t index = m_vertices.size();
        // The key is the vertex's raw bytes, so vertices merge when they match bit for bit, bones
        // and weights included. A known key keeps its old number; a new one gets the current
        // count, which the next line takes as the sign to store the vertex. Corners A, B, C and C,
        // B, D become 0, 1, 2 and 2, 1, 3, with four vertices stored. Without merging, the index
        // is the count each time.
        if (m_merge)
            index = m_indices.emplace(std::string(reinterpret_cast<const char*>(&vertex), sizeof vertex), index)
                        .first->second;
        if (index == m_vertices.size()) m_vertices.push_back(vertex);
        // Tested on the full index, because the cast below keeps just its low 16 bits.
        Require(index < kit::CGeometry::kMaxVertices, "a mesh has more than %d vertices", kit::CGeometry::kMaxVertices);
        return static_cast<uint16_t>(index);
    }

    const std::vector<Vertex>& GetVertices() const { return m_vertices; }

private:
    uint32_t m_format;
    bool m_merge;
    std::vector<Vertex> m_vertices;
    std::unordered_map<std::string, size_t> m_indices;
};

/// `attributes` is empty when the geometry's format lacks them.
template <class Attribute>
void CopyAttributes(std::span<const Vertex> vertices, Attribute Vertex::*member, std::span<Attribute> attributes) {
    // Counting by the destination makes an empty span a no-op. A span longer than `vertices` would
    // read past their end.
    for (size_t i = 0; i < attributes.size(); ++i) attributes[i] = vertices[i].*member;
}

std::shared_ptr<kit::CSkin> MakeSkin(std::span<const Vertex> vertices, std::span<const Matrix> inverseBindMatrices) {
    auto skin = std::make_shared<kit::CSkin>();
    skin->inverseBindMatrices.assign(inverseBindMatrices.begin(), inverseBindMatrices.end());
    for (const Vertex& vertex : vertices) {
        float sum = 0;
        for (const float weight : vertex.weights) sum += weight;
        // Weights of 0.6 and 0.395 sum to 0.995 and pass, while a vertex without weights fails.
        // They are stored as given, not scaled to 1.
        Require(std::abs(sum - 1) < kWeightSumTolerance, "the weights of a skinned vertex sum to %g", sum);
        // Slots with a weight of 0 are tested too, so they must also name an existing bone; their
        // default of 0 does.
        Require(std::ranges::max(vertex.bones) < inverseBindMatrices.size(), "a vertex names a bone that isn't there");
        skin->vertexBones.push_back(vertex.bones);
        skin->vertexWeights.push_back(vertex.weights);
    }
    skin->Sort();
    skin->FindUsedBones();
    return skin;
}

}  // namespace

kit::Box GetBounds(std::span<const Face> faces) {
    if (faces.empty()) return {};
    // Starting from a corner rather than from zero keeps the origin out: x from 100 to 200 stays
    // that, and does not become 0 to 200.
    kit::Box box{faces.front().corners[0].position, faces.front().corners[0].position};
    for (const Face& face : faces) {
        for (const Vertex& corner : face.corners)
            box = {glm::min(box.min, corner.position), glm::max(box.max, corner.position)};
    }
    return box;
}

std::shared_ptr<kit::CTexture> NamedTexture(std::string_view name, kit::Sampling sampling) {
    // The copy gives the message a terminated string, which a string_view need not be.
    Require(name.size() <= kit::CTexture::kMaxNameLength, "the texture name '%s' is too long",
            std::string(name).c_str());
    auto texture = std::make_shared<kit::CTexture>(nullptr, name);
    texture->sampling = sampling;
    return texture;
}

kit::MaterialList ToKitMaterials(const Mesh& mesh) {
    // ToKitGeometry narrows this index to 16 bits without seeing the materials, so it is checked
    // here.
    for (const Face& face : mesh.faces) Require(face.material < mesh.materials.size(), "a face has no material");
    kit::MaterialList materials;
    std::ranges::transform(mesh.materials, std::back_inserter(materials), ToKitMaterial);
    return materials;
}

// These are the three fields from which ToKitMaterial chooses an effect, so the two functions must
// change together.
bool HasEffects(const Mesh& mesh) {
    return std::ranges::any_of(mesh.materials, [](const Material& material) {
        return !material.environmentMap.empty() || !material.dualTexture.empty() || !material.uvAnimation.empty();
    });
}

uint32_t GetGeometryFormat(const Mesh& mesh) {
    uint32_t format = kit::kGeometryPositions | kit::kGeometryTextured | kit::kGeometryModulateColor;
    // Each of the two tests leaves out one mode, so kPrelitAndLit passes both and gets normals as
    // well as colours.
    if (mesh.shading != Shading::kPrelit) format |= kit::kGeometryNormals | kit::kGeometryLit;
    if (mesh.shading != Shading::kLit) format |= kit::kGeometryPrelit;
    return format;
}

std::shared_ptr<kit::CGeometry> ToKitGeometry(std::span<const Face> faces, uint32_t format, bool mergeVertices,
                                              std::span<const Matrix> inverseBindMatrices) {
    CVertexTable table(format, mergeVertices);
    std::vector<kit::Triangle> triangles;
    for (const auto& [corners, material] : faces) {
        // Braces evaluate from left to right, so vertices are numbered in corner order.
        triangles.push_back(
            {{table.Add(corners[0]), table.Add(corners[1]), table.Add(corners[2])}, static_cast<uint16_t>(material)});
    }

    const std::vector<Vertex>& vertices = table.GetVertices();
    auto geometry =
        kit::CGeometry::Create(static_cast<int>(vertices.size()), static_cast<int>(triangles.size()), format);
    std::ranges::copy(triangles, geometry->GetTriangles().begin());
    CopyAttributes(vertices, &Vertex::position, geometry->GetPositions());
    CopyAttributes(vertices, &Vertex::normal, geometry->GetNormals());
    CopyAttributes(vertices, &Vertex::uv, geometry->GetTexCoords());
    CopyAttributes(vertices, &Vertex::color, geometry->GetPrelight());
    geometry->UpdateBoundingSpheres();
    // The skin is made for these vertices.
    if (!inverseBindMatrices.empty()) (void)geometry->SetSkin(MakeSkin(vertices, inverseBindMatrices));
    return geometry;
}

}  // namespace datagen
