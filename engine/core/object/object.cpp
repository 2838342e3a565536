#include "engine/core/object/object.h"

#include <atomic>

namespace ormo {
namespace {

/// Smaller numbers are event classes, which share a key with identities; all ones means "any".
constexpr uint32_t kFirstIdentity = 0x10000;
constexpr uint32_t kIdentityCount = UINT32_MAX - kFirstIdentity;

uint32_t NextIdentity() {
    static std::atomic<uint64_t> created;
    return kFirstIdentity + static_cast<uint32_t>(created.fetch_add(1, std::memory_order_relaxed) % kIdentityCount);
}

}  // namespace

IObject::IObject() : m_refBlock(CRefBlockPool::Get().Alloc()), m_identity(NextIdentity()) {}

IObject::~IObject() {
    m_refBlock->MarkDead();
    m_refBlock->ReleaseWeak();
}

void IObject::Release() const {
    if (m_refBlock->ReleaseStrong()) delete this;
}

}  // namespace ormo
