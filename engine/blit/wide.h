// Inside the blitter: 128-bit vectors for the busiest pairs of formats. They are the compiler's portable vector types,
// which need nothing beyond the base instruction set of any 64-bit processor.
#pragma once

#include <cstdint>
#include <cstring>

namespace ormo::blit {

using Words = uint32_t __attribute__((vector_size(16)));   ///< Four 32-bit pixels.
using Halves = uint16_t __attribute__((vector_size(16)));  ///< Eight 16-bit pixels or channels.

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
