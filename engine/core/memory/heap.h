/// The engine's own heap: boundary tags in one contiguous range, a free list in address order, next fit.
/// It has no lock. Once any heap reports an error, every heap stops freeing and resizing for good, and serves requests
/// from one small emergency buffer, so that the program can still say what happened.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ormo {

enum HeapOption : uint32_t {
    kHeapWipe = 0x01,            ///< Free space is filled with `OrmoHeap::kWipeByte`.
    kHeapCheckWipe = 0x02,       ///< Space must still hold that fill when it is handed out.
    kHeapTrailers = 0x04,        ///< Each block ends with a `HeapTrailer`.
    kHeapCheckAlways = 0x08,     ///< `CheckHeap` runs before every operation.
    kHeapUseBits = 0x10,         ///< A bitmap marks where blocks start.
    kHeapCheckLocked = 0x20,     ///< Freeing a locked block verifies its checksum.
    kHeapReportPointers = 0x40,  ///< Active pointers are printed; trailers imply it.
    kHeapClearPointers = 0x80,   ///< Active pointers are nulled; trailers imply it.
};

/// Shared by all heaps. Options decide a heap's layout, so they must not change while one is in use.
extern uint32_t OrmoHeapOptions;

/// A pointer into a block that is to be nulled when the block is freed.
struct ActivePointer {
    void* value;
    ActivePointer* next;
};

struct HeapTrailer {
    uint32_t slack : 4;   ///< Bytes between the requested size and the trailer, modulo 16.
    uint32_t locked : 1;  ///< The contents must match `checksum`.
    uint32_t kept : 1;    ///< Survives a resize.
    uint32_t serial : 26;
    uint32_t checksum;
    ActivePointer* activePointers;
    uint32_t guard;
};

class OrmoHeap {
public:
    static constexpr uint32_t kAlignment = 16;
    static constexpr uint32_t kMaxSize = 200 << 20;  // bytes
    static constexpr uint8_t kWipeByte = 0xAE;

    /// Where the next search starts after a free node was split.
    enum Rover { kRoverMovesOn, kRoverStays };

    explicit OrmoHeap(Rover rover = kRoverMovesOn) : m_rover(rover) {}
    OrmoHeap(const OrmoHeap&) = delete;
    OrmoHeap& operator=(const OrmoHeap&) = delete;
    ~OrmoHeap();

    /// Manages `memory` (borrowed, at least 4,096 bytes, never grown), or for null a range of its own that grows on
    /// demand. A later call grows such a range to `size`. Answers the error text, or null.
    const char* Init(void* memory, size_t size);

    /// Null for 0 bytes and when there is no room.
    void* Alloc(size_t bytes);
    void Free(void* block);
    /// 0 bytes frees. A failure answers null and leaves the block as it was.
    void* Realloc(void* block, size_t bytes);
    /// The usable bytes, or with trailers the requested ones. 0 for null and after an error.
    size_t GetSize(const void* block);

    /// Tests every node, and answers the error text. Linear in the heap's size.
    const char* CheckHeap();
    /// The last message; null while this heap is healthy.
    const char* GetError() const { return m_pError; }

    /// The nearest block that starts at or before `address`; null without `kHeapUseBits`.
    void* FindBlock(const void* address) const;
    /// For diagnosis: locking a block, or listing pointers into it. Null without `kHeapTrailers`.
    HeapTrailer* GetTrailer(const void* block) const;
    /// What a locked block's trailer must hold. Needs `kHeapTrailers`.
    uint32_t GetChecksum(const void* block) const;

private:
    /// Bytes from the control block. Links are offsets, which keeps a block's header at 8 bytes.
    using Offset = uint32_t;
    struct Control;
    struct Node;

    uint8_t* Address(Offset offset) const;
    Node& At(Offset node) const;
    Offset NodeOf(const void* block) const;
    void* BlockOf(Offset node) const;
    uint32_t Extent(Offset node) const;
    [[nodiscard]] bool IsMergeable(Offset node) const;
    [[nodiscard]] bool Contains(const void* address) const;
    [[nodiscard]] bool IsNode(Offset offset) const;
    [[nodiscard]] bool HasFailed() const;

    const char* Create(void* memory, size_t size);
    const char* Grow(size_t size);
    Offset FindFit(uint32_t need);
    Offset FindOrMakeFit(uint32_t need);
    [[nodiscard]] bool GrowInPlace(Offset node, uint32_t need);

    Offset Split(Offset node, uint32_t extent);
    void AbsorbNext(Offset node);
    void LinkFree(Offset node, Offset after);
    void UnlinkFree(Offset node, Offset roverHeir);
    void Release(Offset node);
    void Wipe(Offset from, Offset to);

    void WriteTrailer(Offset node, size_t bytes, bool kept);
    void SetUseBit(Offset node, bool used);
    [[nodiscard]] bool HasUseBit(Offset node) const;
    void ClearActivePointers(const void* block);
    void ReportActivePointers(const void* block) const;

    [[nodiscard]] bool CheckBlock(const void* block);
    [[nodiscard]] bool CheckLock(Offset node);
    [[nodiscard]] bool CheckLink(Offset node, Offset next);
    [[nodiscard]] bool CheckControl();
    [[nodiscard]] bool CheckChain();
    void CheckCounts(uint32_t usedNodes);
    void CheckFreeList();
    [[nodiscard]] bool WipeCheck(Offset node, uint32_t bytes);
    /// Answers false, for the checks to pass on.
    [[gnu::format(printf, 2, 3)]] bool Error(const char* format, ...);

    Control* m_pAllocHeap = nullptr;
    Rover m_rover;
    char m_message[256] = {};
    const char* m_pError = nullptr;
    uint32_t m_uSerial = 0;
    uint32_t m_uUseCount = 0;
    bool m_bOwnsMemory = false;
};

}  // namespace ormo
