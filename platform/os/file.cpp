#include "platform/os/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/file_system.h"

namespace platform {
namespace {

constexpr mode_t kNewFilePermissions = 0666;  // narrowed by the user's umask

}  // namespace

CFile::~CFile() {
    Close();
}

bool CFile::Open(std::string_view path, Access access) {
    constexpr const char* kModes[] = {"rbe", "wbe", "abe"};
    Close();
    m_pFile = std::fopen(ToDiskPath(path).c_str(), kModes[access]);
    struct stat status {};
    if (!m_pFile || fstat(fileno(m_pFile), &status) != 0 || S_ISDIR(status.st_mode)) {
        Close();
        return false;
    }
    m_uSize = static_cast<uint64_t>(status.st_size);
    return true;
}

bool CFile::Close() {
    if (!m_pFile) return false;
    const bool sound = !std::ferror(m_pFile);
    const bool closed = std::fclose(m_pFile) == 0;
    m_pFile = nullptr;
    m_uSize = m_uReadOffset = 0;
    return sound && closed;
}

size_t CFile::ReadAt(uint64_t offset, std::span<uint8_t> bytes) {
    if (!m_pFile || bytes.empty()) return 0;
    if (offset != m_uReadOffset && fseeko(m_pFile, static_cast<off_t>(offset), SEEK_SET) != 0) return 0;
    const size_t count = std::fread(bytes.data(), 1, bytes.size(), m_pFile);
    m_uReadOffset = offset + count;
    return count;
}

size_t CFile::Write(std::span<const uint8_t> bytes) {
    return m_pFile && !bytes.empty() ? std::fwrite(bytes.data(), 1, bytes.size(), m_pFile) : 0;
}

bool CFile::Flush() {
    return m_pFile && std::fflush(m_pFile) == 0 && !std::ferror(m_pFile);
}

bool CFile::Sync() {
    return Flush() && fsync(fileno(m_pFile)) == 0;
}

bool CMappedFile::Create(std::string_view path, size_t size) {
    Close();
    const int descriptor = open(ToDiskPath(path).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFilePermissions);
    if (descriptor < 0) return false;
    // Claim the blocks now: storing into a hole on a full disk would kill the process.
    if (posix_fallocate(descriptor, 0, static_cast<off_t>(size)) == 0) {
        void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
        if (view != MAP_FAILED) m_bytes = {static_cast<uint8_t*>(view), size};
    }
    close(descriptor);
    return !m_bytes.empty();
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
