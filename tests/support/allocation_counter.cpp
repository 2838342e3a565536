#include "tests/support/allocation_counter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

#include "engine/core/object/object.h"

namespace {

thread_local size_t g_newCount = 0;
thread_local int64_t g_newBytes = 0;  // may go below zero on a thread that frees what others made

}  // namespace

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++g_newCount;
    void* block = std::malloc(size ? size : 1);
    if (block) g_newBytes += static_cast<int64_t>(malloc_usable_size(block));
    return block;
}

void* operator new(size_t size) {
    if (void* block = operator new(size, std::nothrow)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    if (block) g_newBytes -= static_cast<int64_t>(malloc_usable_size(block));
    std::free(block);
}

void operator delete(void* block, size_t) noexcept {
    operator delete(block);
}

namespace ormo {

CAllocationCounter::CAllocationCounter() {
    Take();
}

size_t CAllocationCounter::Take() {
    // Identities are serial numbers, so the gap between two markers is the number of objects made in between.
    struct Marker : IObject {};
    const size_t newCount = g_newCount - m_lastNewCount;
    const uint32_t identity = CreateObject<Marker>()->GetIdentity();
    const size_t objectCount = identity - m_lastIdentity - 1;
    m_lastIdentity = identity;
    m_lastNewCount = g_newCount;
    return newCount + objectCount;
}

}  // namespace ormo

namespace test {

int64_t GetNewBytesInUse() {
    return g_newBytes;
}

}  // namespace test
