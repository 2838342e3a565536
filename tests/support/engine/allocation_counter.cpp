#include "tests/support/engine/allocation_counter.h"

#include "engine/core/object/object.h"

namespace ormo {

CAllocationCounter::CAllocationCounter() {
    Take();
}

size_t CAllocationCounter::Take() {
    // Identities are serial numbers, so the gap between two markers is the number of objects made in between.
    struct Marker : IObject {};
    const size_t newCount = m_news.Take();
    const uint32_t identity = CreateObject<Marker>()->GetIdentity();
    const size_t objectCount = identity - m_lastIdentity - 1;
    m_lastIdentity = identity;
    m_news.Take();  // forgets the marker's own blocks
    return newCount + objectCount;
}

}  // namespace ormo
