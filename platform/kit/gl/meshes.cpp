#include "platform/kit/gl/meshes.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/kit/geometry.h"
#include "platform/kit/gl/programs.h"
#include "platform/kit/gl/stream_buffer.h"
#include "platform/os/contract.h"

namespace kit::gl {
namespace {

/// Asked of OpenGL only where contracts are checked.
[[maybe_unused]] GLuint GetBoundVertexArray() {
    GLint name = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &name);
    return GLuint(name);
}

/// One array of a geometry, `size` bytes a vertex.
struct VertexArray {
    Attribute attribute;
    GLint components;
    GLenum type;
    size_t size;
    std::span<const std::byte> bytes;
};

/// Interleaves the arrays that are there into `vertices`, whose nth vertex copies the arrays' `sources[n]`th, and
/// answers the stride. An array shorter than the others leaves zeros. Whatever the count, a set of arrays gives one
/// layout, which a driver that compiles the fetching of vertices for each layout compiles once.
size_t Interleave(std::span<const VertexArray> arrays, std::span<const uint16_t> sources,
                  std::vector<std::byte>& vertices) {
    size_t stride = 0;
    for (const VertexArray& array : arrays) stride += array.bytes.empty() ? 0 : array.size;
    vertices.assign(sources.size() * stride, std::byte{0});
    size_t offset = 0;
    for (const VertexArray& array : arrays) {
        if (array.bytes.empty()) continue;
        const size_t filled = array.bytes.size() / array.size;
        for (size_t vertex = 0; vertex < sources.size(); ++vertex) {
            if (sources[vertex] >= filled) continue;
            std::memcpy(&vertices[vertex * stride + offset], &array.bytes[sources[vertex] * array.size], array.size);
        }
        offset += array.size;
    }
    return stride;
}

/// Points the bound vertex array's attributes at the interleaved arrays in the bound buffer, which begin at `start`.
void PointArrays(std::span<const VertexArray> arrays, size_t stride, size_t start) {
    size_t offset = start;
    for (const auto& [attribute, components, type, size, bytes] : arrays) {
        if (bytes.empty()) continue;
        glVertexAttribPointer(attribute, components, type, type == GL_UNSIGNED_BYTE, GLsizei(stride),
                              BufferOffset(offset));
        glEnableVertexAttribArray(attribute);
        offset += size;
    }
}

/// The deformed positions and normals, as they pass through the stream.
std::array<VertexArray, 2> DeformedArrays(std::span<const Vec3> positions, std::span<const Vec3> normals) {
    return {{{kAttributePosition, 3, GL_FLOAT, sizeof(Vec3), std::as_bytes(positions)},
             {kAttributeNormal, 3, GL_FLOAT, sizeof(Vec3), std::as_bytes(normals)}}};
}

}  // namespace

CMesh& CMesh::Of(const CGeometry& geometry, const std::shared_ptr<CGraveyard>& graveyard) {
    auto* mesh = dynamic_cast<CMesh*>(geometry.GetDeviceData());
    if (!mesh || !mesh->m_vertexArray.BelongsTo(graveyard)) {
        auto made = std::make_unique<CMesh>(graveyard);
        mesh = made.get();
        geometry.SetDeviceData(std::move(made));
    }
    if (mesh->m_revision != geometry.GetRevision()) {
        glBindVertexArray(mesh->m_vertexArray);
        mesh->UploadTriangles(geometry);
        mesh->UploadVertices(geometry);
        mesh->m_revision = geometry.GetRevision();
    }
    return *mesh;
}

CMesh::CMesh(const std::shared_ptr<CGraveyard>& graveyard)
    : m_vertexArray(ObjectKind::kVertexArray, graveyard),
      m_vertices(ObjectKind::kBuffer, graveyard),
      m_indices(ObjectKind::kBuffer, graveyard) {}

void CMesh::UploadVertices(const CGeometry& geometry) {
    static std::vector<std::byte> vertices;
    const VertexArray arrays[] = {
        {kAttributePosition, 3, GL_FLOAT, sizeof(Vec3), std::as_bytes(geometry.GetPositions())},
        {kAttributeNormal, 3, GL_FLOAT, sizeof(Vec3), std::as_bytes(geometry.GetNormals())},
        {kAttributeColor, 4, GL_UNSIGNED_BYTE, sizeof(Color), std::as_bytes(geometry.GetPrelight())},
        {kAttributeUv0, 2, GL_FLOAT, sizeof(Vec2), std::as_bytes(geometry.GetTexCoords(0))},
        {kAttributeUv1, 2, GL_FLOAT, sizeof(Vec2), std::as_bytes(geometry.GetTexCoords(1))},
    };
    m_stride = Interleave(arrays, m_sources, vertices);
    m_hasNormals = !geometry.GetNormals().empty();
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(),
                 m_revision == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    PointArrays(arrays, m_stride, 0);
    for (const VertexArray& array : arrays) {
        if (array.bytes.empty()) glDisableVertexAttribArray(array.attribute);
    }
    m_deformed = false;
}

