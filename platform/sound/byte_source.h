/// Where the decoders get a file's bytes. They never open anything by name, and call a source only on the thread that
/// asked for the file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace platform {

class IByteSource {
public:
    virtual ~IByteSource() = default;

    virtual uint64_t GetSize() const = 0;
    /// Answers the number of bytes read, which is short at the end.
    virtual size_t ReadAt(uint64_t offset, std::span<uint8_t> bytes) = 0;
};

/// Borrows the bytes.
class CMemorySource : public IByteSource {
public:
    explicit CMemorySource(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint64_t GetSize() const override { return m_bytes.size(); }
    size_t ReadAt(uint64_t offset, std::span<uint8_t> bytes) override {
        const auto rest = m_bytes.subspan(std::min(offset, GetSize()));
        const size_t count = std::min(bytes.size(), rest.size());
        std::copy_n(rest.begin(), count, bytes.begin());
        return count;
    }

private:
    std::span<const uint8_t> m_bytes;
};

}  // namespace platform
