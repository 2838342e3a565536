/// The way to every file: mounted packs first, then the disk. `GetSystemPtr<CStreamManager>()` gives it.
/// Names may use either separator and any case, and are relative to the working folder. Safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/io/istream.h"
#include "engine/core/system/registry.h"

namespace ormo {

class CMetaFile;

enum StreamMode : int32_t {
    kStreamRead,      ///< From the mounted packs, in mount order, and then from the disk.
    kStreamReadDisk,  ///< From the disk only.
    kStreamWrite,     ///< A disk file, created or emptied.
};

class IStreamManager : public virtual IObject {
public:
    static constexpr SystemId kSystemId = kSystemStreamManager;

    virtual OrmoPtr<IByteSeq> CreateByteSeq() = 0;

    /// Null when the file can't be opened. Nothing is logged: the caller knows what the file was for.
    virtual OrmoPtr<IStream> OpenStream(std::string_view name, StreamMode mode = kStreamRead) = 0;

    /// The whole of a file opened with `kStreamRead`; nothing when it can't be opened or read.
    virtual std::optional<std::vector<uint8_t>> ReadFile(std::string_view name) = 0;

    /// Mounts a pack after those already mounted, until the manager goes (see `CMetaFile::Mount`).
    /// Null for a missing or damaged pack, and for one that is mounted under exactly this name; then `why`, when it is
    /// given, says which, as `CMetaFile::Mount` does.
    virtual CMetaFile* MountPackFile(std::string_view name, std::string_view stripPrefix = {},
                                     std::string_view addPrefix = {}, std::string* why = nullptr) = 0;

    /// The first pack's answer to `CMetaFile::OpenBufferedEntry`, or null.
    virtual OrmoPtr<IStream> OpenPackedStream(std::string_view name, std::string_view suffix = {}) = 0;

    /// Makes every pack stop serving entries from a stream of `OpenPackedStream`.
    virtual void ReleaseCachedStreams(const IStream* stream) = 0;
};

}  // namespace ormo
