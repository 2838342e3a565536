// The life of the rendering kit, and the services that its host lends it.
//
// The kit's objects live on the CPU: they can be made before `Start`, on any thread, and may outlive `Stop`. One
// object is used by one thread at a time. Only drawing needs a device (device.h), and belongs to the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kit {

/// Where the kit reads and writes the files that it opens by name.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    [[nodiscard]] virtual bool Exists(std::string_view path) = 0;
    virtual std::optional<std::vector<uint8_t>> Read(std::string_view path) = 0;
    [[nodiscard]] virtual bool Write(std::string_view path, std::span<const uint8_t> bytes) = 0;
};

/// Starts the kit; false when it already runs. Pixels and vertices made from now on come from `memory` (null: the
/// C++ heap), which must outlive them.
[[nodiscard]] bool Start(std::pmr::memory_resource* memory = nullptr);
/// Drops the device, the file system, the search path, the current dictionary and the render states.
void Stop();
[[nodiscard]] bool IsStarted();

std::pmr::memory_resource* GetMemory();

/// Replaces the plain disk as the source of files until `Stop`. False when one is already installed.
[[nodiscard]] bool InstallFileSystem(std::shared_ptr<IFileSystem> fileSystem);
/// The installed file system, else the disk.
std::shared_ptr<IFileSystem> GetFileSystem();

}  // namespace kit
