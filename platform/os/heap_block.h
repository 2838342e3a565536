/// What the C library's heap knows of a block that it gave out, and what it keeps of what was freed.
#pragma once

#include <cstddef>

namespace platform {

/// The bytes that `block`, from malloc, may use: at least what was asked for. 0 for null.
size_t UsableSize(void* block);

/// Gives the system back the whole pages that the heap holds free, in every thread's arena. The heap keeps what is
/// freed below blocks still in use, so after one level's memory has been freed and the next one's allocated, the
/// holes stay resident. Walks the heap (some milliseconds): for the end of a load, never inside a frame. True when
/// any memory went back.
bool ReturnFreePages();

}  // namespace platform
