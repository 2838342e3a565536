/// Streams: the engine's view of a file, whether it lies on the disk or inside a pack.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/container/sequence.h"
#include "engine/core/object/object.h"

namespace ormo {

enum SeekOrigin : int32_t { kSeekStart, kSeekCurrent, kSeekEnd };

/// Bytes with a position, for one thread at a time. Failures show in the results only; nothing is logged.
class IStream : public virtual IObject {
public:
    /// Makes `bytes` the next `count` bytes. False at the end of the stream, and when fewer remain.
    [[nodiscard]] virtual bool ReadSeq(IByteSeq* bytes, uint32_t count) = 0;
    /// Reads up to `count` items of `size` bytes and answers the number of whole items.
    virtual uint32_t Read(void* destination, uint32_t size, uint32_t count) = 0;
    /// Makes `line` the bytes up to and including the next line feed, or the rest. False at the end of the stream.
    [[nodiscard]] virtual bool ReadLine(IByteSeq* line) = 0;
    /// Reads from `position` without moving the stream's own, and answers the number of bytes.
    virtual uint32_t ReadAt(uint32_t position, std::span<uint8_t> destination) = 0;

    /// Only a disk file opened for writing takes bytes. They are appended; size and position stay 0.
    virtual uint32_t Write(const void* source, uint32_t count) = 0;
    [[nodiscard]] virtual bool WriteSeq(const IByteSeq* bytes) = 0;
    /// Hands written bytes to the operating system. False when any of them was lost: ask before reporting success.
    [[nodiscard]] virtual bool Flush() = 0;

    /// False for a target outside the stream. `kSeekEnd` takes only offset 0 in `Seek`.
    [[nodiscard]] virtual bool Seek(uint32_t offset, SeekOrigin origin) = 0;
    [[nodiscard]] virtual bool SeekSigned(int32_t offset, SeekOrigin origin) = 0;
    [[nodiscard]] bool SetPosition(uint32_t position) { return Seek(position, kSeekStart); }
    virtual uint32_t GetPosition() const = 0;
    virtual uint32_t GetSize() const = 0;

    /// The disk file at the bottom, and where this stream's byte 0 lies in it.
    virtual std::FILE* GetHandle() const = 0;
    virtual uint32_t GetFileOffset() const = 0;
    /// Whether a read can return before its bytes have arrived. True for none of the engine's streams.
    [[nodiscard]] virtual bool IsAsync() const = 0;
};

/// Everything from the position to the end; nothing when a read fails.
std::optional<std::vector<uint8_t>> ReadToEnd(IStream& stream);

}  // namespace ormo
