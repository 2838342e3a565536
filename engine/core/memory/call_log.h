/// The ring of allocation calls behind the memory reports. When it is full, new records replace the oldest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/memory/arena.h"

namespace ormo {

struct OrmoMemMark;

enum MemoryCall : uint8_t { kCallCalloc, kCallMalloc, kCallMallocAlign, kCallRealloc };

/// Complete in itself: by the time of a report, the block and its arena may be gone.
struct OrmoMemLogRecord {
    uintptr_t block;
    uint32_t requestedSize;
    uint32_t allocatedSize;
    uint32_t callNumber;
    uint32_t sequence;  ///< The mark counter at the time.
    MemoryType type;
    MemoryCall call;
    bool fromPool;
    OrmoArena::Name arenaName;
};

/// Switches logging on with an empty ring of `capacity` records, or off for 0. The ring has an arena of its own, and is
/// neither logged nor counted. False, and off, when there is no room for it.
[[nodiscard]] bool OrmoMemLogStart(uint32_t capacity);

/// `hook` is called with each block as it is logged, under the arena lock. Null removes it.
void OrmoMemLogSetHook(void (*hook)(void* block));

/// Ignores an arena that cannot free. The caller holds the arena lock.
void OrmoMemLogWrite(MemoryCall call, MemoryType type, const OrmoArena& arena, void* block, size_t requestedSize);

/// The calls of a complete mark that the ring still holds, oldest first.
std::vector<OrmoMemLogRecord> GetLoggedCalls(const OrmoMemMark& mark);

}  // namespace ormo
