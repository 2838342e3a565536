/// The engine system behind `IStreamManager`.
#pragma once

#include <memory>
#include <shared_mutex>
#include <vector>

#include "engine/core/io/istream_manager.h"

namespace ormo {

class ISystem;

// Owns the mounted packs and never unmounts one before its own destruction, so a pointer from
// MountPackFile lasts as long as the manager.
class CStreamManager : public virtual IStreamManager {
public:
    CStreamManager();
    ~CStreamManager() override;
    /// False without the system services.
    [[nodiscard]] bool Init();

    OrmoPtr<IByteSeq> CreateByteSeq() override;
    OrmoPtr<IStream> OpenStream(std::string_view name, StreamMode mode = kStreamRead) override;
    std::optional<std::vector<uint8_t>> ReadFile(std::string_view name) override;
    CMetaFile* MountPackFile(std::string_view name, std::string_view stripPrefix = {}, std::string_view addPrefix = {},
                             std::string* why = nullptr) override;
    OrmoPtr<IStream> OpenPackedStream(std::string_view name, std::string_view suffix = {}) override;
    void ReleaseCachedStreams(const IStream* stream) override;

private:
    // Defined in the source file, so it can be called only from there.
    template <typename Open>
    OrmoPtr<IStream> OpenInFirstPack(Open open);

    // Null until Init succeeds.
    OrmoPtr<ISystem> m_pSystem;
    // Guards the list of packs, not the streams opened from them.
    std::shared_mutex m_packsMutex;
    // In mount order, which is also search order. The pointers keep each pack's address fixed as
    // the vector grows.
    std::vector<std::unique_ptr<CMetaFile>> m_packs;
};

}  // namespace ormo
