// One vertex buffer through which data that changes every draw passes, without creating storage for each draw.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "platform/kit/gl/objects.h"

namespace kit::gl {

/// Each write takes a fresh range of the buffer, so no draw waits for an earlier one that reads the range before it.
/// Only when the buffer is full does it get new storage, and the driver keeps the old one for the draws that use it.
class CStreamBuffer {
public:
    static constexpr size_t kAlignment = 16;  ///< bytes, where each write begins

    explicit CStreamBuffer(const std::shared_ptr<CGraveyard>& graveyard) : m_buffer(ObjectKind::kBuffer, graveyard) {}

    /// Makes room for writes of `bytes` in all, counting `kAlignment` for each write after the first, which must follow
    /// before the next call. New storage, if it takes that, leaves earlier writes behind: their attributes must be
    /// pointed again.
    void Reserve(size_t bytes);
    /// Binds the buffer to GL_ARRAY_BUFFER and copies `bytes` into it. Answers their offset in it.
    size_t Write(std::span<const std::byte> bytes);
    /// To bind the buffer elsewhere too, as indices for instance.
    GLuint GetName() const { return m_buffer; }

private:
    CObject m_buffer;
    size_t m_capacity = 0;
    size_t m_used = 0;
};

}  // namespace kit::gl
