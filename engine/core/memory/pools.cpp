/*
 * Serves small requests from three free lists of fixed-size blocks. OrmoPoolAlloc takes the
 * smallest pool that holds the request with its header, adds a page when that pool's list is
 * empty, and marks the block with its size; OrmoPoolFree reads the mark to find the list again.
 * The pools and their counts are one global state under the arena lock. The report copies them
 * under that lock and writes from the copy, so its tables agree with one another.
 */
#include "engine/core/memory/pools.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/core/io/text.h"
#include "engine/core/memory/alignment.h"
#include "engine/core/memory/arena.h"
#include "engine/core/memory/memory_modes.h"
#include "engine/core/memory/output_objects.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr size_t kPageSize = 8192;  // bytes of blocks
constexpr size_t kPageMargin = 8;   // bytes; with one block's size, room to align the first block
constexpr size_t kRuleLength = 76;

struct Pool {
    size_t blockSize;
    uint8_t* freeList = nullptr;  ///< A free block's link starts at its header, so that it fits the smallest.
    size_t pages = 0;
    size_t wastedBytes = 0;
    size_t usedBlocks = 0;
    size_t maxUsedBlocks = 0;

    // A page holds 1024 blocks of 8 bytes, so 2 pages with 1500 blocks in use leave 548.
    size_t GetFreeBlocks() const { return pages * (kPageSize / blockSize) - usedBlocks; }
};
using Pools = std::array<Pool, 3>;

// Ascending, as the binary search in FindPool needs. Each size divides kPageSize, so a page splits
// into blocks without a remainder. With constinit the pools are ready before the constructor of
// any static can allocate.
constinit Pools g_pools = {{{8}, {16}, {32}}};

// The first pool of at least this size: 17 gives the 32-byte pool. The size must not exceed 32,
// since the result is dereferenced.
Pool& FindPool(size_t blockSize) {
    return *std::ranges::lower_bound(g_pools, blockSize, {}, &Pool::blockSize);
}

// A header sits 4 bytes before an aligned address, which may not suit a pointer, so the link is
// copied bytewise.
void PushFree(Pool& pool, uint8_t* header) {
    std::memcpy(header, &pool.freeList, sizeof pool.freeList);
    pool.freeList = header;
}

bool OrmoPoolNewPage(Pool& pool) {
    // Not from the current arena: the pools outlive it.
    OrmoArena* const arena = OrmoGetSystemArena();
    if (!arena) return false;
    void* const page = OrmoMallocFrom(*arena, kCallMallocAlign, pool.blockSize + kPageSize + kPageMargin, kMemoryPool);
    if (!page) return false;

    // Aligns what follows the header, not the header itself. With 32-byte blocks and a page at
    // address 64, 68 rounds up to 96 and the first header goes to 92. The shift stays below one
    // block, which the extra block in the request covers.
    uint8_t* const first = AlignUp(static_cast<uint8_t*>(page) + kPoolHeaderSize, pool.blockSize) - kPoolHeaderSize;
    // Pushed from the top down, so the page's lowest block is handed out first.
    for (size_t end = kPageSize; end > 0; end -= pool.blockSize) PushFree(pool, first + end - pool.blockSize);
    ++pool.pages;
    pool.wastedBytes += GetUsableSize(page) - kPageSize;
    return true;
}

Pools CopyPools() {
    const std::lock_guard lock(GetArenaLock());
    return g_pools;
}

// In CSV a rule holds no word or cell and shrinks to an empty row.
void WriteRule(OutputObject& output) {
    output.Write(std::string(kRuleLength, '=') + "\n");
}

void WriteTitle(OutputObject& output, const std::string& title) {
    WriteRule(output);
    output.Write("=\n");
    output.Write("= \"" + title + "\"\n");
    output.Write("=\n");
}

void WritePageTotals(OutputObject& output, size_t pages, size_t bytes) {
    output.Write(Format("= %zu pages / %zu bytes / %zu Kb\n", pages, bytes, bytes / 1024));
}

struct Usage {
    size_t used = 0;
    size_t free = 0;
};

enum Unit { kBlocks, kBytes };

