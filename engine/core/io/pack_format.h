/// The layout of a pack file. All numbers are 32-bit little-endian, and offsets count from the start of the file.
/// The directory comes first: the header, the nodes and their zero-terminated names. File bytes may lie anywhere.
#pragma once

#include <cstdint>

namespace ormo {

struct PackHeader {
    static constexpr uint32_t kSize = 28;

    // In file order. The four unnamed words mean nothing to the reader, but a zero in any of them marks a bad file.
    uint32_t rootOffset = 0;
    uint32_t word1 = 0;
    uint32_t nodeCount = 0;  ///< The nodes follow one another, the root first.
    uint32_t word3 = 0;
    uint32_t word4 = 0;
    uint32_t directorySize = 0;
    uint32_t word6 = 0;
};

/// A folder when it has a first child, else a file.
struct PackNode {
    static constexpr uint32_t kSize = 20;

    // In file order. Links are offsets of nodes, 0 for none.
    uint32_t firstChild = 0;
    uint32_t nextSibling = 0;
    uint32_t name = 0;  ///< The offset of one path component.
    uint32_t dataOffset = 0;
    uint32_t dataSize = 0;
};

}  // namespace ormo
