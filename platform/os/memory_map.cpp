// Runs in signal handlers: no allocation, no locks.

#include "platform/os/memory_map.h"

#include <algorithm>
#include <charconv>

namespace platform {
namespace {

/// The text up to the next space, which is consumed with it.
std::string_view TakeField(std::string_view& line) {
    const size_t space = std::min(line.find(' '), line.size());
    const std::string_view field = line.substr(0, space);
    line.remove_prefix(std::min(space + 1, line.size()));
    return field;
}

uintptr_t ParseHex(std::string_view text) {
    uintptr_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

}  // namespace

int OpenMemoryMap(pid_t pid) {
    char path[32] = "/proc/self/maps";
    if (pid != 0) {
        constexpr std::string_view kFolder = "/proc/", kFile = "/maps";
        char* at = std::copy(kFolder.begin(), kFolder.end(), path);
        at = std::to_chars(at, path + sizeof path - kFile.size() - 1, pid).ptr;
        *std::copy(kFile.begin(), kFile.end(), at) = '\0';
    }
    return open(path, O_RDONLY | O_CLOEXEC);
}

/// "start-end permissions offset device inode   path", the numbers but the inode in hexadecimal.
MemoryMapping ParseMemoryMapping(std::string_view line) {
    MemoryMapping mapping;
    const std::string_view range = TakeField(line);
    const size_t dash = std::min(range.find('-'), range.size());
    mapping.start = ParseHex(range.substr(0, dash));
    mapping.end = ParseHex(range.substr(std::min(dash + 1, range.size())));
    mapping.permissions = TakeField(line);
    mapping.offset = ParseHex(TakeField(line));
    TakeField(line);  // the device
    TakeField(line);  // the inode
    mapping.path = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    return mapping;
}

}  // namespace platform
