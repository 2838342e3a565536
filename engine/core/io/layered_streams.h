/// The three read-only streams out of which pack files are served: a page cache, a window held in memory, and the view
/// of one entry.
#pragma once

#include <mutex>
#include <vector>

#include "engine/core/io/stream.h"

namespace ormo {

/// A stretch of a stream.
struct ByteRange {
    uint32_t offset = 0;
    uint32_t size = 0;

    uint64_t GetEnd() const { return uint64_t{offset} + size; }
};

/// Keeps one page of its source in memory, so that a run of small reads costs one read of the source.
class CCachedStream : public CLayeredStream {
public:
    /// False for a null source or a page size of 0.
    [[nodiscard]] bool Attach(IStream* source, uint32_t pageSize);

    uint32_t ReadAt(uint32_t position, std::span<uint8_t> destination) override;

private:
    std::vector<uint8_t> m_page;
    ByteRange m_cached;  // what `m_page` holds
};

/// Holds one window of its source in memory. Positions and size are those of the whole source.
/// A window that starts at 0 follows the reads; any other stays put, and nothing outside it can be read.
/// Entry streams on different threads may share one: `ReadAt` and `Covers` lock.
class BufferedStream : public CLayeredStream {
public:
    /// Reads `size` bytes at `start`, rounded up to a multiple of 64, and moves to `start`.
    /// False for a null source, a size of 0, a start past the end, or a window that already stays put.
    [[nodiscard]] bool Attach(IStream* source, uint32_t size, uint32_t start);

    [[nodiscard]] bool Covers(ByteRange range) const;
    uint32_t ReadAt(uint32_t position, std::span<uint8_t> destination) override;

private:
    [[nodiscard]] bool Fill(uint32_t start);

    mutable std::mutex m_mutex;
    std::vector<uint8_t> m_window;
    ByteRange m_held;  // what `m_window` holds
    bool m_bNoRefill = false;
};

/// One entry of a pack, with positions from 0 to the entry's size. It stays valid after its pack is gone.
/// Unlike other streams it reads whole items only, and a relative seek that overshoots stops at the nearer end.
class CMetaFileStream : public CLayeredStream {
public:
    /// False for a null source or an entry that reaches past its end.
    [[nodiscard]] bool Attach(IStream* source, ByteRange entry);

    [[nodiscard]] bool ReadSeq(IByteSeq* bytes, uint32_t count) override;
    uint32_t Read(void* destination, uint32_t size, uint32_t count) override;
    uint32_t ReadAt(uint32_t position, std::span<uint8_t> destination) override;
    [[nodiscard]] bool Seek(uint32_t offset, SeekOrigin origin) override;
    [[nodiscard]] bool SeekSigned(int32_t offset, SeekOrigin origin) override;
    uint32_t GetSize() const override { return m_entry.size; }
    uint32_t GetFileOffset() const override { return CLayeredStream::GetFileOffset() + m_entry.offset; }

private:
    [[nodiscard]] bool MoveTowards(std::optional<int64_t> target);

    ByteRange m_entry;
};

}  // namespace ormo
