/// The allocator front end: every counted object and the kit take their memory here.
/// The memory mode is chosen once, by OrmoMemLazyInit or the first allocation. Exhausted memory gives null.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ormo {

/// What a block is for; the memory call log groups by it. Types 6 to 25 are free for users.
enum MemoryType : uint32_t {
    kMemoryManagerInternal,
    kMemoryGeneral,
    kMemoryKit,
    kMemoryDebug,
    kMemoryStl,
    kMemoryPool,
    kMemoryFirstUserType,
    kMemoryTypeCount = 26,
};

enum MemoryMode : int32_t { kMemoryModeRuntime, kMemoryModeSystemArena, kMemoryModeGlobalHeap };

enum MemoryFlag : uint32_t { kMemoryLogCalls = 1, kMemoryCaptureStack = 2, kMemoryCheckHeap = 4 };

struct OrmoMemConfig {
    void* memory = nullptr;  ///< For the heap to manage; null lets it reserve its own.
    MemoryMode mode = kMemoryModeRuntime;
    uint32_t systemArenaSize = 0;
    uint32_t heapSize = 0;  ///< Zero selects the C runtime, whatever `mode` says.
    uint32_t flags = 0;
};

/// Starts the engine and chooses the mode, unless an earlier call or allocation has done so.
[[nodiscard]] bool OrmoMemLazyInit(const OrmoMemConfig* config);

void* OrmoMalloc(size_t size, MemoryType type);
void* OrmoCalloc(size_t count, size_t size, MemoryType type);
/// Only the system arena honours an alignment above 16.
void* OrmoMallocAlign(size_t alignment, size_t size, MemoryType type);
void* OrmoRealloc(void* block, size_t size, MemoryType type);
void OrmoFree(void* block);
/// The block's usable bytes; 0 for null.
size_t OrmoMemSize(void* block);

}  // namespace ormo
