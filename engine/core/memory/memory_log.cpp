/*
 * Keeps the latest allocation calls in a ring and hands back those that fall within a mark. A
 * global counter steps at the start and the end of each mark, and `OrmoMemLogWrite` stamps its
 * current value on each record. Nothing is stored until `OrmoMemLogStart` has provided a ring. The
 * arena lock guards the ring, its count and the hook; `OrmoMemLogWrite` doesn't take it, so its
 * caller must hold it.
 */
#include "engine/core/memory/memory_log.h"

#include <algorithm>
#include <atomic>
#include <span>

#include "engine/core/memory/call_log.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constinit std::atomic<uint32_t> g_markCounter = 0;
constinit std::span<OrmoMemLogRecord> g_ring;
uint64_t g_storedCount = 0;
void (*g_hook)(void* block) = nullptr;

uint32_t ToSequenceNumber(uint32_t counter) {
    return counter & ~OrmoMemMark::kUnset;
}

bool Covers(const OrmoMemMark& mark, uint32_t sequence) {
    // The 31-bit numbers wrap: a mark from 0x7FFFFFFE to 1 covers 0x7FFFFFFF and 0, but not 5.
    const bool wrapped = mark.end < mark.start;
    return wrapped ? sequence >= mark.start || sequence <= mark.end : sequence >= mark.start && sequence <= mark.end;
}

/// Never destroyed: destructors that run at exit may still allocate.
OrmoArena& GetLogArena() {
    static OrmoArena* const arena = new OrmoFreeableArena(nullptr, 0, "ORMO_MEMORY_LOG");
    return *arena;
}

void OrmoMemLogStore(OrmoMemLogRecord record) {
    record.callNumber = static_cast<uint32_t>(g_storedCount);
    // The ring must not be empty here. With a capacity of 4, the fifth record overwrites slot 0.
    g_ring[g_storedCount++ % g_ring.size()] = record;
}

}  // namespace

void OrmoMemMarkBegin(OrmoMemMark& mark) {
    mark = {ToSequenceNumber(++g_markCounter), OrmoMemMark::kUnset};
}

uint32_t OrmoMemMarkEnd(OrmoMemMark& mark) {
    // Takes the value before the step: a mark that began at 1, with no other in between, ends at
    // 1, and later calls carry 2.
    mark.end = ToSequenceNumber(g_markCounter++);
    return mark.end;
}

bool OrmoMemLogStart(uint32_t capacity) {
    const std::lock_guard lock(GetArenaLock());
    // The old ring goes first, so a failed allocation leaves logging off.
    if (!g_ring.empty()) OrmoFreeArenaBlock(g_ring.data());
    g_ring = {};
    g_storedCount = 0;
    if (capacity == 0) return true;

    void* const ring =
        GetLogArena().Alloc(capacity * sizeof(OrmoMemLogRecord), kMemoryDebug, alignof(OrmoMemLogRecord));
    if (ring) g_ring = {static_cast<OrmoMemLogRecord*>(ring), capacity};
    return ring != nullptr;
}

void OrmoMemLogSetHook(void (*hook)(void* block)) {
    const std::lock_guard lock(GetArenaLock());
    g_hook = hook;
}

void OrmoMemLogWrite(MemoryCall call, MemoryType type, const OrmoArena& arena, void* block, size_t requestedSize) {
    if (g_ring.empty() || !arena.CanFree()) return;
    OrmoMemLogStore({.block = reinterpret_cast<uintptr_t>(block),
                     .requestedSize = static_cast<uint32_t>(requestedSize),
                     .allocatedSize = static_cast<uint32_t>(GetAllocatedSize(block)),
                     .sequence = ToSequenceNumber(g_markCounter),
                     .type = type,
                     .call = call,
                     .fromPool = !GetArenaBlockHeader(block),
                     .arenaName = arena.GetName()});
    if (g_hook) g_hook(block);
}

std::vector<OrmoMemLogRecord> GetLoggedCalls(const OrmoMemMark& mark) {
    ORMO_CHECK_MSG(mark.IsComplete(), "the mark is not complete");
    const std::lock_guard lock(GetArenaLock());
    std::vector<OrmoMemLogRecord> calls;
    const uint64_t held = std::min<uint64_t>(g_storedCount, g_ring.size());
    // Runs from the oldest record held: with 6 stored in 4 slots, indexes 2 to 5 read slots 2, 3,
    // 0, 1.
    for (uint64_t index = g_storedCount - held; index < g_storedCount; ++index) {
        const OrmoMemLogRecord& record = g_ring[index % g_ring.size()];
        if (Covers(mark, record.sequence)) calls.push_back(record);
    }
    return calls;
}

}  // namespace ormo
