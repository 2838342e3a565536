/// Tells a read that failed for want of memory from one that met damage. The libraries that answer a failed allocation
/// with an error code of their own (the sound and movie decoders) are asked through wrappers that note it here, and
/// whoever tells of a file left out watches for it, so that an intact file is not called damaged.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

/// On the calling thread, which was refused memory by a library.
void NoteMemoryShortage();

/// Whether the calling thread noted a shortage since the watch was made. Made and asked on one thread.
class CMemoryShortageWatch {
public:
    CMemoryShortageWatch();
    bool HasRunShort() const;

private:
    uint64_t m_start;
};

/// What a file that a shortage kept from being read is said to be, where another would be "is damaged".
inline constexpr std::string_view kShortOfMemory = "could not be read, since the game ran short of memory";

}  // namespace platform
