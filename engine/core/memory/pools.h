/// The three pools of 8, 16 and 32-byte blocks that all freeable arenas share. A block is aligned to its pool's size.
/// Their pages come from the system arena and are never given back. Callers hold the arena lock, except for the report.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ormo {

class OutputObject;

/// The word before a block: the negative of its pool's size.
constexpr size_t kPoolHeaderSize = sizeof(int32_t);

[[nodiscard]] bool FitsPool(size_t size, size_t alignment);
/// For a request that fits. Null when no page can be had.
void* OrmoPoolAlloc(size_t size, size_t alignment);
void OrmoPoolFree(void* block);
/// With the header; 0 for an arena's block.
size_t GetPoolBlockSize(const void* block);

/// Writes the pools' usage in pages, blocks and bytes.
void OrmoPoolReport(OutputObject& output);

}  // namespace ormo
