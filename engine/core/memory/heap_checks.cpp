// The heap's diagnosis. Messages give places as offsets into the heap, and no link is followed before it is tested.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <span>

#include "engine/core/memory/heap_layout.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr uint32_t kMaxNodes = 300'000;
constexpr uint32_t kChecksumSeed = 0x60000003;

// Integers can be compared for any address; `<` on pointers into different objects gives an
// unspecified result.
uintptr_t ToNumber(const void* address) {
    return reinterpret_cast<uintptr_t>(address);
}

}  // namespace

bool OrmoHeap::Contains(const void* address) const {
    return m_pAllocHeap && ToNumber(address) > ToNumber(Address(m_pAllocHeap->first)) &&
           ToNumber(address) < ToNumber(Address(m_pAllocHeap->last));
}

// Tests form only: a node could start here, so a header can be read. Between the sentinels 0x28
// passes and 0x30 fails. 0 always fails, which lets the checks below use it for "no such node".
bool OrmoHeap::IsNode(Offset offset) const {
    return offset % kAlignment == Node::kHeaderSize && offset >= m_pAllocHeap->first && offset <= m_pAllocHeap->last;
}

void OrmoHeap::SetUseBit(Offset node, bool used) {
    // The XOR below only flips, so returning early when the bit already has the wanted value is
    // what makes this a set or a clear.
    if (!HasHeapOption(kHeapUseBits) || HasUseBit(node) == used) return;
    // Node 0x98 has its block at 0xA0, which is bit 10 of the map: bit 2 of byte 1.
    const uint32_t bit = (node + Node::kHeaderSize) / kAlignment;
    Address(m_pAllocHeap->size)[bit / 8] ^= 1 << bit % 8;
}

bool OrmoHeap::HasUseBit(Offset node) const {
    const uint32_t bit = (node + Node::kHeaderSize) / kAlignment;
    return (Address(m_pAllocHeap->size)[bit / 8] >> bit % 8) & 1;
}

void* OrmoHeap::FindBlock(const void* address) const {
    if (!HasHeapOption(kHeapUseBits) || !Contains(address)) return nullptr;
    // Rounds down to a possible node: offset 0x35 gives 0x2D, less 5 is 0x28, whose block starts
    // at 0x30. The search then steps down 16 bytes at a time to a set bit. The block found may end
    // before the address, so whoever needs containment must also compare with its `next`.
    const Offset start = NodeOf(address) - ToNumber(address) % kAlignment;
    for (Offset node = start; node > m_pAllocHeap->first; node -= kAlignment) {
        if (HasUseBit(node)) return BlockOf(node);
    }
    return nullptr;
}

uint32_t OrmoHeap::GetChecksum(const void* block) const {
    ORMO_CHECK_MSG(HasHeapOption(kHeapTrailers), "the heap has no trailers");
    const auto* const end = reinterpret_cast<const uint8_t*>(GetTrailer(block));
    uint32_t checksum = kChecksumSeed;
    // The loop ends on equality, so the distance from block to trailer must be a multiple of 4.
    for (const auto* bytes = static_cast<const uint8_t*>(block); bytes != end; bytes += sizeof checksum) {
        uint32_t word;
        std::memcpy(&word, bytes, sizeof word);
        // Rotating first makes the order of the words count: from the seed, words 1, 0 end in
        // 0x8000000F, but words 0, 1 in 0x8000000C.
        checksum = word ^ std::rotl(checksum, 1);
    }
    return checksum;
}

void OrmoHeap::ClearActivePointers(const void* block) {
    HeapTrailer* const trailer = GetTrailer(block);
    if (!trailer || !trailer->activePointers) return;
    // The report walks the same list, so it must come before the list is dropped.
    ReportActivePointers(block);
    for (ActivePointer* entry = trailer->activePointers; entry; entry = entry->next) entry->value = nullptr;
    trailer->activePointers = nullptr;
}

