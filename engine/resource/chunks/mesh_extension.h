/// The extensions that model geometries and world sectors share: meshes, native vertex data and the triangle tree.
///
/// The kit draws from a geometry's triangles, so the meshes of plain geometry are only checked. Native geometry, whose
/// vertices are stored in a device's buffers, is turned into plain geometry, which then draws and collides like any
/// other.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/resource/chunks/chunk_stream.h"
#include "engine/resource/chunks/native_geometry.h"
#include "platform/kit/geometry.h"

namespace ormo {

/// Gathers the sub-chunks of one owner, which may come in any order, and then applies them.
class CMeshExtension {
public:
    /// `geometry` holds what the owner's struct chunk gave; `format` is the owner's format word.
    CMeshExtension(CByteReader& stream, std::shared_ptr<kit::CGeometry> geometry, uint32_t format,
                   size_t materialCount);

    StreamPlugin BinMeshPlugin();
    StreamPlugin NativeDataPlugin();
    StreamPlugin CollisionPlugin(const kit::Box& ownerBounds);

    /// The finished geometry; a new one, without materials, for a native owner. Null when the stream has failed or
    /// something names a vertex, a triangle or a material that isn't there.
    std::shared_ptr<kit::CGeometry> Finish();

private:
    [[nodiscard]] bool IsNative() const { return m_format & kit::kGeometryNative; }
    bool ReadBinMesh();
    [[nodiscard]] bool HasValidTriangles() const;

    CByteReader& m_stream;
    std::shared_ptr<kit::CGeometry> m_geometry;
    uint32_t m_format;
    size_t m_materialCount;
    MeshLayout m_layout;
    std::optional<NativeGeometry> m_native;
    std::shared_ptr<const kit::CTriangleTree> m_tree;
};

/// The bin-mesh sub-chunk: one triangle list for each material in use.
void WriteBinMesh(CByteWriter& stream, const kit::CGeometry& geometry);

}  // namespace ormo
