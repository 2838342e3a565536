/// The memory map of a process as the kernel lists it in "/proc/PID/maps", read without allocating or locking, so
/// that a signal handler can walk it: the crash report and the minidump do.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string_view>

namespace platform {

/// One line of the map. Its texts live only while the visit that received them runs.
struct MemoryMapping {
    uintptr_t start = 0;
    uintptr_t end = 0;
    uintptr_t offset = 0;          ///< Where in its file the mapping begins.
    std::string_view permissions;  ///< Such as "r-xp".
    /// Empty for anonymous memory, "[stack]" and the like for the kernel's own; a file's path begins with '/'. A zero
    /// byte follows it.
    std::string_view path;

    [[nodiscard]] bool Contains(uintptr_t address) const { return address >= start && address < end; }
    [[nodiscard]] bool IsReadable() const { return permissions.starts_with('r'); }
    [[nodiscard]] bool IsFile() const { return path.starts_with('/'); }
};

/// The map of process `pid` (0: the calling one) for reading, or -1.
int OpenMemoryMap(pid_t pid);
/// A line of the map without its line feed; zero for what it lacks.
MemoryMapping ParseMemoryMapping(std::string_view line);

/// Calls `visit(const MemoryMapping&)` for each line of the map, in the order of the addresses. Nothing when the map
/// can't be read; a line too long for a path is cut.
template <class Visit>
void ForEachMapping(pid_t pid, Visit visit) {
    const int map = OpenMemoryMap(pid);
    if (map < 0) return;
    char line[PATH_MAX + 128];
    size_t length = 0;
    char chunk[4096];
    for (ssize_t size; (size = read(map, chunk, sizeof chunk)) != 0;) {
        if (size < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (const char letter : std::string_view(chunk, static_cast<size_t>(size))) {
            if (letter != '\n') {
                if (length + 1 < sizeof line) line[length++] = letter;
                continue;
            }
            line[length] = '\0';
            visit(ParseMemoryMapping({line, length}));
            length = 0;
        }
    }
    close(map);
}

}  // namespace platform
