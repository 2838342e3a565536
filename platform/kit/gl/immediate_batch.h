// Gathers immediate-mode draws that share their states into one draw call.
#pragma once

#include <vector>

#include "platform/kit/device.h"
#include "platform/kit/gl/objects.h"
#include "platform/kit/gl/stream_buffer.h"
#include "platform/kit/render_state.h"

namespace kit::gl {

/// OpenGL is readied when a batch begins, so the device flushes the batch before it changes any state.
class CImmediateBatch {
public:
    explicit CImmediateBatch(const std::shared_ptr<CGraveyard>& graveyard);

    /// Appends `draw`. True when it begins a new batch, for which the caller now readies OpenGL.
    [[nodiscard]] bool Add(const ImmediateDraw& draw, bool blend);
    void Flush();

private:
    struct Key {
        RenderState state;
        uint32_t rasterRevision = 0;
        bool lines = false;
        bool screenSpace = false;
        bool blend = false;

        [[nodiscard]] bool operator==(const Key&) const = default;
    };

    CObject m_vertexArray;
    CStreamBuffer m_stream;
    Key m_key;
    std::vector<Vertex3D> m_vertices;
    std::vector<uint32_t> m_indices;
};

}  // namespace kit::gl
