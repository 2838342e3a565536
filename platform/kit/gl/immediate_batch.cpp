/*
 * Draws are copied into vertex and index lists for as long as their key stays equal, then sent
 * with one `glDrawElements`. `Add` flushes the old batch when the key changes and tells the caller
 * whether to ready OpenGL for a new one, while `Flush` copies the lists into the stream, points
 * the vertex array at them and empties them.
 */
#include "platform/kit/gl/immediate_batch.h"

#include "platform/kit/gl/checked_call.h"
#include "platform/kit/gl/programs.h"
#include "platform/kit/raster.h"

namespace kit::gl {

namespace {

/// Points the bound vertex array's attributes at vertices that begin `start` bytes into the bound buffer.
void PointVertices(size_t start) {
    const auto point = [start](Attribute attribute, GLint components, GLenum type, size_t offset) {
        // Colour bytes are normalised, so 255 reaches the shader as 1.0, while floats pass
        // unchanged.
        KIT_GL(glVertexAttribPointer(attribute, components, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex3D),
                                     BufferOffset(start + offset)));
    };
    point(kAttributePosition, 3, GL_FLOAT, offsetof(Vertex3D, position));
    point(kAttributeColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex3D, color));
    point(kAttributeUv0, 2, GL_FLOAT, offsetof(Vertex3D, uv));
}

}  // namespace

CImmediateBatch::CImmediateBatch(const std::shared_ptr<CGraveyard>& graveyard)
    : m_vertexArray(ObjectKind::kVertexArray, graveyard), m_stream(graveyard) {
    KIT_GL(glBindVertexArray(m_vertexArray));
    for (const Attribute attribute : {kAttributePosition, kAttributeColor, kAttributeUv0}) {
        KIT_GL(glEnableVertexAttribArray(attribute));
    }
}

bool CImmediateBatch::Add(const ImmediateDraw& draw, bool blend) {
    const RenderState& state = GetRenderState();
    // A new revision of the same raster also ends the batch.
    Key key{state, state.raster ? state.raster->GetRevision() : 0, draw.lines, draw.screenSpace, blend};
    // Flushing comes before the new key is stored, since `Flush` reads `lines` from the old one.
    if (key != m_key) Flush();
    m_key = std::move(key);

    const auto first = uint32_t(m_vertices.size());
    m_vertices.insert(m_vertices.end(), draw.vertices.begin(), draw.vertices.end());
    // Indices count from their own draw's first vertex: after 4 vertices, 0, 1, 2 become 4, 5, 6.
    for (const uint16_t index : draw.indices) m_indices.push_back(first + index);
    return first == 0;
}

void CImmediateBatch::Flush() {
    if (m_indices.empty()) return;
    const std::span<const std::byte> vertices = std::as_bytes(std::span(m_vertices));
    const std::span<const std::byte> indices = std::as_bytes(std::span(m_indices));
    KIT_GL(glBindVertexArray(m_vertexArray));
    // The indices share the stream with the vertices, so that a batch costs the driver no storage of its own.
    m_stream.Reserve(vertices.size() + indices.size() + CStreamBuffer::kAlignment);
    PointVertices(m_stream.Write(vertices));
    const size_t firstIndex = m_stream.Write(indices);
    // The vertex array records this binding, so it has to be bound already.
    KIT_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_stream.GetName()));
    KIT_GL(glDrawElements(m_key.lines ? GL_LINES : GL_TRIANGLES, GLsizei(m_indices.size()), GL_UNSIGNED_INT,
                          BufferOffset(firstIndex)));
    m_vertices.clear();
    m_indices.clear();
    m_key = {};
}

}  // namespace kit::gl
