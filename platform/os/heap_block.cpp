#include "platform/os/heap_block.h"

#include <malloc.h>

namespace platform {

size_t UsableSize(void* block) {
    return block ? malloc_usable_size(block) : 0;
}

bool ReturnFreePages() {
    return malloc_trim(0) != 0;
}

bool MapLargeBlocksOnTheirOwn() {
    // Setting the size also stops the library from moving it.
    return mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes) == 1;
}

}  // namespace platform
