/*
 * Keeps the table of arenas and the stack of pushed ones, and implements the arena that draws on
 * the pools and a heap of its own. A heap-backed block sits inside a larger raw block, with a
 * header directly in front that names its arena and raw block. Freeing and measuring start from
 * that header, or from the pool when there is none. The table, the stack and the used-byte counts
 * rely on the one recursive lock.
 */
#include "engine/core/memory/arena.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/memory/alignment.h"
#include "engine/core/memory/pools.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr uint32_t kMinArenaSize = 1024;  // bytes
constexpr size_t kMaxPushes = 32;
/// Where a block of the heap's own alignment lies in its raw block.
constexpr size_t kPlainBlockOffset = AlignUp(sizeof(ArenaBlockHeader), OrmoHeap::kAlignment);

std::recursive_mutex g_arenaLock;
OrmoFreeableArena* g_systemArena = nullptr;
// Dense: the first `g_arenaCount` entries are in use, and each arena's id is its index here.
std::array<OrmoArena*, OrmoArena::kMaxArenas> g_arenas{};
size_t g_arenaCount = 0;
std::array<OrmoArena*, kMaxPushes> g_stack{};  // null stands for the system arena
size_t g_stackDepth = 0;

bool IsPossible(size_t size, size_t alignment) {
    // Huge sizes are refused before GetRawSize adds to them, as a sum that wrapped round would ask
    // the heap for far too little.
    return size <= OrmoHeap::kMaxSize && alignment <= OrmoHeap::kMaxSize && std::has_single_bit(alignment);
}

size_t GetRawSize(size_t size, size_t alignment) {
    // Raw blocks are aligned to 16, so a stricter alignment shifts the block by at most the
    // difference. With a 32-byte offset, 100 bytes aligned to 64 need 32 + 100 + 48 = 180.
    return kPlainBlockOffset + size + (alignment > OrmoHeap::kAlignment ? alignment - OrmoHeap::kAlignment : 0);
}

}  // namespace

std::recursive_mutex& GetArenaLock() {
    return g_arenaLock;
}

ArenaBlockHeader* GetArenaBlockHeader(void* block) {
    return GetPoolBlockSize(block) ? nullptr : static_cast<ArenaBlockHeader*>(block) - 1;
}

size_t GetAllocatedSize(void* block) {
    const ArenaBlockHeader* const header = GetArenaBlockHeader(block);
    return header ? header->rawSize : GetPoolBlockSize(block);
}

size_t GetUsableSize(void* block) {
    const ArenaBlockHeader* const header = GetArenaBlockHeader(block);
    if (!header) return GetPoolBlockSize(block) - kPoolHeaderSize;
    // Everything from the block to the raw block's end counts, including alignment room that
    // wasn't used up in front.
    return header->rawBlock + header->rawSize - static_cast<uint8_t*>(block);
}

OrmoArena::OrmoArena(uint32_t size, std::string_view name, uint32_t childSizeArgument)
    : m_uSize(size == 0 ? 0 : std::max(size, kMinArenaSize)) {
    if (name.empty()) name = "<Unnamed Arena>";
    // Copies at most 31 characters; the zeroed array supplies the terminator.
    name.copy(m_name.data(), m_name.size() - 1);

    const std::lock_guard lock(g_arenaLock);
    if (size == kSizeFromParent) {
        const OrmoArena* const parent = OrmoFindFreeableArena();
        m_uSize = parent ? parent->GetChildSize(childSizeArgument) : 0;
    }
    // An arena beyond the table keeps id -1, which makes its destructor skip the table and
    // OrmoPushArena refuse it.
    if (g_arenaCount == kMaxArenas) return;
    m_iId = static_cast<int32_t>(g_arenaCount);
    g_arenas[g_arenaCount++] = this;
}

OrmoArena::~OrmoArena() {
    if (m_iId < 0) return;
    const std::lock_guard lock(g_arenaLock);
    // Pushes of this arena become null, the system arena, instead of being removed, so the pops
    // still to come match their pushes.
    std::replace(g_stack.begin(), g_stack.end(), this, static_cast<OrmoArena*>(nullptr));
    --g_arenaCount;
    // Closes the gap and renumbers: when arena 2 of 0 to 4 goes, 3 and 4 become 2 and 3. An id may
    // thus change during an arena's life.
    for (size_t index = m_iId; index < g_arenaCount; ++index) {
        g_arenas[index] = g_arenas[index + 1];
        --g_arenas[index]->m_iId;
    }
    g_arenas[g_arenaCount] = nullptr;
}

OrmoFreeableArena::OrmoFreeableArena(void* memory, uint32_t size, std::string_view name, uint32_t childSizeArgument)
    : OrmoArena(size, name, childSizeArgument) {
    m_heap.Init(memory, GetSize());
}

