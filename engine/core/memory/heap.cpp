/*
 * Manages one contiguous range as a chain of nodes, addressed by offsets from its start. Every
 * node is linked to its neighbours by address, and free nodes also form a list in address order
 * between the two sentinels `first` and `last`. Alloc searches that list from a rover, splits what
 * it finds and marks it used; Free and Realloc hand space back through Release, which merges
 * neighbours. The bit map of used nodes follows the range and moves when the heap grows. An Error
 * stops all heaps, after which Alloc serves from a small static buffer.
 */
#include "engine/core/memory/heap.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/memory/alignment.h"
#include "engine/core/memory/heap_layout.h"
#include "platform/os/address_space.h"
#include "platform/os/contract.h"

namespace ormo {

// Trailers change where a block's usable bytes end, and their size is looked up on each call, so
// that option must be settled before the first block exists.
uint32_t OrmoHeapOptions = 0;

namespace {

// All in bytes.
constexpr size_t kMinSize = 4096;
constexpr size_t kDefaultSize = 10'000'000;
constexpr size_t kGrowthStep = 5 << 20;
constexpr size_t kGrowthMargin = 256;
// As the heap's size is a multiple of 16, both sentinels lie 8 bytes past one: for 10,000,000
// bytes `last` is at 9,999,976.
constexpr uint32_t kFirstNode = 24;
constexpr uint32_t kLastNodeFromEnd = 24;

constexpr uint32_t kGuardWord = 0xDEADBEEF;

bool g_heapError = false;
alignas(OrmoHeap::kAlignment) uint8_t g_emergencyBuffer[8192];
size_t g_emergencyFill = 0;

void* AllocEmergency(size_t bytes) {
    // Nothing returns to this buffer, since Free does nothing after a heap error; requests are
    // served until it is full.
    if (g_emergencyFill + bytes >= sizeof g_emergencyBuffer) return nullptr;
    void* block = g_emergencyBuffer + g_emergencyFill;
    g_emergencyFill += AlignUp(bytes, OrmoHeap::kAlignment);
    return block;
}

size_t AlignDown(size_t size) {
    return size - size % OrmoHeap::kAlignment;
}

uint32_t GetTrailerSize() {
    return HasHeapOption(kHeapTrailers) ? sizeof(HeapTrailer) : 0;
}

void* OrmoReserveMemory(size_t commitSize, size_t reserveSize) {
    void* range = platform::ReserveAddresses(reserveSize);
    // Returns null when nothing was reserved and the range when the commit worked. Only a failed
    // commit goes on to release the range.
    if (!range || platform::CommitAddresses(range, commitSize)) return range;
    platform::ReleaseAddresses(range, reserveSize);
    return nullptr;
}

}  // namespace

OrmoHeap::~OrmoHeap() {
    // Releases the whole reservation, not just the committed part. Memory supplied by the caller
    // remains the caller's.
    if (m_bOwnsMemory) platform::ReleaseAddresses(m_pAllocHeap, kMaxSize);
}

const char* OrmoHeap::Init(void* memory, size_t size) {
    ORMO_CHECK_MSG(!memory || size >= kMinSize, "%zu bytes given, at least %zu needed", size, kMinSize);
    // Once the heap exists, its ownership decides, not the argument, because growing calls Init
    // with null memory.
    const bool given = m_pAllocHeap ? !m_bOwnsMemory : memory != nullptr;
    if (size > kMaxSize || (!given && size + GetUseBitMapSize(size) > kMaxSize))
        return m_pError = "Memory limit reached";
    if (m_pAllocHeap) return given ? nullptr : Grow(AlignDown(size));
    return m_pError = Create(memory, size);
}

const char* OrmoHeap::Create(void* memory, size_t size) {
    if (memory) {
        if (size < kMinSize) return "Couldn't allocate heap";
        uint8_t* const given = static_cast<uint8_t*>(memory);
        uint8_t* const start = AlignUp(given, kAlignment);
        // What alignment costs at the front and the bit map needs at the end comes out of the
        // caller's size.
        size = AlignDown(size - (start - given) - GetUseBitMapSize(size));
        memory = start;
    } else {
        size = AlignDown(std::max(size, kMinSize));
        // Addresses are reserved up to the limit but committed only as needed, so the heap grows
        // in place and its blocks and offsets stay valid.
        memory = OrmoReserveMemory(size + GetUseBitMapSize(size), kMaxSize);
        if (!memory) return "Couldn't get Heap";
        m_bOwnsMemory = true;
    }

    const Offset space = kFirstNode + sizeof(Node);
    const Offset last = size - kLastNodeFromEnd;
    m_pAllocHeap = static_cast<Control*>(memory);
    *m_pAllocHeap = {kFirstNode, last, static_cast<uint32_t>(size), space};
    At(kFirstNode) = {space, 0, space, 0};
    At(space) = {last, kFirstNode, last, kFirstNode};
    At(last) = {0, space, 0, space};
    Wipe(space + sizeof(Node), last);
    std::memset(Address(size), 0, GetUseBitMapSize(size));
    return nullptr;
}

const char* OrmoHeap::Grow(size_t size) {
    Control& control = *m_pAllocHeap;
    if (size <= control.size) return nullptr;
    const size_t mapSize = GetUseBitMapSize(size);
    // Committed before any field changes, so a failure leaves the heap as it was.
    if (!platform::CommitAddresses(m_pAllocHeap, size + mapSize)) return "Couldn't grow memory!";

    const size_t oldMapSize = GetUseBitMapSize(control.size);
    // The map lies just where the heap expands, so it moves before nodes are written there. Old
    // and new place can overlap, hence memmove.
    std::memmove(Address(size), Address(control.size), oldMapSize);
    std::memset(Address(size) + oldMapSize, 0, mapSize - oldMapSize);
    control.size = size;

    // The old sentinel becomes a node that spans the new stretch, and is freed like any other.
    const Offset oldLast = control.last;
    control.last = size - kLastNodeFromEnd;
    At(control.last) = {0, oldLast, 0, At(oldLast).freePrev};
    At(At(oldLast).freePrev).freeNext = control.last;
    At(oldLast).next = control.last;
    // The old sentinel has just left the free list, so the rover mustn't stay on it.
    if (control.current == oldLast) control.current = control.last;
    Release(oldLast);
    return nullptr;
}

void* OrmoHeap::Alloc(size_t bytes) {
    if (HasHeapOption(kHeapCheckAlways) && m_pAllocHeap) CheckHeap();
    if (bytes == 0 || bytes > kMaxSize) return nullptr;
    if (g_heapError) return AllocEmergency(bytes);
    if (!m_pAllocHeap && Init(nullptr, kDefaultSize)) return nullptr;

    const uint32_t need = AlignUp(Node::kHeaderSize + bytes + GetTrailerSize(), kAlignment);
    const Offset node = FindOrMakeFit(need);
    if (!node) return nullptr;
    if (HasHeapOption(kHeapCheckWipe) && !WipeCheck(node, need - sizeof(Node))) return nullptr;

    // A trailer's slack counts below 16 only, so with trailers a block never keeps a spare node's worth: its size
    // would read 16 too large.
    Offset rover = At(node).freeNext;
    if (Extent(node) > need + (HasHeapOption(kHeapTrailers) ? 0 : sizeof(Node))) {
        const Offset rest = Split(node, need);
        LinkFree(rest, node);
        // `rover` is otherwise the free node after the remainder; with this setting the next
        // search starts in the remainder itself.
        if (m_rover == kRoverStays) rover = rest;
    }
    // Puts the rover on the node so that UnlinkFree passes it on to `rover`, wherever it stood
    // before.
    m_pAllocHeap->current = node;
    UnlinkFree(node, rover);
    At(node).SetUsed(true);
    ++m_uUseCount;
    SetUseBit(node, true);
    // Comes after the split, because the trailer is found through the node's final `next`.
    WriteTrailer(node, bytes, false);
    return BlockOf(node);
}

/// 0 when no free node is larger than `need`.
OrmoHeap::Offset OrmoHeap::FindFit(uint32_t need) {
    const Control& control = *m_pAllocHeap;
    Offset node = control.current;
    do {
        // Wraps round to the first free node. The `continue` still tests the loop condition, so an
        // empty list with the rover on `last` ends the search.
        if (node == control.last) {
            node = At(control.first).freeNext;
            continue;
        }
        if (node == control.first || !IsNode(node)) {
            Error("pCurrent out of range %x (%x,%x)", node, control.first, control.last);
            return 0;
        }
        if (Extent(node) > need) return CheckLink(node, At(node).next) ? node : 0;
        node = At(node).freeNext;
    } while (node != control.current);
    return 0;
}

OrmoHeap::Offset OrmoHeap::FindOrMakeFit(uint32_t need) {
    if (const Offset node = FindFit(need); node || g_heapError || !m_bOwnsMemory) return node;
    // The margin leaves the new space larger than `need`, as FindFit demands: a need of 6,000,000
    // grows the heap by 6,000,256.
    const size_t growth = need >= kGrowthStep ? need + kGrowthMargin : kGrowthStep;
    const char* const failure = Init(nullptr, m_pAllocHeap->size + growth);
    if (!failure) return FindFit(need);
    // A failed commit leaves `m_pError` clear, so only this allocation fails. Passing the size
    // limit sets it, and Error then stops all heaps.
    if (m_pError) Error("%s", failure);
    return 0;
}

void OrmoHeap::Free(void* block) {
    if (HasHeapOption(kHeapCheckAlways) && m_pAllocHeap) CheckHeap();
    if (!block || HasFailed() || !CheckBlock(block)) return;
    // Done first, while the trailer that holds the pointers is still intact.
    ClearActivePointers(block);
    SetUseBit(NodeOf(block), false);
    Release(NodeOf(block));
    --m_uUseCount;
}

void* OrmoHeap::Realloc(void* block, size_t bytes) {
    if (HasHeapOption(kHeapCheckAlways) && m_pAllocHeap) CheckHeap();
    if (HasFailed() || bytes > kMaxSize) return nullptr;
    if (!block) return Alloc(bytes);
    if (bytes == 0) {
        Free(block);
        return nullptr;
    }
    if (!CheckBlock(block)) return nullptr;

    // Read before the node changes extent, since the trailer's place depends on where the node
    // ends.
    const HeapTrailer* const trailer = GetTrailer(block);
    const bool kept = trailer && trailer->kept;
    // A single active pointer is the caller's own.
    if (trailer && trailer->activePointers && trailer->activePointers->next) ClearActivePointers(block);

    const Offset node = NodeOf(block);
    const uint32_t need = AlignUp(Node::kHeaderSize + bytes + GetTrailerSize(), kAlignment);
    if (need < Extent(node)) {
        Release(Split(node, need));
    } else if (need > Extent(node) && !GrowInPlace(node, need)) {
        void* const moved = Alloc(bytes);
        if (!moved) return nullptr;
        // Copies the whole old capacity, which fits because the new block needs a larger extent.
        std::memcpy(moved, block, Extent(node) - Node::kHeaderSize - GetTrailerSize());
        // After a heap error `moved` may come from the emergency buffer, where it has no trailer.
        if (kept && !g_heapError) GetTrailer(moved)->kept = true;
        Free(block);
        return moved;
    }
    WriteTrailer(node, bytes, kept);
    return block;
}

bool OrmoHeap::GrowInPlace(Offset node, uint32_t need) {
    const Offset next = At(node).next;
    if (!IsMergeable(next) || At(next).next - node < need) return false;
    // Takes only what is missing: a node of 64 with a free 96 behind it, needing 112, gets 48 and
    // leaves 48 free. The rest is linked while `next` is still in the list to anchor it.
    if (At(next).next - node > need) LinkFree(Split(next, need - Extent(node)), next);
    UnlinkFree(next, At(next).freeNext);
    AbsorbNext(node);
    return true;
}

size_t OrmoHeap::GetSize(const void* block) {
    if (!block || HasFailed() || !CheckBlock(block)) return 0;
    const HeapTrailer* const trailer = GetTrailer(block);
    // With trailers this gives back the size that was asked for; without them, the rounded
    // capacity.
    return Extent(NodeOf(block)) - Node::kHeaderSize - GetTrailerSize() - (trailer ? trailer->slack : 0);
}

bool OrmoHeap::IsMergeable(Offset node) const {
    return node != m_pAllocHeap->first && node != m_pAllocHeap->last && !At(node).IsUsed();
}

/// Cuts `node` to `extent`, and answers the rest as a node that is not in the free list yet.
OrmoHeap::Offset OrmoHeap::Split(Offset node, uint32_t extent) {
    const Offset rest = node + extent;
    At(rest) = {At(node).next, node, 0, 0};
    At(At(rest).next).SetPrev(rest);
    At(node).next = rest;
    return rest;
}

void OrmoHeap::AbsorbNext(Offset node) {
    // Changes only the address chain, so a neighbour in the free list has to be unlinked first.
    At(node).next = At(At(node).next).next;
    At(At(node).next).SetPrev(node);
}

void OrmoHeap::LinkFree(Offset node, Offset after) {
    // `after` must be in the free list already. The sentinels at both ends spare this and
    // UnlinkFree any test for null.
    At(node).freePrev = after;
    At(node).freeNext = At(after).freeNext;
    At(At(node).freeNext).freePrev = node;
    At(after).freeNext = node;
}

void OrmoHeap::UnlinkFree(Offset node, Offset roverHeir) {
    At(At(node).freePrev).freeNext = At(node).freeNext;
    At(At(node).freeNext).freePrev = At(node).freePrev;
    // The rover has to stay on a listed node, since FindFit starts there and stops on returning to
    // it.
    if (m_pAllocHeap->current == node) m_pAllocHeap->current = roverHeir;
}

/// Puts `node` into the free list, merged with its free neighbours.
void OrmoHeap::Release(Offset node) {
    const Offset prev = At(node).Prev();
    const Offset next = At(node).next;
    const bool mergesNext = IsMergeable(next);
    const bool mergesPrev = IsMergeable(prev);

    // Looks for the nearest free node below, to keep the list in address order. A free `next`
    // knows it already, and when the first free node lies above, the sentinel serves; otherwise
    // the walk goes down past used nodes.
    Offset freeBefore = mergesNext ? At(next).freePrev : prev;
    if (At(m_pAllocHeap->first).freeNext > node) freeBefore = m_pAllocHeap->first;
    while (At(freeBefore).IsUsed()) freeBefore = At(freeBefore).Prev();
    At(node).SetUsed(false);
    LinkFree(node, freeBefore);

    if (mergesNext) {
        UnlinkFree(next, node);
        AbsorbNext(node);
    }
    if (mergesPrev) {
        // `node` was linked above even if it now vanishes into `prev`, so it is unlinked again and
        // the rover falls back to `prev`.
        UnlinkFree(node, prev);
        AbsorbNext(prev);
    }
    // Covers the node structures that merging has buried as well. The rest of a merged `next` was
    // wiped when it became free, and WipeCheck relies on that.
    Wipe(mergesPrev ? node : node + sizeof(Node), mergesNext ? next + sizeof(Node) : next);
}

void OrmoHeap::Wipe(Offset from, Offset to) {
    if (HasHeapOption(kHeapWipe)) std::memset(Address(from), kWipeByte, to - from);
}

HeapTrailer* OrmoHeap::GetTrailer(const void* block) const {
    if (!HasHeapOption(kHeapTrailers)) return nullptr;
    return reinterpret_cast<HeapTrailer*>(Address(At(NodeOf(block)).next)) - 1;
}

void OrmoHeap::WriteTrailer(Offset node, size_t bytes, bool kept) {
    HeapTrailer* const trailer = GetTrailer(BlockOf(node));
    if (!trailer) return;
    // The bytes that rounding added, 0 to 15, which GetSize subtracts again.
    const uint32_t slack = (Extent(node) - Node::kHeaderSize - sizeof(HeapTrailer) - bytes) % kAlignment;
    *trailer = {.slack = slack, .kept = kept, .serial = m_uSerial++, .guard = kGuardWord};
}

bool OrmoHeap::HasFailed() const {
    return m_pError || g_heapError;
}

bool OrmoHeap::Error(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(m_message, sizeof m_message, format, arguments);
    va_end(arguments);
    m_pError = m_message;
    // Shared by all heaps, while `m_pError` and its message belong to this one.
    g_heapError = true;
    return false;
}

}  // namespace ormo
