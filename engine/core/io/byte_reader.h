/// Reads files and wire records field by field from borrowed bytes.
///
/// A read past the end gives zero or empty and fails the reader for good, so a parser reads a whole record and then
/// asks IsOk() once. Check every count with CanHold() before sizing anything from it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/os/contract.h"

namespace ormo {

static_assert(std::endian::native == std::endian::little, "Bulk reads and writes rely on a little-endian host");

template <class T>
concept Scalar = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <Scalar T>
T SwapBytes(T value) {
    auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<T>(bytes);
}

inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class CByteReader {
public:
    CByteReader() = default;
    explicit CByteReader(std::span<const uint8_t> bytes, std::endian order = std::endian::little)
        : m_bytes(bytes), m_order(order) {}

    [[nodiscard]] bool IsOk() const { return m_ok; }
    /// Fails the reader over a value that its parser refuses. Always false, for `return reader.Fail();`.
    bool Fail();

    size_t GetPosition() const { return m_position; }
    size_t GetSize() const { return m_bytes.size(); }
    size_t GetRemaining() const { return m_bytes.size() - m_position; }
    /// Whether `count` records of `recordSize` bytes each (not 0) are left; fails the reader when they are not.
    [[nodiscard]] bool CanHold(uint64_t count, size_t recordSize) {
        ORMO_CHECK(recordSize != 0);
        return (m_ok && count <= GetRemaining() / recordSize) || Fail();
    }
    bool Seek(uint64_t position);
    bool Skip(uint64_t count);

    /// The next `count` bytes in place.
    std::span<const uint8_t> ReadBytes(uint64_t count);
    /// A reader over the next `count` bytes, which this one skips. Failing it leaves this one as it is.
    CByteReader ReadBlock(uint64_t count);
    /// This reader, at its position, with what lies after the next `count` bytes out of its reach: positions stay as
    /// they are. Fails both when fewer are left.
    CByteReader Narrowed(uint64_t count);
    /// The text in a field of `size` bytes: up to the first zero, or the whole field.
    std::string_view ReadText(uint64_t size);
    /// The text up to the next zero, which must be there and is consumed.
    std::string_view ReadTerminatedText();

    template <Scalar T>
    bool ReadArray(std::span<T> values) {
        const auto bytes = ReadBytes(values.size_bytes());
        if (bytes.empty()) return m_ok;
        std::memcpy(values.data(), bytes.data(), bytes.size());
        if (m_order != std::endian::native) std::transform(values.begin(), values.end(), values.begin(), SwapBytes<T>);
        return true;
    }
    template <Scalar T>
    T Read() {
        T value{};
        ReadArray(std::span<T>(&value, 1));
        return value;
    }
    uint8_t ReadU8() { return Read<uint8_t>(); }
    uint16_t ReadU16() { return Read<uint16_t>(); }
    uint32_t ReadU32() { return Read<uint32_t>(); }
    int32_t ReadI32() { return Read<int32_t>(); }
    float ReadFloat() { return Read<float>(); }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
    std::endian m_order = std::endian::little;
    bool m_ok = true;
};

}  // namespace ormo
