/*
 * All of the kit's global state sits in one Services object, which Start marks as running and Stop
 * returns to its defaults. The file system has a mutex and the memory source is atomic, while the
 * device and render states rely on the main thread. Without an installed file system or memory
 * source, callers get the disk and the C++ heap.
 */
#include "platform/kit/kit.h"

#include <atomic>
#include <mutex>

#include "platform/kit/camera.h"
#include "platform/kit/device.h"
#include "platform/kit/image.h"
#include "platform/kit/render_state.h"
#include "platform/os/contract.h"
#include "platform/os/file_system.h"

namespace kit {
namespace {

class CDiskFileSystem final : public IFileSystem {
public:
    bool Exists(std::string_view path) override { return platform::FileExists(path); }
    std::optional<std::vector<uint8_t>> Read(std::string_view path) override { return platform::ReadWholeFile(path); }
    bool Write(std::string_view path, std::span<const uint8_t> bytes) override {
        return platform::ReplaceFile(path, bytes);
    }
};

struct Services {
    bool started = false;
    std::atomic<std::pmr::memory_resource*> memory = nullptr;
    std::mutex fileSystemMutex;
    std::shared_ptr<IFileSystem> fileSystem;
    std::unique_ptr<IDevice> device;
    RenderState renderState;
};

/// Never destroyed, because objects that die during the process's exit may still ask for it.
Services& GetServices() {
    static Services& services = *new Services;
    return services;
}

}  // namespace

bool Start(std::pmr::memory_resource* memory) {
    Services& services = GetServices();
    if (services.started) {
        // A second Start leaves the memory source of the first in place.
        return false;
    }
    services.started = true;
    services.memory = memory;
    return true;
}

void Stop() {
    Services& services = GetServices();
    // The device goes first, since SetDevice ends any open camera update while the rest of the
    // kit's state still stands.
    SetDevice(nullptr);
    SetCurrentTextureDictionary(nullptr);
    SetImagePath({});
    services.renderState = {};
    services.memory = nullptr;
    services.started = false;
    const std::lock_guard lock(services.fileSystemMutex);
    // This drops only the kit's own reference; a caller still holding the pointer from
    // GetFileSystem keeps the object alive.
    services.fileSystem.reset();
}

bool IsStarted() {
    return GetServices().started;
}

std::pmr::memory_resource* GetMemory() {
    // Read once into a local, so that a Stop on another thread can't turn the pointer null between
    // the test and the return.
    std::pmr::memory_resource* memory = GetServices().memory;
    return memory ? memory : std::pmr::new_delete_resource();
}

bool InstallFileSystem(std::shared_ptr<IFileSystem> fileSystem) {
    Services& services = GetServices();
    const std::lock_guard lock(services.fileSystemMutex);
    if (services.fileSystem || !fileSystem) {
        return false;
    }
    services.fileSystem = std::move(fileSystem);
    return true;
}

std::shared_ptr<IFileSystem> GetFileSystem() {
    Services& services = GetServices();
    const std::lock_guard lock(services.fileSystemMutex);
    return services.fileSystem ? services.fileSystem : std::make_shared<CDiskFileSystem>();
}

void SetDevice(std::unique_ptr<IDevice> device) {
    ORMO_CHECK_MAIN_THREAD();
    // Open updates end while the old device is still installed, so EndUpdate can still reach it
    // through GetDevice. The loop relies on each EndUpdate changing what GetCurrent answers.
    while (CCamera* camera = CCamera::GetCurrent()) {
        camera->EndUpdate();
    }
    GetServices().device = std::move(device);
}

IDevice* GetDevice() {
    return GetServices().device.get();
}

RenderState& GetRenderState() {
    ORMO_CHECK_MAIN_THREAD();
    return GetServices().renderState;
}

}  // namespace kit
