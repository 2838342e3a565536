/// The counts of one object, kept apart from it so that weak references can outlive it. Safe on any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ormo {

class CRefBlock {
public:
    void AddStrong() { m_strong.fetch_add(1, std::memory_order_relaxed); }
    /// Adds a strong reference unless the object is gone or being destroyed.
    [[nodiscard]] bool TryAddStrong();
    /// True for the last reference: the caller then destroys the object.
    [[nodiscard]] bool ReleaseStrong() {
        if (m_strong.fetch_sub(1, std::memory_order_acq_rel) != 1) return false;
        MarkDead();
        return true;
    }
    /// From here on references come and go without effect, so a destructor may still hand out `this`.
    void MarkDead() { m_strong.store(kDead, std::memory_order_relaxed); }
    uint32_t GetStrongCount() const {
        const uint32_t count = m_strong.load(std::memory_order_relaxed);
        return count < kDead / 2 ? count : 0;
    }

    void AddWeak() { m_weak.fetch_add(1, std::memory_order_relaxed); }
    /// The last release gives the block back to the pool.
    void ReleaseWeak();

private:
    friend class CRefBlockPool;
    static constexpr uint32_t kDead = 0x8000'0000;

    std::atomic<uint32_t> m_strong;
    std::atomic<uint32_t> m_weak;  ///< Weak references, plus one for the object until its destructor has ended.
};

/// Hands out reference blocks in constant time. It grows by chunks and never shrinks.
class CRefBlockPool {
public:
    /// The one pool. It is never destroyed, so statics may hold objects.
    static CRefBlockPool& Get();

    /// A block with one strong reference.
    CRefBlock* Alloc();
    void Free(CRefBlock* block);
    size_t GetFreeCount() const;
    /// Blocks of live objects, and of dead ones that are still watched.
    size_t GetUsedCount() const;

private:
    static constexpr size_t kBlocksPerChunk = 65536;

    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<CRefBlock[]>> m_chunks;
    std::vector<CRefBlock*> m_free;
};

}  // namespace ormo
