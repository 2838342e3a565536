/*
 * Reads a disk file at explicit positions, clipped to its size, and refuses writes unless Open has
 * stored the write mode. OpenDiskStream hands out a stream only once Open has succeeded.
 */
#include "engine/core/io/file_stream.h"

#include "engine/core/io/file_fault.h"

namespace ormo {

bool CFileStreamWindows::Open(std::string_view path, StreamMode mode) {
    if (mode < kStreamRead || mode > kStreamWrite) return false;
    m_eMode = mode;
    // Position 0 is in every stream.
    (void)MoveTo(0);
    // The size can be asked only of an open file, so this test comes second. It keeps the 32-bit
    // casts of a file opened for reading exact.
    return m_file.Open(path, mode == kStreamWrite ? platform::CFile::kWrite : platform::CFile::kRead) &&
           m_file.GetSize() <= kLargestStreamBytes;
}

uint32_t CFileStreamWindows::ReadAt(uint32_t position, std::span<uint8_t> destination) {
    return static_cast<uint32_t>(m_file.ReadAt(position, ClipToSize(position, destination)));
}

uint32_t CFileStreamWindows::Write(const void* source, uint32_t count) {
    if (!source || m_eMode != kStreamWrite) return 0;
    return static_cast<uint32_t>(m_file.Write({static_cast<const uint8_t*>(source), count}));
}

bool CFileStreamWindows::WriteSeq(const IByteSeq* bytes) {
    // A short write counts as failure.
    return bytes && m_eMode == kStreamWrite && m_file.Write(bytes->Items()) == bytes->GetSize();
}

OrmoPtr<IStream> OpenDiskStream(std::string_view path, StreamMode mode) {
    OrmoPtr<CFileStreamWindows> stream = CreateObject<CFileStreamWindows>();
    if (!stream || !stream->Open(path, mode)) return nullptr;
    return stream;
}

}  // namespace ormo
