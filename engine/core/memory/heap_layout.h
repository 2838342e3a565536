/// What lies inside a heap's memory: the control block, the nodes, and after them the use-bit map.
/// Only the heap's own sources include this.
#pragma once

#include "engine/core/memory/heap.h"

namespace ormo {

struct OrmoHeap::Control {
    Offset first;  ///< The two sentinels: never allocated, and the ends of the free list.
    Offset last;
    uint32_t size;   ///< Bytes, without the use-bit map.
    Offset current;  ///< The free node at which the next search starts.
};

/// Lies 8 bytes past a multiple of 16. While it is used, its block starts where the free links would be.
struct OrmoHeap::Node {
    static constexpr uint32_t kHeaderSize = 8;
    static constexpr uint32_t kUsedBit = 1;

    Offset next;
    uint32_t prevAndUsed;
    Offset freeNext;
    Offset freePrev;

    Offset Prev() const { return prevAndUsed & ~kUsedBit; }
    [[nodiscard]] bool IsUsed() const { return prevAndUsed & kUsedBit; }
    void SetPrev(Offset prev) { prevAndUsed = prev | (prevAndUsed & kUsedBit); }
    void SetUsed(bool used) { prevAndUsed = Prev() | (used ? kUsedBit : 0); }
};

[[nodiscard]] inline bool HasHeapOption(HeapOption option) {
    return OrmoHeapOptions & option;
}

/// One bit for each 16 bytes.
inline size_t GetUseBitMapSize(size_t heapSize) {
    return HasHeapOption(kHeapUseBits) ? heapSize / (OrmoHeap::kAlignment * 8) + 1 : 0;
}

inline uint8_t* OrmoHeap::Address(Offset offset) const {
    return reinterpret_cast<uint8_t*>(m_pAllocHeap) + offset;
}

inline OrmoHeap::Node& OrmoHeap::At(Offset node) const {
    return *reinterpret_cast<Node*>(Address(node));
}

inline OrmoHeap::Offset OrmoHeap::NodeOf(const void* block) const {
    return static_cast<Offset>(static_cast<const uint8_t*>(block) - Address(Node::kHeaderSize));
}

inline void* OrmoHeap::BlockOf(Offset node) const {
    return Address(node + Node::kHeaderSize);
}

inline uint32_t OrmoHeap::Extent(Offset node) const {
    return At(node).next - node;
}

}  // namespace ormo
