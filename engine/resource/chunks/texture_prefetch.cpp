#include "engine/resource/chunks/texture_prefetch.h"

#include <algorithm>

#include "engine/core/io/byte_reader.h"
#include "engine/core/system/worker_pool.h"
#include "engine/resource/chunks/chunk_stream.h"
#include "engine/resource/chunks/native_texture.h"
#include "platform/kit/raster.h"
#include "platform/kit/texture.h"

namespace ormo {
namespace {

constexpr size_t kChunkHeaderSize = 12;        // bytes: type, size and stamp
constexpr uint32_t kSamplingRecordSize = 4;    // bytes: the texture's one word
constexpr size_t kMaxTextureNameLength = 127;  // as the texture chunk's reader cuts them

thread_local CTexturePrefetch* g_current = nullptr;

struct Wanted {
    std::string name;
    std::string maskName;
    bool mipmaps = false;
};

/// The texture chunk whose header starts at `offset`: the struct of its sampling word, then the name and the mask,
/// each a plain string chunk, all inside the chunk. Nothing for anything else, which is never reported: a miss here
/// only means that the texture is read when it is asked for.
std::optional<Wanted> ReadTextureChunkAt(std::span<const uint8_t> bytes, size_t offset) {
    CByteReader reader(bytes.subspan(offset));
    if (reader.ReadU32() != kChunkTexture) return std::nullopt;
    const uint32_t size = reader.ReadU32();
    reader.Skip(sizeof(uint32_t));
    if (reader.ReadU32() != kChunkStruct || reader.ReadU32() != kSamplingRecordSize) return std::nullopt;
    reader.Skip(sizeof(uint32_t));
    const uint32_t word = reader.ReadU32();
    size_t used = 2 * kChunkHeaderSize + kSamplingRecordSize;

    std::string texts[2];
    for (std::string& text : texts) {
        if (reader.ReadU32() != kChunkString) return std::nullopt;
        const uint32_t length = reader.ReadU32();
        reader.Skip(sizeof(uint32_t));
        text = std::string(reader.ReadText(length).substr(0, kMaxTextureNameLength));
        used += kChunkHeaderSize + length;
    }
    if (!reader.IsOk() || used > kChunkHeaderSize + uint64_t{size} || texts[0].empty()) return std::nullopt;
    return Wanted{std::move(texts[0]), std::move(texts[1]), kit::UsesMipmaps(ToSampling(word).filter)};
}

/// Every texture chunk in the file, found by its first two headers wherever it lies.
std::vector<Wanted> FindTextureChunks(std::span<const uint8_t> bytes) {
    std::vector<Wanted> found;
    const uint8_t kStart[] = {kChunkTexture, 0, 0, 0};
    for (auto at = bytes.begin();
         (at = std::search(at, bytes.end(), std::begin(kStart), std::end(kStart))) != bytes.end(); ++at) {
        if (auto wanted = ReadTextureChunkAt(bytes, size_t(at - bytes.begin()))) found.push_back(std::move(*wanted));
    }
    return found;
}

}  // namespace

CTexturePrefetch::CTexturePrefetch(std::span<const uint8_t> bytes, CWorkerPool* workers) : m_pPrevious(g_current) {
    g_current = this;
    if (!workers || workers->GetWorkerCount() == 0) return;

    const std::string folders = kit::GetImagePath();
    for (Wanted& wanted : FindTextureChunks(bytes)) {
        const bool known = kit::FindTexture(wanted.name) != nullptr;
        const bool started = std::ranges::any_of(m_jobs, [&](const Job& job) {
            return job.name == wanted.name && job.maskName == wanted.maskName && job.mipmaps == wanted.mipmaps;
        });
        if (known || started) continue;

        auto files = std::make_shared<kit::TextureFiles>(
            kit::FindTextureFiles(folders, wanted.name, wanted.maskName, wanted.mipmaps));
        auto texture = workers->Submit([files] {
            auto made = kit::MakeTexture(*files);
            if (made) made->raster->KeepUploadLevels();
            return made;
        });
        m_jobs.push_back({folders, std::move(wanted.name), std::move(wanted.maskName), wanted.mipmaps, texture});
    }
}

CTexturePrefetch::~CTexturePrefetch() {
    // The jobs own what they use, so those not taken may end after this.
    g_current = m_pPrevious;
}

std::optional<std::shared_ptr<kit::CTexture>> CTexturePrefetch::Take(std::string_view name, std::string_view maskName,
                                                                     bool mipmaps) {
    const std::string folders = kit::GetImagePath();
    const auto job = std::ranges::find_if(m_jobs, [&](const Job& job) {
        return job.folders == folders && job.name == name && job.maskName == maskName && job.mipmaps == mipmaps;
    });
    if (job == m_jobs.end()) return std::nullopt;
    auto texture = TakeResult(job->texture);
    m_jobs.erase(job);
    return texture;
}

std::shared_ptr<kit::CTexture> ReadTextureAhead(std::string_view name, std::string_view maskName, bool mipmaps) {
    auto made = g_current ? g_current->Take(name, maskName, mipmaps) : std::nullopt;
    if (!made) return kit::ReadTexture(name, maskName, mipmaps);
    // As `kit::ReadTexture` does.
    if (auto known = kit::FindTexture(name)) return known;
    if (const auto dictionary = kit::GetCurrentTextureDictionary(); *made && dictionary) dictionary->Watch(*made);
    return *made;
}

}  // namespace ormo
