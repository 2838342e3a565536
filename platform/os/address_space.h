/// Address ranges that are reserved first and given memory later, so that a heap can grow without moving.
#pragma once

#include <cstddef>

namespace platform {

/// A page-aligned range that can't be touched yet; null when there is no room.
void* ReserveAddresses(size_t size);
/// Makes the first `size` bytes of a reserved range readable and writable. Bytes that already were keep their values.
[[nodiscard]] bool CommitAddresses(void* range, size_t size);
void ReleaseAddresses(void* range, size_t size);

}  // namespace platform
