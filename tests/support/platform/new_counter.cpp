/*
 * Replaces plain new and delete with versions over malloc that keep tallies for each thread.
 */
#include "tests/support/platform/new_counter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

thread_local size_t g_newCount = 0;
thread_local int64_t g_newBytes = 0;  // may go below zero on a thread that frees what others made

}  // namespace

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++g_newCount;
    // malloc may answer null for zero bytes, which would look like running out of memory.
    void* block = std::malloc(size ? size : 1);
    // Usable size, not the requested one, is what delete can measure too, so the two cancel out.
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

namespace test {

size_t GetNewCount() {
    return g_newCount;
}

int64_t GetNewBytesInUse() {
    return g_newBytes;
}

}  // namespace test
