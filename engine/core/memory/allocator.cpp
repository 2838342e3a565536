/*
 * Sends allocations, resizes and frees to one of three back ends, picked by `g_mode`: the C
 * runtime, one global heap, or the current arena. Allocating and resizing first pass through
 * OrmoMemLazyInit, which settles the mode. On the arena path the recursive arena lock keeps the
 * arena, the byte count and the call log in step. Only `g_mode` tells the back ends apart, so a
 * block must be resized and freed under the mode that made it.
 */
#include "engine/core/memory/allocator.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/memory/arena.h"
#include "engine/core/memory/heap.h"
#include "engine/core/memory/memory_log.h"
#include "engine/core/memory/memory_modes.h"
#include "engine/core/system/registry.h"
#include "platform/os/heap_block.h"

namespace ormo {
namespace {

constexpr uint32_t kLogCapacity = 524'288;  // records: the widest window that a report shows

bool g_initialised = false;
MemoryMode g_mode = kMemoryModeRuntime;
uint32_t g_flags = 0;
// Counts usable bytes, not requested ones, and changes only under the arena lock.
int64_t g_bytesInUse = 0;
OrmoHeap* g_globalHeap = nullptr;  // never destroyed: destructors that run at exit still free

void OrmoMemInit(const OrmoMemConfig& config) {
    g_mode = config.mode;
    g_flags = config.flags;
    if (g_mode == kMemoryModeSystemArena) {
        // The options come before the arena, because its heap is wiped as it is created and
        // trailers alter the layout of each block.
        if (HasMemoryFlag(kMemoryCheckHeap)) OrmoHeapOptions |= kHeapWipe | kHeapCheckWipe | kHeapTrailers;
        OrmoStartSystemArena(config.memory, config.systemArenaSize);
        // Without room for the ring the calls go unlogged.
        if (HasMemoryFlag(kMemoryLogCalls)) (void)OrmoMemLogStart(kLogCapacity);
    } else if (g_mode == kMemoryModeGlobalHeap) {
        g_globalHeap = new OrmoHeap(OrmoHeap::kRoverStays);
        g_globalHeap->Init(config.memory, config.heapSize);
    }
}

void* Allocate(MemoryCall call, size_t size, MemoryType type, size_t alignment = kDefaultArenaAlignment) {
    // A registry that won't start shows as a missing system where one is asked for.
    (void)OrmoMemLazyInit(nullptr);
    if (g_mode == kMemoryModeGlobalHeap) return g_globalHeap->Alloc(size);
    if (g_mode != kMemoryModeSystemArena) return std::malloc(size);
    // Held from the choice of the arena until the block is made, so no other thread can pop or
    // destroy that arena in between. OrmoMallocFrom locks again, which the recursive mutex allows.
    const std::lock_guard lock(GetArenaLock());
    return OrmoMallocFrom(*OrmoGetCurrentArena(), call, size, type, alignment);
}

void FreeToArena(void* block) {
    const std::lock_guard lock(GetArenaLock());
    // The size is read from the block's header, so it has to be taken before the block is given
    // back.
    g_bytesInUse -= GetUsableSize(block);
    OrmoFreeArenaBlock(block);
}

void* ResizeInArena(void* block, size_t size, MemoryType type) {
    const size_t oldSize = OrmoMemSize(block);
    // A block that is already large enough stays where it is, even for size 0, which therefore
    // doesn't free it here.
    if (oldSize >= size) return block;
    if (!block) return Allocate(kCallRealloc, size, type);

    const std::lock_guard lock(GetArenaLock());
    const ArenaBlockHeader* const header = GetArenaBlockHeader(block);
    OrmoArena* const owner = header ? header->arena : nullptr;
    // A pool block has no arena header and can't be enlarged, so its bytes move to a new block.
    // Allocate and FreeToArena adjust the byte count themselves on this path.
    if (!owner) {
        void* const moved = Allocate(kCallMalloc, size, type);
        if (!moved) return nullptr;
        std::memcpy(moved, block, oldSize);
        FreeToArena(block);
        return moved;
    }

    void* const resized = owner->Realloc(block, size, type, kDefaultArenaAlignment);
    if (!resized) return nullptr;
    g_bytesInUse += GetUsableSize(resized) - oldSize;
    OrmoMemLogWrite(kCallRealloc, type, *owner, resized, size);
    return resized;
}

}  // namespace

bool OrmoMemLazyInit(const OrmoMemConfig* config) {
    if (g_initialised) return true;
    if (!InitEngine()) return false;
    // Set only after the engine has started, so a failed start is tried again by the next call.
    // After a success, later configurations are ignored.
    g_initialised = true;
    if (config && config->heapSize != 0) OrmoMemInit(*config);
    return true;
}

bool HasMemoryFlag(MemoryFlag flag) {
    return g_flags & flag;
}

void* OrmoMallocFrom(OrmoArena& arena, MemoryCall call, size_t size, MemoryType type, size_t alignment) {
    const std::lock_guard lock(GetArenaLock());
    void* const block = arena.Alloc(size, type, alignment);
    if (!block) return nullptr;
    g_bytesInUse += GetUsableSize(block);
    OrmoMemLogWrite(call, type, arena, block, size);
    return block;
}

void* OrmoMalloc(size_t size, MemoryType type) {
    return Allocate(kCallMalloc, size, type);
}

void* OrmoCalloc(size_t count, size_t size, MemoryType type) {
    // Dividing avoids the overflow it tests for: with a 64-bit size_t, 2^33 items of 2^31 bytes
    // would multiply to 0, but 2^33 exceeds the quotient 2^33 - 1.
    if (size != 0 && count > std::numeric_limits<size_t>::max() / size) return nullptr;
    void* const block = Allocate(kCallCalloc, count * size, type);
    return block ? std::memset(block, 0, count * size) : nullptr;
}

void* OrmoMallocAlign(size_t alignment, size_t size, MemoryType type) {
    return Allocate(kCallMallocAlign, size, type, alignment);
}

void* OrmoRealloc(void* block, size_t size, MemoryType type) {
    // A registry that won't start shows as a missing system where one is asked for.
    (void)OrmoMemLazyInit(nullptr);
    switch (g_mode) {
        case kMemoryModeSystemArena: return ResizeInArena(block, size, type);
        case kMemoryModeGlobalHeap: return g_globalHeap->Realloc(block, size);
        default: return std::realloc(block, size);
    }
}

void OrmoFree(void* block) {
    // Null must stop here, since the arena path reads the header in front of the block.
    if (!block) return;
    switch (g_mode) {
        case kMemoryModeSystemArena: return FreeToArena(block);
        case kMemoryModeGlobalHeap: return g_globalHeap->Free(block);
        default: return std::free(block);
    }
}

size_t OrmoMemSize(void* block) {
    if (!block) return 0;
    switch (g_mode) {
        case kMemoryModeSystemArena: return GetUsableSize(block);
        case kMemoryModeGlobalHeap: return g_globalHeap->GetSize(block);
        default: return platform::UsableSize(block);
    }
}

int64_t OrmoMemBytesInUse() {
    const std::lock_guard lock(GetArenaLock());
    return g_bytesInUse;
}

}  // namespace ormo
