#include "platform/kit/gl/immediate_batch.h"

#include "platform/kit/gl/programs.h"
#include "platform/kit/raster.h"

namespace kit::gl {

CImmediateBatch::CImmediateBatch(const std::shared_ptr<CGraveyard>& graveyard)
    : m_vertexArray(ObjectKind::kVertexArray, graveyard),
      m_vertexBuffer(ObjectKind::kBuffer, graveyard),
      m_indexBuffer(ObjectKind::kBuffer, graveyard) {
    const auto point = [](Attribute attribute, GLint components, GLenum type, size_t offset) {
        glVertexAttribPointer(attribute, components, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex3D),
                              BufferOffset(offset));
        glEnableVertexAttribArray(attribute);
    };
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    point(kAttributePosition, 3, GL_FLOAT, offsetof(Vertex3D, position));
    point(kAttributeColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex3D, color));
    point(kAttributeUv0, 2, GL_FLOAT, offsetof(Vertex3D, uv));
}

bool CImmediateBatch::Add(const ImmediateDraw& draw, bool blend) {
    const RenderState& state = GetRenderState();
    Key key{state, state.raster ? state.raster->GetRevision() : 0, draw.lines, draw.screenSpace, blend};
    if (key != m_key) Flush();
    m_key = std::move(key);

    const auto first = uint32_t(m_vertices.size());
    m_vertices.insert(m_vertices.end(), draw.vertices.begin(), draw.vertices.end());
    for (const uint16_t index : draw.indices) m_indices.push_back(first + index);
    return first == 0;
}

void CImmediateBatch::Flush() {
    if (m_indices.empty()) return;
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::span(m_vertices).size_bytes()), m_vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(std::span(m_indices).size_bytes()), m_indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(m_key.lines ? GL_LINES : GL_TRIANGLES, GLsizei(m_indices.size()), GL_UNSIGNED_INT, nullptr);
    m_vertices.clear();
    m_indices.clear();
    m_key = {};
}

}  // namespace kit::gl
