/*
 * Appends to one byte vector, with alignment and text fields built from WriteBytes and WriteZeros.
 */
#include "engine/core/io/byte_writer.h"

#include <utility>

namespace ormo {

std::vector<uint8_t> CByteWriter::TakeBytes() {
    return std::exchange(m_bytes, {});
}

void CByteWriter::WriteBytes(std::span<const uint8_t> bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

void CByteWriter::WriteZeros(size_t count) {
    m_bytes.resize(m_bytes.size() + count);
}

void CByteWriter::Align(size_t alignment) {
    // The outer remainder turns a full step into none: size 8 with alignment 4 gives 4 % 4 = 0.
    WriteZeros((alignment - GetSize() % alignment) % alignment);
}

void CByteWriter::WriteText(std::string_view text, size_t size) {
    text = text.substr(0, size);
    WriteBytes(AsBytes(text));
    WriteZeros(size - text.size());
}

}  // namespace ormo
