/// Builds files and wire records field by field in memory.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/io/byte_reader.h"
#include "platform/os/contract.h"

namespace ormo {

class CByteWriter {
public:
    explicit CByteWriter(std::endian order = std::endian::little) : m_order(order) {}

    size_t GetSize() const { return m_bytes.size(); }
    std::span<const uint8_t> GetBytes() const { return m_bytes; }
    /// Hands the bytes over and starts anew.
    std::vector<uint8_t> TakeBytes();
    /// Starts anew, keeping the storage.
    void Clear() { m_bytes.clear(); }

    void WriteBytes(std::span<const uint8_t> bytes);
    void WriteZeros(size_t count);
    /// Zeros up to the next multiple of `alignment`.
    void Align(size_t alignment);
    /// A field of exactly `size` bytes: the text, cut if need be, then zeros.
    void WriteText(std::string_view text, size_t size);
    void WriteTerminatedText(std::string_view text) { WriteText(text, text.size() + 1); }

    template <Scalar T>
    void Write(T value) {
        WriteZeros(sizeof(T));
        Patch(GetSize() - sizeof(T), value);
    }
    /// Overwrites a field that was written at `position`: a size or offset that is known only later.
    template <Scalar T>
    void Patch(size_t position, T value) {
        ORMO_CHECK_MSG(position <= m_bytes.size() && sizeof(T) <= m_bytes.size() - position,
                       "a %zu-byte field at %zu, %zu bytes written", sizeof(T), position, m_bytes.size());
        if (m_order != std::endian::native) value = SwapBytes(value);
        std::memcpy(m_bytes.data() + position, &value, sizeof(T));
    }
    void WriteU8(uint8_t value) { Write(value); }
    void WriteU16(uint16_t value) { Write(value); }
    void WriteU32(uint32_t value) { Write(value); }
    void WriteI32(int32_t value) { Write(value); }
    void WriteFloat(float value) { Write(value); }

private:
    std::vector<uint8_t> m_bytes;
    std::endian m_order;
};

}  // namespace ormo
