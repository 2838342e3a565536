/*
 * Collects what the extension sub-chunks say about one geometry and settles it at the end. A
 * caller builds a CMeshExtension, passes its plugins to the extension reader and then calls
 * Finish. The handlers just store or check their part, because decoding native data needs the mesh
 * layout, and accepting a tree needs the final triangles. WriteBinMesh is the writing side and
 * builds the meshes anew from the geometry's triangles.
 */
#include "engine/resource/chunks/mesh_extension.h"

#include <algorithm>
#include <map>

#include "engine/resource/chunks/collision_chunks.h"
#include "platform/kit/query/triangle_tree.h"

namespace ormo {
namespace {

constexpr uint32_t kMeshesAreStrips = 0x1;
constexpr size_t kMeshHeadSize = 8;

}  // namespace

// The strip bit of the format word is a first answer, which a bin-mesh sub-chunk overrides.
CMeshExtension::CMeshExtension(CByteReader& stream, std::shared_ptr<kit::CGeometry> geometry, uint32_t format,
                               size_t materialCount)
    : m_stream(stream),
      m_geometry(std::move(geometry)),
      m_format(format),
      m_materialCount(materialCount),
      m_layout{.strips = (format & kit::kGeometryStrips) != 0} {}

// The handler holds a pointer to this object, as those of the other two plugins do, so the object
// must stay in place until the extension has been read.
StreamPlugin CMeshExtension::BinMeshPlugin() {
    return {kPluginBinMesh, [this](uint32_t) { ReadBinMesh(); }};
}

StreamPlugin CMeshExtension::NativeDataPlugin() {
    return {kPluginNativeData, [this](uint32_t) { m_native = ReadNativeGeometry(m_stream); }};
}

StreamPlugin CMeshExtension::CollisionPlugin(const kit::Box& ownerBounds) {
    return {kPluginCollision,
            [this, ownerBounds](uint32_t size) { m_tree = ReadCollisionData(m_stream, size, ownerBounds); }};
}

std::shared_ptr<kit::CGeometry> CMeshExtension::Finish() {
    if (!m_stream.IsOk()) return nullptr;
    // Decoding comes before the triangle check, so decoded triangles are held to the same vertex
    // and material limits as those from the struct chunk.
    if (IsNative() && m_native) m_geometry = DecodeNativeGeometry(*m_native, m_layout, m_format);
    if (!m_geometry || !HasValidTriangles()) return StreamFail(m_stream);

    // A native owner's tree numbers triangles that the file doesn't hold; the first query builds one that fits.
    if (m_tree && !IsNative()) {
        if (m_tree->GetTriangleCount() != m_geometry->GetTriangles().size()) return StreamFail(m_stream);
        m_geometry->SetTriangleTree(m_tree);
    }
    return m_geometry;
}

bool CMeshExtension::ReadBinMesh() {
    m_layout.strips = m_stream.ReadU32() & kMeshesAreStrips;
    const uint32_t meshCount = m_stream.ReadU32();
    m_stream.Skip(sizeof(uint32_t));  // The sum of the index counts.
    // Each mesh has at least its 8-byte head, so the count is tested against the remaining data
    // before it sizes the array.
    if (!m_stream.CanHold(meshCount, kMeshHeadSize)) return StreamFail(m_stream);

    m_layout.indexCounts.resize(meshCount);
    for (uint32_t& indexCount : m_layout.indexCounts) {
        indexCount = m_stream.ReadU32();
        // Writers put 0 for a material that is not in the list, even when the list is empty.
        const uint32_t material = m_stream.ReadU32();
        if (material != 0 && material >= m_materialCount) return StreamFail(m_stream);
        // For a native owner the heads follow each other directly, without indices between them.
        // The counts are kept for DecodeNativeGeometry.
        if (IsNative()) continue;

        if (!m_stream.CanHold(indexCount, sizeof(uint32_t))) return StreamFail(m_stream);
        for (uint32_t i = 0; i < indexCount; ++i) {
            // An index takes 32 bits in the file, of which the low 16 count: 0x10003 is checked as
            // vertex 3.
            if (static_cast<uint16_t>(m_stream.ReadU32()) >= m_geometry->GetVertexCount()) return StreamFail(m_stream);
        }
    }
    return true;
}

bool CMeshExtension::HasValidTriangles() const {
    const int vertexCount = m_geometry->GetVertexCount();
    return std::ranges::all_of(m_geometry->GetTriangles(), [&](const kit::Triangle& triangle) {
        return std::ranges::max(triangle.vertices) < vertexCount &&
               (triangle.material < m_materialCount || triangle.material == kNoMaterial);
    });
}

void WriteBinMesh(CByteWriter& stream, const kit::CGeometry& geometry) {
    std::map<uint16_t, std::vector<uint16_t>> meshes;
    for (const kit::Triangle& triangle : geometry.GetTriangles()) {
        // A material number outside the list goes to the mesh of material 0. Two triangles of
        // material 2 share one mesh with 6 indices, and the map puts the meshes in ascending order
        // of material.
        auto& indices = meshes[triangle.material < geometry.GetMaterials().size() ? triangle.material : 0];
        indices.insert(indices.end(), triangle.vertices.begin(), triangle.vertices.end());
    }

    const CChunkScope part(stream, kPluginBinMesh);
    stream.WriteU32(0);  // Lists, not strips.
    stream.WriteU32(meshes.size());
    stream.WriteU32(geometry.GetTriangleCount() * 3);
    for (const auto& [material, indices] : meshes) {
        stream.WriteU32(indices.size());
        stream.WriteU32(material);
        for (const uint16_t index : indices) stream.WriteU32(index);
    }
}

}  // namespace ormo
