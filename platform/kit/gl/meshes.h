// Geometry in vertex buffers, uploaded on first draw and again only after a change.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/kit/device_data.h"
#include "platform/kit/gl/objects.h"
#include "platform/kit/types.h"

namespace kit {
class CGeometry;
}

namespace kit::gl {

class CStreamBuffer;

/// The triangles of one material, and the vertices that they name, which lie together in the mesh's buffer: a driver
/// may shade every vertex in a draw's range, so a batch's range holds its own vertices alone.
struct Batch {
    uint16_t material = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0;  ///< which the batch's indices count from
    uint32_t vertexCount = 0;
    uint32_t firstChunk = 0;  ///< in the mesh's chunks
    uint32_t chunkCount = 0;
};

/// A run of a batch's triangles, in their order, with the box around their vertices as the geometry places them.
struct Chunk {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t lowestVertex = 0;  ///< of the batch's, that its indices name
    uint32_t highestVertex = 0;
    Box bounds;
};

class CMesh : public IDeviceData {
public:
    /// The geometry's mesh, brought up to date.
    static CMesh& Of(const CGeometry& geometry, const std::shared_ptr<CGraveyard>& graveyard);

    explicit CMesh(const std::shared_ptr<CGraveyard>& graveyard);

    std::span<const Batch> GetBatches() const { return m_batches; }
    /// With the geometry's own vertices.
    void Bind();
    /// With other positions and normals, which pass through `stream`.
    void BindDeformed(CStreamBuffer& stream, std::span<const Vec3> positions, std::span<const Vec3> normals);
    /// The mesh must be bound.
    void Draw(const Batch& batch) const;
    /// Draws the batch but for its chunks that lie wholly outside the clip volume of `toClip`, from the geometry's
    /// own positions: those would cost the driver their vertices and triangles and give no pixel. The mesh must be
    /// bound with its own vertices.
    void DrawInView(const Batch& batch, const Matrix& toClip) const;

private:
    void UploadTriangles(const CGeometry& geometry);
    /// Lays out the batch's vertices after those laid out so far, and turns its indices into theirs.
    void GatherVertices(Batch& batch, std::span<uint16_t> indices);
    /// Cuts the batch, whose vertices are gathered, into chunks.
    void MakeChunks(Batch& batch, std::span<const uint16_t> indices, std::span<const Vec3> positions);
    void DrawRange(const Batch& batch, uint32_t firstIndex, uint32_t indexCount, uint32_t lowestVertex,
                   uint32_t highestVertex) const;
    void UploadVertices(const CGeometry& geometry);

    CObject m_vertexArray;
    CObject m_vertices;
    CObject m_indices;
    std::vector<Batch> m_batches;
    std::vector<Chunk> m_chunks;
    std::vector<uint16_t> m_sources;  // the geometry's vertex that each one in `m_vertices` copies
    uint32_t m_revision = 0;
    size_t m_stride = 0;  // bytes, of the interleaved vertices in `m_vertices`
    bool m_hasNormals = false;
    bool m_deformed = false;
};

}  // namespace kit::gl
