/*
 * Keeps the counts that decide when an object dies and when its block can be reused. The free list
 * is locked, while the counts are atomic and change without the lock. A new block has one strong
 * reference for the creator and one weak reference for the object itself.
 */
#include "engine/core/object/ref_block.h"

namespace ormo {

// A plain add could revive a count that has just reached 0. The exchange succeeds only on the
// count that was checked, and a failed one reloads it.
bool CRefBlock::TryAddStrong() {
    uint32_t count = m_strong.load(std::memory_order_relaxed);
    while (count != 0 && count < kDead / 2) {
        if (m_strong.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) return true;
    }
    return false;
}

// With two watchers the count is 3: the object's destructor takes one, and the second watcher to
// leave frees the block.
void CRefBlock::ReleaseWeak() {
    if (m_weak.fetch_sub(1, std::memory_order_acq_rel) == 1) CRefBlockPool::Get().Free(this);
}

CRefBlockPool& CRefBlockPool::Get() {
    static CRefBlockPool* const pool = new CRefBlockPool;
    return *pool;
}

CRefBlock* CRefBlockPool::Alloc() {
    const std::lock_guard lock(m_lock);
    if (m_free.empty()) {
        CRefBlock* chunk = m_chunks.emplace_back(std::make_unique<CRefBlock[]>(kBlocksPerChunk)).get();
        // Room for every block, so that Free never allocates.
        m_free.reserve(m_chunks.size() * kBlocksPerChunk);
        for (size_t i = kBlocksPerChunk; i-- > 0;) m_free.push_back(chunk + i);
    }
    CRefBlock* block = m_free.back();
    m_free.pop_back();
    block->m_strong.store(1, std::memory_order_relaxed);
    block->m_weak.store(1, std::memory_order_relaxed);
    return block;
}

void CRefBlockPool::Free(CRefBlock* block) {
    const std::lock_guard lock(m_lock);
    m_free.push_back(block);
}

size_t CRefBlockPool::GetFreeCount() const {
    const std::lock_guard lock(m_lock);
    return m_free.size();
}

size_t CRefBlockPool::GetUsedCount() const {
    const std::lock_guard lock(m_lock);
    return m_chunks.size() * kBlocksPerChunk - m_free.size();
}

}  // namespace ormo
