#include "engine/core/memory/allocator.h"

#include <malloc.h>

#include <cstdlib>

#include "engine/core/system/registry.h"

namespace ormo {
namespace {

bool g_initialised = false;

}  // namespace

bool OrmoMemLazyInit(const OrmoMemConfig*) {
    if (!g_initialised) g_initialised = InitEngine();
    return g_initialised;
}

void* OrmoMalloc(size_t size, MemoryType) {
    OrmoMemLazyInit(nullptr);
    return std::malloc(size);
}

void* OrmoCalloc(size_t count, size_t size, MemoryType) {
    OrmoMemLazyInit(nullptr);
    return std::calloc(count, size);
}

void* OrmoMallocAlign(size_t, size_t size, MemoryType type) {
    return OrmoMalloc(size, type);
}

void* OrmoRealloc(void* block, size_t size, MemoryType) {
    OrmoMemLazyInit(nullptr);
    return std::realloc(block, size);
}

void OrmoFree(void* block) {
    std::free(block);
}

size_t OrmoMemSize(void* block) {
    return malloc_usable_size(block);
}

}  // namespace ormo
