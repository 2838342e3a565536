/// The standard CRC-32: reflected, preset to all ones, inverted at the end.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace ormo {

class Crc32 {
public:
    /// The checksum of all the bytes given since the last reset. `reset` makes the next call start afresh.
    constexpr uint32_t Update(std::span<const uint8_t> bytes, bool reset = true) {
        uint32_t crc = ~m_running;
        for (const uint8_t byte : bytes) crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
        m_running = reset ? 0 : ~crc;
        return ~crc;
    }

private:
    static constexpr uint32_t kPolynomial = 0xEDB88320;
    static constexpr std::array<uint32_t, 256> kTable = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t byte = 0; byte < table.size(); ++byte) {
            uint32_t crc = byte;
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? kPolynomial : 0);
            table[byte] = crc;
        }
        return table;
    }();

    uint32_t m_running = 0;
};

}  // namespace ormo
