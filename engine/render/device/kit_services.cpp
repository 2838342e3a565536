/*
 * Adapts the engine's allocator and stream manager to the two interfaces that the kit takes. The
 * kit's memory has to be there when the kit starts, while the file system is installed into the
 * running kit.
 */
#include "engine/render/device/kit_services.h"

#include <new>

#include "engine/core/io/stream_manager.h"
#include "engine/core/memory/allocator.h"
#include "platform/kit/kit.h"

namespace ormo {
namespace {

class CEngineMemory final : public std::pmr::memory_resource {
    void* do_allocate(size_t size, size_t alignment) override {
        void* block = OrmoMallocAlign(alignment, size, kMemoryKit);
        // A memory resource reports failure by throwing; its callers don't test for null.
        if (!block) throw std::bad_alloc();
        return block;
    }
    void do_deallocate(void* block, size_t, size_t) override { OrmoFree(block); }
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

class CEngineFileSystem final : public kit::IFileSystem {
public:
    explicit CEngineFileSystem(OrmoPtr<IStreamManager> streams) : m_streams(std::move(streams)) {}

    // A file exists here if it can be opened for reading; the stream is let go at once.
    bool Exists(std::string_view path) override { return m_streams->OpenStream(path, kStreamRead) != nullptr; }

    std::optional<std::vector<uint8_t>> Read(std::string_view path) override { return m_streams->ReadFile(path); }

    bool Write(std::string_view path, std::span<const uint8_t> bytes) override {
        const OrmoPtr<IStream> stream = m_streams->OpenStream(path, kStreamWrite);
        // True only when every byte was taken and the flush worked, so a short write counts as a
        // failure.
        return stream && stream->Write(bytes.data(), uint32_t(bytes.size())) == bytes.size() && stream->Flush();
    }

private:
    OrmoPtr<IStreamManager> m_streams;
};

}  // namespace

std::pmr::memory_resource* GetEngineKitMemory() {
    // Never destroyed: kit objects that die during the process's exit still hand their blocks back to it.
    static CEngineMemory& memory = *new CEngineMemory;
    return &memory;
}

bool InstallEngineFileSystem() {
    const OrmoPtr<IStreamManager> streams = GetSystemPtr<CStreamManager>();
    // Also false when there is no stream manager.
    return streams && kit::InstallFileSystem(std::make_shared<CEngineFileSystem>(streams));
}

}  // namespace ormo