/// Answers the totals.
Usage WriteUsageTable(OutputObject& output, const Pools& pools, size_t pages, Unit unit) {
    const char* const word = unit == kBytes ? "mem" : "blks";
    output.Write(
        Format("= \"Array\" \"Blk size\" \"Pages used\" \"Used %s\" \"Free %s\" \"Max %s used\"\n", word, word, word));
    Usage total;
    for (size_t index = 0; index < pools.size(); ++index) {
        const Pool& pool = pools[index];
        const size_t scale = unit == kBytes ? pool.blockSize : 1;
        const Usage usage = {pool.usedBlocks * scale, pool.GetFreeBlocks() * scale};
        output.Write(Format("= %5zu %8zu %10zu %9zu %9zu %13zu\n", index, pool.blockSize, pool.pages, usage.used,
                            usage.free, pool.maxUsedBlocks * scale));
        total.used += usage.used;
        total.free += usage.free;
    }
    output.Write(Format("= TOTAL \"\"         %10zu %9zu %9zu\n", pages, total.used, total.free));
    return total;
}

}  // namespace

bool FitsPool(size_t size, size_t alignment) {
    const size_t largest = g_pools.back().blockSize;
    return size <= largest - kPoolHeaderSize && alignment <= largest;
}

void* OrmoPoolAlloc(size_t size, size_t alignment) {
    ORMO_CHECK_MSG(FitsPool(size, alignment), "%zu bytes aligned to %zu", size, alignment);
    // 12 bytes make 16 with the header, but 13 make 17 and take a 32-byte block. 4 bytes aligned
    // to 16 go to the 16-byte pool for their alignment.
    Pool& pool = FindPool(std::max(size + kPoolHeaderSize, alignment));
    if (!pool.freeList && !OrmoPoolNewPage(pool)) return nullptr;

    uint8_t* const header = pool.freeList;
    // The link has to be read before the size word overwrites it.
    std::memcpy(&pool.freeList, header, sizeof pool.freeList);
    const int32_t word = -static_cast<int32_t>(pool.blockSize);
    std::memcpy(header, &word, sizeof word);
    pool.maxUsedBlocks = std::max(pool.maxUsedBlocks, ++pool.usedBlocks);
    return header + kPoolHeaderSize;
}

// Only for blocks from OrmoPoolAlloc, with the header intact: it names the pool, and the link then
// overwrites it.
void OrmoPoolFree(void* block) {
    Pool& pool = FindPool(GetPoolBlockSize(block));
    PushFree(pool, static_cast<uint8_t*>(block) - kPoolHeaderSize);
    --pool.usedBlocks;
}

size_t GetPoolBlockSize(const void* block) {
    int32_t word;
    std::memcpy(&word, static_cast<const uint8_t*>(block) - kPoolHeaderSize, sizeof word);
    return word < 0 ? -int64_t{word} : 0;
}

void OrmoPoolReport(OutputObject& output) {
    const Pools pools = CopyPools();  // writing may allocate
    size_t pages = 0;
    size_t wastedBytes = 0;
    for (const Pool& pool : pools) {
        pages += pool.pages;
        wastedBytes += pool.wastedBytes;
    }

    WriteTitle(output, "Pool memory usage summary");
    WriteTitle(output, Format("Memory allocated in %zu byte pages:", kPageSize));
    WritePageTotals(output, pages, pages * kPageSize);
    WriteTitle(output, "Memory wasted in page handling:");
    WritePageTotals(output, pages, wastedBytes);
    WriteTitle(output, "Block usage:");
    WriteUsageTable(output, pools, pages, kBlocks);
    WriteTitle(output, "Memory usage:");
    const Usage bytes = WriteUsageTable(output, pools, pages, kBytes);

    const size_t available = bytes.used + bytes.free;
    // Before the first page nothing is available, and the test avoids a division by zero. Used
    // bytes count whole blocks, headers included.
    const double percentage = available ? 100.0 * bytes.used / available : 0.0;
    WriteTitle(output,
               Format("Pool memory using %zu of %zu available bytes = %f%%", bytes.used, available, percentage));
    WriteRule(output);
}

}  // namespace ormo