void OrmoHeap::ReportActivePointers(const void* block) const {
    std::printf("Active pointers to Block 0x%8zx \n", ToNumber(block));
    for (const ActivePointer* entry = GetTrailer(block)->activePointers; entry; entry = entry->next) {
        std::printf("  0x%8zx ", ToNumber(entry));
        const void* const holder = FindBlock(entry);
        // With a holder at 0x28 whose next is 0x68, an entry at offset 0x50 gives 0x48 and lies
        // inside; one at 0x90 gives 0x88 and lies beyond it.
        if (holder && NodeOf(entry) < At(NodeOf(holder)).next) {
            std::printf("in block 0x%8zx \n", ToNumber(holder));
        } else {
            std::puts(Contains(entry) ? "in a deallocated block!" : "in static or stack memory");
        }
    }
}

// The order matters: only an aligned address between the sentinels yields a node whose header may
// be read, and the neighbours are looked at only after that header has passed.
bool OrmoHeap::CheckBlock(const void* block) {
    if (ToNumber(block) == Node::kHeaderSize) return Error("Free: ptr == 8 ?");
    if (!m_pAllocHeap) return Error("Free: No heap");
    if (ToNumber(block) % kAlignment != 0) {
        return Error("Free: Misaligned pointer, possible new[] / delete mismatch");
    }
    if (ToNumber(block) <= ToNumber(BlockOf(m_pAllocHeap->first))) return Error("Free: pointer < heap start");
    if (ToNumber(block) >= ToNumber(BlockOf(m_pAllocHeap->last))) return Error("Free: pointer > heap end");

    const Offset node = NodeOf(block);
    if (!At(node).IsUsed()) return Error("Free: Trying to free free'd block");
    if (HasHeapOption(kHeapUseBits) && !HasUseBit(node)) return Error("Trying to free unused block %x", node);

    const Offset prev = At(node).Prev();
    const Offset next = At(node).next;
    // Both neighbours must point back at this node. A link that can't be a node is not followed
    // but replaced by 0, which no node has, so the comparison fails.
    const Offset prevsNext = IsNode(prev) ? At(prev).next : 0;
    if (prevsNext != node) return Error("Free: pPrev->next = %x, pNode = %x", prevsNext, node);
    const Offset nextsPrev = IsNode(next) ? At(next).Prev() : 0;
    if (nextsPrev != node) return Error("Free: pNode->next->prev = %x, pNode = %x", nextsPrev, node);
    // An overrun of this block reaches the neighbour's forward link first, and merging would follow that.
    if (next != m_pAllocHeap->last && !CheckLink(next, At(next).next)) return false;
    return !HasHeapOption(kHeapCheckLocked) || CheckLock(node);
}

bool OrmoHeap::CheckLock(Offset node) {
    const HeapTrailer* const trailer = GetTrailer(BlockOf(node));
    // Blocks without a trailer or a lock pass before the checksum is computed, so only locked ones
    // cost a pass over their bytes.
    if (!trailer || !trailer->locked || trailer->checksum == GetChecksum(BlockOf(node))) return true;
    return Error("Locked block %x corrupted", node);
}

// Serves the chain and the free list alike. A good link leads strictly upwards, at most to the
// last sentinel, so a walk that tests each link must end. From 0x28, 0x30 is misaligned, 0x28 is
// too small, and 0x38 is the nearest that can pass.
bool OrmoHeap::CheckLink(Offset node, Offset next) {
    if (next % kAlignment != Node::kHeaderSize) return Error("MisAligned next %x->%x", node, next);
    if (next > m_pAllocHeap->last) return Error("next too big %x->%x", node, next);
    if (next <= node) return Error("next too small %x->%x", node, next);
    return true;
}

bool OrmoHeap::WipeCheck(Offset node, uint32_t bytes) {
    // The first 16 bytes of a free node hold its links, so the fill starts behind them. The
    // caller's subtraction of these 16 can't wrap, since `CheckLink` lets no smaller extent
    // through.
    const std::span body(Address(node + sizeof(Node)), bytes);
    const auto damage = std::ranges::find_if(body, [](uint8_t byte) { return byte != kWipeByte; });
    if (damage == body.end()) return true;
    // Rounds down to the group of four that holds the damage: in node 0x28, body byte 6 gives 0x28
    // + 0x10 + 4 = 0x3C.
    const Offset word = node + sizeof(Node) + (damage - body.begin()) / 4 * 4;
    const uint8_t* const values = Address(word);
    return Error("Wipe check failed on block %x byte %x values %2X %2X %2X %2X\n", node, word, values[0], values[1],
                 values[2], values[3]);
}

