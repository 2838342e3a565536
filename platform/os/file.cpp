#include "platform/os/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/os/file_system.h"

namespace platform {
namespace {

constexpr mode_t kNewFilePermissions = 0666;  // narrowed by the user's umask
constexpr int kNotRegular = -1;               // a failure with no number of the system's own

/// A regular file, or for writing a character device too, which takes its bytes without waiting for a peer.
bool IsOpenable(const struct stat& status, CFile::Access access) {
    return S_ISREG(status.st_mode) || (access != CFile::kRead && S_ISCHR(status.st_mode));
}

/// Empties a regular file that is opened for writing, and lets later reads and writes wait. The system's error or 0.
int Prepare(int descriptor, CFile::Access access, const struct stat& status) {
    if (access == CFile::kWrite && S_ISREG(status.st_mode) && ftruncate(descriptor, 0) != 0) return errno;
    const int flags = fcntl(descriptor, F_GETFL);
    return flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0 ? 0 : errno;
}

}  // namespace

CFile::~CFile() {
    // A destructor has nobody to tell: a writer that must know closes first.
    (void)Close();
}

bool CFile::Open(std::string_view path, Access access) {
    // Emptied only once it is known to be a regular file, and opened without waiting: a FIFO waits for its other end.
    constexpr int kFlags[] = {O_RDONLY, O_WRONLY | O_CREAT, O_WRONLY | O_CREAT | O_APPEND};
    constexpr const char* kModes[] = {"rb", "wb", "ab"};
    // Whatever was open before is let go of; this open answers for itself.
    (void)Close();
    m_iFailure = 0;
    const int descriptor = open(ToDiskPath(path).c_str(), kFlags[access] | O_NONBLOCK | O_CLOEXEC, kNewFilePermissions);
    if (descriptor < 0) {
        // Refusals of a folder, and of a FIFO without a reader, a socket or a device without a driver.
        NoteFailure(errno == EISDIR || errno == ENXIO ? kNotRegular : errno);
        return false;
    }
    struct stat status {};
    const int failure = fstat(descriptor, &status) != 0 ? errno
                        : !IsOpenable(status, access)   ? kNotRegular
                                                        : Prepare(descriptor, access, status);
    if (failure == 0) m_pFile = fdopen(descriptor, kModes[access]);
    if (!m_pFile) {
        NoteFailure(failure != 0 ? failure : errno);
        close(descriptor);
        return false;
    }
    m_uSize = access == kWrite ? 0 : static_cast<uint64_t>(status.st_size);
    return true;
}

bool CFile::Close() {
    if (!m_pFile) return false;
    const bool sound = !std::ferror(m_pFile);
    const bool closed = std::fclose(m_pFile) == 0;
    if (!closed || !sound) NoteFailure(closed ? EIO : errno);
    m_pFile = nullptr;
    m_uSize = m_uReadOffset = 0;
    return sound && closed;
}

std::string CFile::DescribeFailure() const {
    if (m_iFailure == 0) return {};
    return m_iFailure == kNotRegular ? "not a regular file" : std::generic_category().message(m_iFailure);
}

void CFile::NoteFailure(int error) {
    if (m_iFailure == 0) m_iFailure = error;
}

size_t CFile::ReadAt(uint64_t offset, std::span<uint8_t> bytes) {
    if (!m_pFile || bytes.empty()) return 0;
    if (offset != m_uReadOffset && fseeko(m_pFile, static_cast<off_t>(offset), SEEK_SET) != 0) return 0;
    const size_t count = std::fread(bytes.data(), 1, bytes.size(), m_pFile);
    m_uReadOffset = offset + count;
    return count;
}

size_t CFile::Write(std::span<const uint8_t> bytes) {
    if (!m_pFile || bytes.empty()) return 0;
    const size_t count = std::fwrite(bytes.data(), 1, bytes.size(), m_pFile);
    if (count != bytes.size()) NoteFailure(errno);
    return count;
}

bool CFile::Flush() {
    if (!m_pFile) return false;
    if (std::fflush(m_pFile) != 0) NoteFailure(errno);
    return !std::ferror(m_pFile);
}

bool CFile::Sync() {
    if (!Flush()) return false;
    if (fsync(fileno(m_pFile)) == 0) return true;
    NoteFailure(errno);
    return false;
}

bool CMappedFile::Create(std::string_view path, size_t size, std::string* why) {
    Close();
    const auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const std::string diskPath = ToDiskPath(path);
    // Not emptied first: a disk without room for the new file keeps the old one whole.
    bool created = true;
    int descriptor = open(diskPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFilePermissions);
    if (descriptor < 0 && errno == EEXIST) {
        created = false;
        // Not blocking, so that a FIFO answers at once.
        descriptor = open(diskPath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }
    if (descriptor < 0) return fail(errno == EISDIR ? "it is a folder" : std::generic_category().message(errno));
    struct stat status {};
    int error = fstat(descriptor, &status) == 0 ? 0 : errno;
    if (error == 0 && !S_ISREG(status.st_mode)) {
        close(descriptor);
        return fail("it is not a regular file");
    }
    // Claim the blocks now: storing into a hole on a full disk would kill the process.
    if (error == 0) error = posix_fallocate(descriptor, 0, static_cast<off_t>(size));
    if (error == 0 && ftruncate(descriptor, static_cast<off_t>(size)) != 0) error = errno;
    void* view = error == 0 ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0) : MAP_FAILED;
    if (error == 0 && view == MAP_FAILED) error = errno;
    close(descriptor);
    if (error != 0) {
        if (created) unlink(diskPath.c_str());
        return fail(error == ENOSPC ? "the disk has no room for its " + std::to_string(size) + " bytes"
                                    : std::generic_category().message(error));
    }
    m_bytes = {static_cast<uint8_t*>(view), size};
    std::fill(m_bytes.begin(), m_bytes.end(), uint8_t{0});
    return true;
}

void CMappedFile::Close() {
    if (!m_bytes.empty()) {
        munmap(m_bytes.data(), m_bytes.size());
        m_bytes = {};
    }
}

CFileLock::Result CFileLock::TryLock(std::string_view path) {
    Unlock();
    m_iDescriptor = open(ToDiskPath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kNewFilePermissions);
    if (m_iDescriptor < 0) return kUnavailable;
    if (flock(m_iDescriptor, LOCK_EX | LOCK_NB) == 0) return kAcquired;
    const Result result = errno == EWOULDBLOCK ? kHeldElsewhere : kUnavailable;
    Unlock();
    return result;
}

void CFileLock::Unlock() {
    if (m_iDescriptor >= 0) {
        close(m_iDescriptor);
        m_iDescriptor = -1;
    }
}

}  // namespace platform
