#include "platform/kit/gl/meshes.h"

#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/kit/geometry.h"
#include "platform/kit/gl/checked_call.h"
#include "platform/kit/gl/programs.h"
#include "platform/kit/gl/stream_buffer.h"
#include "platform/os/contract.h"

namespace kit::gl {
namespace {

constexpr uint32_t kChunkTriangles = 64;  // Fewer would cut out a little more, in more draws.
// How far past a side of the clip volume, as a share of w, a chunk must lie to count as outside, so that no rounding
// of its corners can leave out a triangle that reaches a pixel.
constexpr float kClipMargin = 1e-4f;

/// Whether all of `box` lies beyond one side of the clip volume of `toClip`. Each side is a plane, on which one side
/// of a linear function of the point lies: if all eight corners lie beyond it, so does the box.
bool LiesOutside(const Box& box, const Matrix& toClip) {
    std::array<Vec4, 8> corners;
    for (size_t corner = 0; corner < corners.size(); ++corner) {
        const Vec3 point((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                         (corner & 4) ? box.max.z : box.min.z);
        corners[corner] = toClip * Vec4(point, 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        const auto beyond = [axis](float sign) {
            return [axis, sign](const Vec4& corner) {
                return sign * corner[axis] - corner.w > kClipMargin * std::abs(corner.w);
            };
        };
        if (std::ranges::all_of(corners, beyond(1.0f)) || std::ranges::all_of(corners, beyond(-1.0f))) return true;
    }
    return false;
}

/// Asked of OpenGL only where contracts are checked.
[[maybe_unused]] GLuint GetBoundVertexArray() {
    GLint name = 0;
    KIT_GL(glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &name));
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
    // Named, not bound in parts: the check around each call captures what it names.
    for (const VertexArray& array : arrays) {
        if (array.bytes.empty()) continue;
        KIT_GL(glVertexAttribPointer(array.attribute, array.components, array.type, array.type == GL_UNSIGNED_BYTE,
                                     GLsizei(stride), BufferOffset(offset)));
        KIT_GL(glEnableVertexAttribArray(array.attribute));
        offset += array.size;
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
        KIT_GL(glBindVertexArray(mesh->m_vertexArray));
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
    KIT_GL(glBindBuffer(GL_ARRAY_BUFFER, m_vertices));
    KIT_GL(glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(),
                        m_revision == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW));
    PointArrays(arrays, m_stride, 0);
    for (const VertexArray& array : arrays) {
        if (array.bytes.empty()) KIT_GL(glDisableVertexAttribArray(array.attribute));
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
    m_chunks.clear();
    for (Batch& batch : m_batches) {
        const std::span<uint16_t> own = std::span(indices).subspan(batch.firstIndex, batch.indexCount);
        GatherVertices(batch, own);
        MakeChunks(batch, own, geometry.GetPositions());
    }
    KIT_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices));
    KIT_GL(glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(total * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW));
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

void CMesh::MakeChunks(Batch& batch, std::span<const uint16_t> indices, std::span<const Vec3> positions) {
    constexpr size_t kChunkIndices = kChunkTriangles * 3;
    constexpr float kFar = std::numeric_limits<float>::max();
    batch.firstChunk = uint32_t(m_chunks.size());
    for (size_t first = 0; first < indices.size(); first += kChunkIndices) {
        const std::span<const uint16_t> own = indices.subspan(first, std::min(kChunkIndices, indices.size() - first));
        Chunk chunk{batch.firstIndex + uint32_t(first), uint32_t(own.size()), UINT32_MAX, 0, {Vec3(kFar), Vec3(-kFar)}};
        for (const uint16_t index : own) {
            chunk.lowestVertex = std::min<uint32_t>(chunk.lowestVertex, index);
            chunk.highestVertex = std::max<uint32_t>(chunk.highestVertex, index);
            const uint16_t source = m_sources[batch.firstVertex + index];
            // A vertex without a position of its own is drawn at the origin.
            const Vec3 position = source < positions.size() ? positions[source] : Vec3(0.0f);
            chunk.bounds.min = glm::min(chunk.bounds.min, position);
            chunk.bounds.max = glm::max(chunk.bounds.max, position);
        }
        m_chunks.push_back(chunk);
    }
    batch.chunkCount = uint32_t(m_chunks.size()) - batch.firstChunk;
}

void CMesh::Bind() {
    KIT_GL(glBindVertexArray(m_vertexArray));
    if (std::exchange(m_deformed, false)) {
        KIT_GL(glBindBuffer(GL_ARRAY_BUFFER, m_vertices));
        KIT_GL(glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, GLsizei(m_stride), nullptr));
        if (m_hasNormals) {
            KIT_GL(glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, GLsizei(m_stride),
                                         BufferOffset(sizeof(Vec3))));
        } else {
            KIT_GL(glDisableVertexAttribArray(kAttributeNormal));
        }
    }
}

void CMesh::BindDeformed(CStreamBuffer& stream, std::span<const Vec3> positions, std::span<const Vec3> normals) {
    static std::vector<std::byte> vertices;
    KIT_GL(glBindVertexArray(m_vertexArray));
    // Without normals of its own the mesh keeps those in its buffer.
    const std::array<VertexArray, 2> arrays = DeformedArrays(positions, normals);
    const size_t stride = Interleave(arrays, m_sources, vertices);
    PointArrays(arrays, stride, stream.Write(vertices));
    m_deformed = true;
}

void CMesh::Draw(const Batch& batch) const {
    DrawRange(batch, batch.firstIndex, batch.indexCount, 0, batch.vertexCount - 1);
}

void CMesh::DrawInView(const Batch& batch, const Matrix& toClip) const {
    ORMO_CHECK_MSG(!m_deformed, "a deformed mesh drawn by its own bounds");
    // Neighbouring chunks that are drawn go in one draw, in their order. A run of no indices is none.
    Chunk run;
    const auto drawRun = [&] {
        if (run.indexCount > 0) DrawRange(batch, run.firstIndex, run.indexCount, run.lowestVertex, run.highestVertex);
        run.indexCount = 0;
    };
    for (const Chunk& chunk : std::span(m_chunks).subspan(batch.firstChunk, batch.chunkCount)) {
        if (LiesOutside(chunk.bounds, toClip)) {
            drawRun();
        } else if (run.indexCount == 0) {
            run = chunk;
        } else {
            run.indexCount += chunk.indexCount;
            run.lowestVertex = std::min(run.lowestVertex, chunk.lowestVertex);
            run.highestVertex = std::max(run.highestVertex, chunk.highestVertex);
        }
    }
    drawRun();
}

void CMesh::DrawRange(const Batch& batch, uint32_t firstIndex, uint32_t indexCount, uint32_t lowestVertex,
                      uint32_t highestVertex) const {
    ORMO_CHECK_MSG(GetBoundVertexArray() == m_vertexArray, "a mesh drawn unbound");
    KIT_GL(glDrawRangeElementsBaseVertex(GL_TRIANGLES, lowestVertex, highestVertex, GLsizei(indexCount),
                                         GL_UNSIGNED_SHORT, BufferOffset(firstIndex * sizeof(uint16_t)),
                                         GLint(batch.firstVertex)));
}

}  // namespace kit::gl
