/// What the engine lends the rendering kit: its memory and its files.
#pragma once

#include <memory_resource>

namespace ormo {

/// The allocator front end, under the kit's memory type. It lasts for the whole process.
std::pmr::memory_resource* GetEngineKitMemory();

/// Makes the kit open files as the engine does, in the mounted packs first and then on the disk, until the kit stops.
/// False when a file system is already installed.
[[nodiscard]] bool InstallEngineFileSystem();

}  // namespace ormo