/// Groups the triangles by material, keeping their order within each group.
void CMesh::UploadTriangles(const CGeometry& geometry) {
    static std::vector<uint32_t> nextIndex;
    static std::vector<uint16_t> indices;
    const auto isWhole = [&geometry](const Triangle& triangle) {
        return std::ranges::max(triangle.vertices) < geometry.GetVertexCount();
    };

    nextIndex.clear();
    for (const Triangle& triangle : geometry.GetTriangles()) {
        if (triangle.material >= nextIndex.size()) nextIndex.resize(triangle.material + 1);
        if (isWhole(triangle)) nextIndex[triangle.material] += triangle.vertices.size();
    }
    m_batches.clear();
    uint32_t total = 0;
    for (size_t material = 0; material < nextIndex.size(); ++material) {
        const uint32_t count = std::exchange(nextIndex[material], total);
        if (count > 0) m_batches.push_back({uint16_t(material), total, count});
        total += count;
    }
    indices.resize(total);
    for (const Triangle& triangle : geometry.GetTriangles()) {
        if (!isWhole(triangle)) continue;
        for (const uint16_t vertex : triangle.vertices) indices[nextIndex[triangle.material]++] = vertex;
    }
    m_sources.clear();
    for (Batch& batch : m_batches)
        GatherVertices(batch, std::span(indices).subspan(batch.firstIndex, batch.indexCount));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(total * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
}

/// In the order in which the triangles first name them, so that neighbouring triangles fetch neighbouring vertices.
void CMesh::GatherVertices(Batch& batch, std::span<uint16_t> indices) {
    constexpr uint32_t kNotGathered = UINT32_MAX;
    // For each of the geometry's vertices, its index in the batch; left all unset for the next batch.
    static std::vector<uint32_t> gathered(size_t{UINT16_MAX} + 1, kNotGathered);
    batch.firstVertex = uint32_t(m_sources.size());
    for (uint16_t& index : indices) {
        uint32_t& own = gathered[index];
        if (own == kNotGathered) {
            own = uint32_t(m_sources.size()) - batch.firstVertex;
            m_sources.push_back(index);
        }
        index = uint16_t(own);
    }
    batch.vertexCount = uint32_t(m_sources.size()) - batch.firstVertex;
    for (const uint16_t source : std::span(m_sources).subspan(batch.firstVertex)) gathered[source] = kNotGathered;
}

void CMesh::Bind() {
    glBindVertexArray(m_vertexArray);
    if (std::exchange(m_deformed, false)) {
        glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
        glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, GLsizei(m_stride), nullptr);
        if (m_hasNormals) {
            glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, GLsizei(m_stride),
                                  BufferOffset(sizeof(Vec3)));
        } else {
            glDisableVertexAttribArray(kAttributeNormal);
        }
    }
}

void CMesh::BindDeformed(CStreamBuffer& stream, std::span<const Vec3> positions, std::span<const Vec3> normals) {
    static std::vector<std::byte> vertices;
    glBindVertexArray(m_vertexArray);
    // Without normals of its own the mesh keeps those in its buffer.
    const std::array<VertexArray, 2> arrays = DeformedArrays(positions, normals);
    const size_t stride = Interleave(arrays, m_sources, vertices);
    PointArrays(arrays, stride, stream.Write(vertices));
    m_deformed = true;
}

void CMesh::Draw(const Batch& batch) const {
    ORMO_CHECK_MSG(GetBoundVertexArray() == m_vertexArray, "a mesh drawn unbound");
    glDrawRangeElementsBaseVertex(GL_TRIANGLES, 0, batch.vertexCount - 1, GLsizei(batch.indexCount), GL_UNSIGNED_SHORT,
                                  BufferOffset(batch.firstIndex * sizeof(uint16_t)), GLint(batch.firstVertex));
}

}  // namespace kit::gl
