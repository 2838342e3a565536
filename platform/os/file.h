/// Open files: buffered, mapped into memory, or held as a lock. Paths go through `ToDiskPath`.
/// Each class lets go of its file when it is destroyed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace platform {

/// A buffered file, open either for reading or for writing. Used by one thread at a time.
/// Only a regular file is opened, and opening never waits: a FIFO, a socket or a device in the file's place is refused
/// as a folder is, since reading one could wait for ever or never end. Writing may also go to a character device
/// ("/dev/null"), which takes its bytes without waiting for a peer.
class CFile {
public:
    enum Access { kRead, kWrite, kAppend };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile();

    /// `kWrite` creates or empties the file, `kAppend` creates or extends it.
    [[nodiscard]] bool Open(std::string_view path, Access access);
    /// False when it wasn't open or some written byte failed to reach the file.
    [[nodiscard]] bool Close();
    /// Why the last `Open` failed, or else the first write, flush, sync or close that failed after it, for a message:
    /// the system's words, such as "Permission denied" or "No space left on device", or "not a regular file". Empty
    /// while nothing has failed.
    std::string DescribeFailure() const;
    [[nodiscard]] bool IsOpen() const { return m_pFile != nullptr; }

    /// The size in bytes when the file was opened.
    uint64_t GetSize() const { return m_uSize; }
    std::FILE* GetHandle() const { return m_pFile; }

    /// Both answer the number of bytes transferred.
    size_t ReadAt(uint64_t offset, std::span<uint8_t> bytes);
    size_t Write(std::span<const uint8_t> bytes);

    /// Hands buffered bytes to the operating system. False when this or any earlier write failed.
    [[nodiscard]] bool Flush();
    /// `Flush`, then waits until the bytes are on the disk.
    [[nodiscard]] bool Sync();

private:
    /// Keeps the first failure's number; a later one would often only follow from it.
    void NoteFailure(int error);

    std::FILE* m_pFile = nullptr;
    int m_iFailure = 0;  // errno, or kNotRegular
    uint64_t m_uSize = 0;
    uint64_t m_uReadOffset = 0;  // where the file stands, so that sequential reads need no seek
};

/// A new file of fixed size, written through memory. What was stored reaches the file even if the process crashes.
class CMappedFile {
public:
    CMappedFile() = default;
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;
    ~CMappedFile() { Close(); }

    /// Replaces the file by `size` zero bytes. False, with nothing mapped, when that can't be done: for a folder or
    /// another thing that is not a regular file, or a disk that has no room for them. The file then stays as it was
    /// (or is not made), and `why` (when given) says why, in words for a message.
    [[nodiscard]] bool Create(std::string_view path, size_t size, std::string* why = nullptr);
    void Close();

    /// Empty while nothing is mapped.
    std::span<uint8_t> GetBytes() const { return m_bytes; }

private:
    std::span<uint8_t> m_bytes;
};

/// A lock that one process at a time can hold. It ends with the process, however that ends.
class CFileLock {
public:
    enum Result { kAcquired, kHeldElsewhere, kUnavailable };

    CFileLock() = default;
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;
    ~CFileLock() { Unlock(); }

    /// Never waits. Creates the file when it is missing; `kUnavailable` when that is impossible.
    Result TryLock(std::string_view path);
    void Unlock();

private:
    int m_iDescriptor = -1;
};

}  // namespace platform
