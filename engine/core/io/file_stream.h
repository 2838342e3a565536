/// The stream over a file on the disk. Obtain one from `IStreamManager::OpenStream`.
#pragma once

#include <string_view>

#include "engine/core/io/istream_manager.h"
#include "engine/core/io/stream.h"
#include "platform/os/file.h"

namespace ormo {

class CFileStreamWindows : public CStream {
public:
    /// False for a file that can't be opened, a folder, a file of 4 GB or more, and an unknown mode.
    [[nodiscard]] bool Open(std::string_view path, StreamMode mode);

    uint32_t ReadAt(uint32_t position, std::span<uint8_t> destination) override;
    uint32_t Write(const void* source, uint32_t count) override;
    [[nodiscard]] bool WriteSeq(const IByteSeq* bytes) override;
    [[nodiscard]] bool Flush() override { return m_eMode != kStreamWrite || m_file.Flush(); }
    uint32_t GetSize() const override { return static_cast<uint32_t>(m_file.GetSize()); }
    std::FILE* GetHandle() const override { return m_file.GetHandle(); }

private:
    platform::CFile m_file;
    StreamMode m_eMode = kStreamRead;
};

/// Null when `CFileStreamWindows::Open` fails.
OrmoPtr<IStream> OpenDiskStream(std::string_view path, StreamMode mode);

}  // namespace ormo
