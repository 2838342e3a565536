/// Arenas: the named sources of memory of the system-arena mode, and the stack that picks the current one.
/// An arena's own operations expect the caller to hold the arena lock, as the allocator front end does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "engine/core/memory/allocator.h"
#include "engine/core/memory/heap.h"

namespace ormo {

class OrmoArena;

/// Guards the front end, the arenas, the pools and the call log. Recursive, since the pools call the front end.
std::recursive_mutex& GetArenaLock();

/// Lies directly before every block that is not a pool's.
struct ArenaBlockHeader {
    OrmoArena* arena;
    uint8_t* rawBlock;
    uint32_t padding;
    int32_t rawSize;  ///< Last and positive: a pool block has a negative word in this place.
};

/// Null for a pool block.
ArenaBlockHeader* GetArenaBlockHeader(void* block);
/// What a block takes from its heap or pool, and how much of that its user may fill.
size_t GetAllocatedSize(void* block);
size_t GetUsableSize(void* block);

class OrmoArena {
public:
    static constexpr size_t kMaxArenas = 32;
    /// As a size: ask the arena of `OrmoFindFreeableArena` for it.
    static constexpr uint32_t kSizeFromParent = ~0u;
    using Name = std::array<char, 32>;

    OrmoArena(uint32_t size, std::string_view name, uint32_t childSizeArgument = 0);
    OrmoArena(const OrmoArena&) = delete;
    OrmoArena& operator=(const OrmoArena&) = delete;
    virtual ~OrmoArena();

    /// `alignment` is a power of two. Null when there is no room.
    virtual void* Alloc(size_t size, MemoryType type, size_t alignment) = 0;
    /// Not for pool blocks. A failure answers null and leaves the block as it was.
    virtual void* Realloc(void* block, size_t size, MemoryType type, size_t alignment) = 0;
    virtual void FreeBlock(const ArenaBlockHeader& header) = 0;
    [[nodiscard]] virtual bool CanFree() const = 0;
    virtual uint32_t GetChildSize(uint32_t argument) const = 0;

    /// The index in the arena table; -1 when that was full, and such an arena can't be pushed.
    int32_t GetId() const { return m_iId; }
    uint32_t GetSize() const { return m_uSize; }
    size_t GetUsedBytes() const { return m_uUsedBytes; }
    const Name& GetName() const { return m_name; }

protected:
    size_t m_uUsedBytes = 0;

private:
    int32_t m_iId = -1;
    uint32_t m_uSize;
    Name m_name{};
};

/// Serves small requests from the shared pools and the others, aligned to at least 16, from a heap of its own.
class OrmoFreeableArena final : public OrmoArena {
public:
    /// Null `memory` lets the heap reserve its own, and grow.
    OrmoFreeableArena(void* memory, uint32_t size, std::string_view name, uint32_t childSizeArgument = 0);

    void* Alloc(size_t size, MemoryType type, size_t alignment) override;
    void* Realloc(void* block, size_t size, MemoryType type, size_t alignment) override;
    void FreeBlock(const ArenaBlockHeader& header) override;
    [[nodiscard]] bool CanFree() const override { return true; }
    uint32_t GetChildSize(uint32_t) const override { return 0; }

    OrmoHeap& GetHeap() { return m_heap; }

private:
    void* AllocFromHeap(size_t size, size_t alignment);
    void* PlaceBlock(void* rawBlock, size_t rawSize, size_t alignment);

    OrmoHeap m_heap;
};

/// Makes the system arena, which lives until the process ends. Only the first call counts.
void OrmoStartSystemArena(void* memory, uint32_t size);
/// Both are null outside the system-arena mode.
OrmoFreeableArena* OrmoGetSystemArena();
OrmoArena* OrmoGetCurrentArena();

/// Routes allocations to `arena` (null: the system arena) until the matching pop. False, and not to be popped, when 32
/// pushes are open or the arena found no place in the table.
[[nodiscard]] bool OrmoPushArena(OrmoArena* arena);
/// Answers the arena that was current. With no push open it pops nothing.
OrmoArena* OrmoPopArena();
/// The topmost pushed arena that can free, else the system arena.
OrmoArena* OrmoFindFreeableArena();

/// Gives a block back to its pool or arena. One whose arena cannot free is left alone.
void OrmoFreeArenaBlock(void* block);

}  // namespace ormo