const char* OrmoHeap::CheckHeap() {
    // The free list is walked only if the chain could be followed to its end.
    if (CheckControl() && CheckChain()) CheckFreeList();
    return m_pError;
}

bool OrmoHeap::CheckControl() {
    if (!m_pAllocHeap) return Error("m_pAllocHeap == 0");
    const Control& control = *m_pAllocHeap;
    if (control.first >= control.last) return Error("pFirst >= pLast");
    if (control.current <= control.first) return Error("pCurrent <= m_pAllocHeap->pFirst");
    if (control.current > control.last) return Error("pCurrent > m_pAllocHeap->pLast");
    return true;
}

/// False when the chain can't be walked to its end.
bool OrmoHeap::CheckChain() {
    if (!IsNode(m_pAllocHeap->first)) return Error("MisAligned node %x", m_pAllocHeap->first);
    uint32_t nodes = 0;
    uint32_t usedNodes = 0;
    for (Offset node = m_pAllocHeap->first; node != m_pAllocHeap->last; node = At(node).next) {
        const Offset prev = At(node).Prev();
        const Offset next = At(node).next;
        if (!CheckLink(node, next)) return false;
        // The first sentinel has no node before it, so a `Prev` that can't be a node passes here.
        // For later nodes the previous step has already compared it.
        if (IsNode(prev) && At(prev).next != node) Error("pPrev(%x)->next(%x) != pNode(%x)", prev, At(prev).next, node);
        if (At(next).Prev() != node)
            return Error("pNode->next(%x)->prev(%x) != pNode(%x)", next, At(next).Prev(), node);

        if (At(node).IsUsed()) {
            ++usedNodes;
            // It reports what it finds itself.
            (void)CheckLock(node);
            if (HasHeapOption(kHeapUseBits) && !HasUseBit(node)) {
                Error("In use bit missing for allocated block %x (%i)", node, Extent(node));
            }
        } else if (HasHeapOption(kHeapWipe)) {
            // It reports what it finds itself.
            (void)WipeCheck(node, Extent(node) - sizeof(Node));
        }
        // Testing for equality reports this once per walk, not for each node beyond the limit.
        if (++nodes == kMaxNodes) Error("Probable allocation list error >MAX_BLOCKS entries");
    }
    CheckCounts(usedNodes);
    return true;
}

void OrmoHeap::CheckCounts(uint32_t usedNodes) {
    if (usedNodes != m_uUseCount) Error("Use count mismatch Count %i Found %i", m_uUseCount, usedNodes);
    if (!HasHeapOption(kHeapUseBits)) return;
    uint32_t bits = 0;
    // The total also finds a bit left set for a free node, which the chain walk doesn't look for.
    for (const uint8_t byte : std::span(Address(m_pAllocHeap->size), GetUseBitMapSize(m_pAllocHeap->size))) {
        bits += std::popcount(byte);
    }
    if (bits != usedNodes) Error("Usebit count mismatch Bits %i Used %i", bits, usedNodes);
}

/// Links must lead upwards, so the walk ends even in a damaged list.
void OrmoHeap::CheckFreeList() {
    const Control& control = *m_pAllocHeap;
    // The loop ends at the last sentinel without visiting it, so a rover resting there counts as
    // met beforehand.
    bool metRover = control.current == control.last;
    for (Offset node = At(control.first).freeNext; node != control.last; node = At(node).freeNext) {
        if (!IsNode(node)) {
            Error("MisAligned free node %x", node);
            return;
        }
        const Offset prev = At(node).freePrev;
        const Offset next = At(node).freeNext;
        const Offset prevsNext = IsNode(prev) ? At(prev).freeNext : 0;
        if (prevsNext != node) Error("pFreeNode->prev(%x)->next(%x) != pFreeNode(%x)", prev, prevsNext, node);
        // A wrong back link is only reported, but a bad forward link ends the walk. The return
        // also skips the rover test, as a walk cut short may not have reached the rover.
        if (!CheckLink(node, next)) return;
        if (At(next).freePrev != node) {
            Error("pFreeNode->next(%x)->prev(%x) != pFreeNode(%x)", next, At(next).freePrev, node);
        }
        metRover |= node == control.current;
    }
    if (!metRover) Error("pCurrent not in free list");
}

}  // namespace ormo
