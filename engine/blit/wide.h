// Inside the blitter: vectors for the busiest pairs of formats. They are the compiler's portable vector types: 128 bits
// need nothing beyond the base instruction set of any 64-bit processor, and where the processor has 256-bit integer
// instructions the same loops run on twice as many pixels (see HasWideVectors). Both do the same arithmetic, so every
// result is the same.
//
// A loop for the wider vectors is marked WIDE_TARGET, and calls nothing that passes a vector (not even std::bit_cast:
// casts between the vector types keep the bits, and std::memcpy moves them to and from pixels). A callee would not
// share the caller's instructions, and would receive the vector in another way.
#pragma once

#include <cstdint>
#include <cstring>

namespace ormo::blit {

using Words = uint32_t __attribute__((vector_size(16)));     ///< Four 32-bit pixels.
using Halves = uint16_t __attribute__((vector_size(16)));    ///< Eight 16-bit pixels or channels.
using Words8 = uint32_t __attribute__((vector_size(32)));    ///< Eight 32-bit pixels.
using Halves16 = uint16_t __attribute__((vector_size(32)));  ///< Sixteen 16-bit pixels or channels.
using Words16 = uint32_t __attribute__((vector_size(64)));   ///< Sixteen 32-bit pixels.

#define WIDE_TARGET [[gnu::target("avx2")]]

/// Whether this processor runs the WIDE_TARGET loops. Asked once.
[[nodiscard]] inline bool HasWideVectors() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

inline Words LoadWords(const uint8_t* pixels) {
    Words words;
    std::memcpy(&words, pixels, sizeof(words));
    return words;
}

template <class Vector>
void StoreVector(uint8_t* pixels, Vector vector) {
    std::memcpy(pixels, &vector, sizeof(vector));
}

}  // namespace ormo::blit
