#include "platform/kit/gl/stream_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/kit/gl/checked_call.h"

namespace kit::gl {
namespace {

constexpr size_t kLeastCapacity = size_t{4} << 20;  // bytes: some frames' worth of skinned characters
constexpr size_t kWritesPerRound = 4;               // a round holds at least so many of the largest write

size_t AlignUp(size_t bytes) {
    return (bytes + CStreamBuffer::kAlignment - 1) / CStreamBuffer::kAlignment * CStreamBuffer::kAlignment;
}

}  // namespace

void CStreamBuffer::Reserve(size_t bytes) {
    KIT_GL(glBindBuffer(GL_ARRAY_BUFFER, m_buffer));
    if (AlignUp(m_used) + bytes <= m_capacity) return;
    m_capacity = std::max({m_capacity, kLeastCapacity, bytes * kWritesPerRound});
    KIT_GL(glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_capacity), nullptr, GL_STREAM_DRAW));
    m_used = 0;
}

size_t CStreamBuffer::Write(std::span<const std::byte> bytes) {
    Reserve(bytes.size());
    const size_t start = AlignUp(m_used);
    m_used = start + bytes.size();
    if (bytes.empty()) return start;
    // Nothing drawn so far reads this range, so the driver needn't wait.
    constexpr GLbitfield kAccess = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    void* target = KIT_GL(glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(start), GLsizeiptr(bytes.size()), kAccess));
    if (!target) {
        KIT_GL(glBufferSubData(GL_ARRAY_BUFFER, GLintptr(start), GLsizeiptr(bytes.size()), bytes.data()));
        return start;
    }
    std::memcpy(target, bytes.data(), bytes.size());
    KIT_GL(glUnmapBuffer(GL_ARRAY_BUFFER));
    return start;
}

}  // namespace kit::gl
