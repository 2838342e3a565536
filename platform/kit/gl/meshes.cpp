#include "platform/kit/gl/meshes.h"

#include <algorithm>

#include "platform/kit/geometry.h"
#include "platform/kit/gl/programs.h"
#include "platform/kit/gl/stream_buffer.h"

namespace kit::gl {
namespace {

/// One array of a geometry. In a buffer the arrays lie one after another, positions first and normals second.
struct VertexArray {
    Attribute attribute;
    GLint components;
    GLenum type;
    std::span<const std::byte> bytes;
};

/// Fills the bound buffer and points the bound vertex array's attributes into it.
void UploadArrays(std::span<const VertexArray> arrays, GLenum usage) {
    size_t size = 0;
    for (const VertexArray& array : arrays) size += array.bytes.size();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), nullptr, usage);

    size_t offset = 0;
    for (const auto& [attribute, components, type, bytes] : arrays) {
        if (bytes.empty()) continue;
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes.size()), bytes.data());
        glVertexAttribPointer(attribute, components, type, type == GL_UNSIGNED_BYTE, 0, BufferOffset(offset));
        glEnableVertexAttribArray(attribute);
        offset += bytes.size();
    }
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
        mesh->UploadVertices(geometry);
        mesh->UploadTriangles(geometry);
        mesh->m_revision = geometry.GetRevision();
    }
    return *mesh;
}

CMesh::CMesh(const std::shared_ptr<CGraveyard>& graveyard)
    : m_vertexArray(ObjectKind::kVertexArray, graveyard),
      m_vertices(ObjectKind::kBuffer, graveyard),
      m_indices(ObjectKind::kBuffer, graveyard) {}

void CMesh::UploadVertices(const CGeometry& geometry) {
    const VertexArray arrays[] = {
        {kAttributePosition, 3, GL_FLOAT, std::as_bytes(geometry.GetPositions())},
        {kAttributeNormal, 3, GL_FLOAT, std::as_bytes(geometry.GetNormals())},
        {kAttributeColor, 4, GL_UNSIGNED_BYTE, std::as_bytes(geometry.GetPrelight())},
        {kAttributeUv0, 2, GL_FLOAT, std::as_bytes(geometry.GetTexCoords(0))},
        {kAttributeUv1, 2, GL_FLOAT, std::as_bytes(geometry.GetTexCoords(1))},
    };
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    UploadArrays(arrays, m_revision == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    m_vertexCount = geometry.GetVertexCount();
    m_deformed = false;
}

/// Groups the triangles by material, keeping their order within each group.
void CMesh::UploadTriangles(const CGeometry& geometry) {
    static std::vector<uint32_t> nextIndex;
    static std::vector<uint16_t> indices;
    const auto isWhole = [this](const Triangle& triangle) {
        return std::ranges::max(triangle.vertices) < m_vertexCount;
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(total * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
}

void CMesh::Bind() {
    glBindVertexArray(m_vertexArray);
    if (std::exchange(m_deformed, false)) {
        glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
        glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, 0, BufferOffset(m_vertexCount * sizeof(Vec3)));
    }
}

void CMesh::BindDeformed(CStreamBuffer& stream, std::span<const Vec3> positions, std::span<const Vec3> normals) {
    glBindVertexArray(m_vertexArray);
    constexpr size_t kAlignmentSlack = 32;  // bytes: what aligning the two writes may skip
    stream.Reserve(positions.size_bytes() + normals.size_bytes() + kAlignmentSlack);
    for (const auto& [attribute, vectors] : {std::pair{kAttributePosition, positions}, {kAttributeNormal, normals}}) {
        if (vectors.empty()) continue;
        const size_t offset = stream.Write(std::as_bytes(vectors));
        glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, 0, BufferOffset(offset));
        glEnableVertexAttribArray(attribute);
    }
    m_deformed = true;
}

void CMesh::Draw(const Batch& batch) const {
    glDrawRangeElements(GL_TRIANGLES, 0, GLuint(m_vertexCount - 1), GLsizei(batch.indexCount), GL_UNSIGNED_SHORT,
                        BufferOffset(batch.firstIndex * sizeof(uint16_t)));
}

}  // namespace kit::gl
