/// Rounding sizes and addresses up to a power of two, which `alignment` must be.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/os/contract.h"

namespace ormo {

constexpr size_t AlignUp(size_t size, size_t alignment) {
    ORMO_CHECK_MSG(std::has_single_bit(alignment), "alignment %zu", alignment);
    return (size + alignment - 1) & ~(alignment - 1);
}

inline uint8_t* AlignUp(uint8_t* address, size_t alignment) {
    const auto number = reinterpret_cast<uintptr_t>(address);
    return address + (AlignUp(number, alignment) - number);
}

}  // namespace ormo
