/// The side of the allocator front end that only the memory modes themselves use.
#pragma once

#include "engine/core/memory/allocator.h"
#include "engine/core/memory/call_log.h"

namespace ormo {

class OrmoArena;

constexpr size_t kDefaultArenaAlignment = 4;

/// Allocates from `arena`, counts the block's usable bytes as in use, and logs the call.
void* OrmoMallocFrom(OrmoArena& arena, MemoryCall call, size_t size, MemoryType type,
                     size_t alignment = kDefaultArenaAlignment);

/// Whether the configuration that chose the mode had `flag`.
[[nodiscard]] bool HasMemoryFlag(MemoryFlag flag);

}  // namespace ormo
