/*
 * Opens streams by name, first from the mounted packs and then from disk. OpenInFirstPack is the
 * one search that both kinds of packed opening share, and ReadFile goes through OpenStream.
 * Mounting takes the lock alone, while searches share it. Init must have succeeded before a stream
 * is opened from disk, because that path uses the system pointer unchecked.
 */
#include "engine/core/io/stream_manager.h"

#include <algorithm>
#include <mutex>

#include "engine/core/io/file_stream.h"
#include "engine/core/io/meta_file.h"
#include "engine/core/system/system.h"

namespace ormo {

CStreamManager::CStreamManager() = default;
// Destroying the pack list needs the complete CMetaFile, which meta_file.h provides here.
CStreamManager::~CStreamManager() = default;

bool CStreamManager::Init() {
    m_pSystem = GetSystemPtr<CSystem>();
    return m_pSystem != nullptr;
}

// The pack mounted earliest wins when several can open the name. The callback runs under the
// shared lock, so it must not mount a pack; several threads may be in it at once.
template <typename Open>
OrmoPtr<IStream> CStreamManager::OpenInFirstPack(Open open) {
    const std::shared_lock lock(m_packsMutex);
    for (const auto& pack : m_packs) {
        if (OrmoPtr<IStream> stream = open(*pack)) return stream;
    }
    return nullptr;
}

OrmoPtr<IByteSeq> CStreamManager::CreateByteSeq() {
    return CreateObject<CByteSeq>();
}

OrmoPtr<IStream> CStreamManager::OpenStream(std::string_view name, StreamMode mode) {
    if (mode == kStreamRead) {
        if (OrmoPtr<IStream> entry = OpenInFirstPack([&](CMetaFile& pack) { return pack.OpenEntry(name, true); })) {
            return entry;
        }
    }
    // Packs get the name as given; only the disk path is translated. Modes other than reading come
    // straight here.
    return OpenDiskStream(m_pSystem->TranslatePath(name), mode);
}

std::optional<std::vector<uint8_t>> CStreamManager::ReadFile(std::string_view name) {
    const OrmoPtr<IStream> stream = OpenStream(name);
    return stream ? ReadToEnd(*stream) : std::nullopt;
}

CMetaFile* CStreamManager::MountPackFile(std::string_view name, std::string_view stripPrefix,
                                         std::string_view addPrefix, std::string* why) {
    // Held from the duplicate check to the insertion, so that two threads cannot both mount the
    // same name.
    const std::scoped_lock lock(m_packsMutex);
    if (std::ranges::any_of(m_packs, [&](const auto& pack) { return pack->GetName() == name; })) {
        if (why) *why = "is mounted already";
        return nullptr;
    }
    auto pack = std::make_unique<CMetaFile>();
    if (!pack->Mount(name, stripPrefix, addPrefix, why)) return nullptr;
    // A pack joins the list only once mounted, so searches never meet a failed one.
    return m_packs.emplace_back(std::move(pack)).get();
}

OrmoPtr<IStream> CStreamManager::OpenPackedStream(std::string_view name, std::string_view suffix) {
    return OpenInFirstPack([&](CMetaFile& pack) { return pack.OpenBufferedEntry(name, suffix); });
}

void CStreamManager::ReleaseCachedStreams(const IStream* stream) {
    const std::shared_lock lock(m_packsMutex);
    // The manager keeps no record of which pack a stream came from, so it asks them all.
    for (const auto& pack : m_packs) pack->ReleaseCachedStream(stream);
}

}  // namespace ormo
