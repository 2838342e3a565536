/// What the C library's heap knows of a block that it gave out.
#pragma once

#include <cstddef>

namespace platform {

/// The bytes that `block`, from malloc, may use: at least what was asked for. 0 for null.
size_t UsableSize(void* block);

}  // namespace platform
