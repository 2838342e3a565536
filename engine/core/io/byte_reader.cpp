/*
 * Moves a position through borrowed bytes, testing each length against what is left before it
 * moves. A failure puts the position at the end, where nothing remains to be read.
 */
#include "engine/core/io/byte_reader.h"

namespace ormo {

bool CByteReader::Fail() {
    m_ok = false;
    m_position = m_bytes.size();
    return false;
}

bool CByteReader::Seek(uint64_t position) {
    if (!m_ok || position > m_bytes.size()) return Fail();
    m_position = position;
    return true;
}

bool CByteReader::Skip(uint64_t count) {
    ReadBytes(count);
    return m_ok;
}

std::span<const uint8_t> CByteReader::ReadBytes(uint64_t count) {
    if (!CanHold(count, 1)) return {};
    m_position += count;
    return m_bytes.subspan(m_position - count, count);
}

CByteReader CByteReader::ReadBlock(uint64_t count) {
    CByteReader block(ReadBytes(count), m_order);
    // A failed read gives an empty block, which would otherwise pass for a good one.
    block.m_ok = m_ok;
    return block;
}

CByteReader CByteReader::Narrowed(uint64_t count) {
    if (!CanHold(count, 1)) return *this;
    CByteReader narrowed = *this;
    // Cut from the front, so positions still match: at position 4, a count of 6 makes the size 10.
    narrowed.m_bytes = m_bytes.first(m_position + count);
    return narrowed;
}

std::string_view CByteReader::ReadText(uint64_t size) {
    const std::string_view field = AsText(ReadBytes(size));
    return field.substr(0, field.find('\0'));
}

std::string_view CByteReader::ReadTerminatedText() {
    const size_t length = AsText(m_bytes.subspan(m_position)).find('\0');
    // The extra byte consumes the zero, which ReadText then cuts off.
    if (length != std::string_view::npos) return ReadText(length + 1);
    Fail();
    return {};
}

}  // namespace ormo