void* OrmoFreeableArena::Alloc(size_t size, MemoryType, size_t alignment) {
    ORMO_CHECK_MSG(std::has_single_bit(alignment), "alignment %zu", alignment);
    if (!IsPossible(size, alignment)) return nullptr;
    return FitsPool(size, alignment) ? OrmoPoolAlloc(size, alignment) : AllocFromHeap(size, alignment);
}

void* OrmoFreeableArena::Realloc(void* block, size_t size, MemoryType, size_t alignment) {
    ORMO_CHECK_MSG(std::has_single_bit(alignment), "alignment %zu", alignment);
    ORMO_CHECK_MSG(GetArenaBlockHeader(block), "a pool block");
    if (!IsPossible(size, alignment)) return nullptr;
    // A copy, because the heap may move or free the raw block that holds the header.
    const ArenaBlockHeader old = *GetArenaBlockHeader(block);

    // The heap keeps a raw block's bytes, which serves only while the block's place inside it stays the same.
    if (alignment <= OrmoHeap::kAlignment && block == old.rawBlock + kPlainBlockOffset) {
        const size_t rawSize = GetRawSize(size, alignment);
        void* const rawBlock = m_heap.Realloc(old.rawBlock, rawSize);
        if (!rawBlock) return nullptr;
        // PlaceBlock adds the new raw size, so the old one comes off only once the heap has
        // succeeded.
        m_uUsedBytes -= old.rawSize;
        return PlaceBlock(rawBlock, rawSize, alignment);
    }

    void* const moved = AllocFromHeap(size, alignment);
    if (!moved) return nullptr;
    // The new size may be the smaller one, so the copy is cut to whichever block holds less.
    std::memcpy(moved, block, std::min(size, GetUsableSize(block)));
    FreeBlock(old);
    return moved;
}

void OrmoFreeableArena::FreeBlock(const ArenaBlockHeader& header) {
    // `header` may lie inside the raw block being freed, so it is read before the heap gets the
    // memory back.
    m_uUsedBytes -= header.rawSize;
    m_heap.Free(header.rawBlock);
}

void* OrmoFreeableArena::AllocFromHeap(size_t size, size_t alignment) {
    const size_t rawSize = GetRawSize(size, alignment);
    void* const rawBlock = m_heap.Alloc(rawSize);
    return rawBlock ? PlaceBlock(rawBlock, rawSize, alignment) : nullptr;
}

void* OrmoFreeableArena::PlaceBlock(void* rawBlock, size_t rawSize, size_t alignment) {
    uint8_t* const raw = static_cast<uint8_t*>(rawBlock);
    // For alignments up to 16 this changes nothing, and the block stays at the plain offset that
    // Realloc tests for.
    uint8_t* const block = AlignUp(raw + kPlainBlockOffset, alignment);
    reinterpret_cast<ArenaBlockHeader*>(block)[-1] = {this, raw, 0, static_cast<int32_t>(rawSize)};
    m_uUsedBytes += rawSize;
    return block;
}

void OrmoStartSystemArena(void* memory, uint32_t size) {
    if (!g_systemArena) g_systemArena = new OrmoFreeableArena(memory, size, "ORMO_SYSTEM_MEMORY");
}

OrmoFreeableArena* OrmoGetSystemArena() {
    return g_systemArena;
}

OrmoArena* OrmoGetCurrentArena() {
    const std::lock_guard lock(g_arenaLock);
    OrmoArena* const top = g_stackDepth ? g_stack[g_stackDepth - 1] : nullptr;
    return top ? top : g_systemArena;
}

bool OrmoPushArena(OrmoArena* arena) {
    const std::lock_guard lock(g_arenaLock);
    if (g_stackDepth == kMaxPushes || (arena && arena->GetId() < 0)) return false;
    g_stack[g_stackDepth++] = arena;
    return true;
}

OrmoArena* OrmoPopArena() {
    const std::lock_guard lock(g_arenaLock);
    // Taken before the depth drops; with an empty stack it is the system arena.
    OrmoArena* const current = OrmoGetCurrentArena();
    if (g_stackDepth) --g_stackDepth;
    return current;
}

OrmoArena* OrmoFindFreeableArena() {
    const std::lock_guard lock(g_arenaLock);
    for (size_t depth = g_stackDepth; depth > 0; --depth) {
        OrmoArena* const arena = g_stack[depth - 1];
        // A null entry means the system arena, which can free, so the search ends there instead of
        // passing to older pushes.
        if (!arena) break;
        if (arena->CanFree()) return arena;
    }
    return g_systemArena;
}

void OrmoFreeArenaBlock(void* block) {
    const ArenaBlockHeader* const header = GetArenaBlockHeader(block);
    if (!header) {
        OrmoPoolFree(block);
    } else if (header->arena && header->arena->CanFree()) {
        header->arena->FreeBlock(*header);
    }
}

}  // namespace ormo
