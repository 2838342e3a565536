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

/// Blocks of at least this many bytes get pages of their own from the system, which go back the moment the block is
/// freed: textures, samples, meshes and the buffers that decode them.
inline constexpr size_t kLargeBlockBytes = 256 << 10;

/// Has the heap map each large block on its own from now on. Left alone, the C library raises the size from which it
/// maps whenever it frees such a block, so that after the first level the next ones' textures and decoding buffers
/// come from the shared heap, and what they leave there when freed stays resident among the small blocks that outlive
/// them, more of it level after level. Costs a system call for each large block made and freed. Called at the start of
/// the process, so that every large block is made so; false if the C library refused.
[[nodiscard]] bool MapLargeBlocksOnTheirOwn();

}  // namespace platform
