#include "platform/os/heap_block.h"

#include <malloc.h>

namespace platform {

size_t UsableSize(void* block) {
    return block ? malloc_usable_size(block) : 0;
}

bool ReturnFreePages() {
    return malloc_trim(0) != 0;
}

}  // namespace platform
