#include "engine/formats/mesh_handlers.h"

#include <algorithm>

#include "engine/core/io/path.h"
#include "engine/formats/asset_readers.h"
#include "engine/formats/collected_textures.h"
#include "engine/render/core/core.h"
#include "engine/render/model/blend_dff.h"
#include "engine/render/world/ibsp.h"
#include "engine/resource/chunks/clump_chunks.h"
#include "engine/resource/chunks/texture_prefetch.h"
#include "engine/resource/resource.h"

namespace ormo {
namespace {

/// It stays set after the load.
void SetImageSearchPath(ICore& core, const IMeshHandler& handler, std::string_view name) {
    if (!core.GetTexturePath().empty()) return core.SetImagePath(NormalizePathSeparatorsFwd(core.GetTexturePath()));

    std::string folder = CombinePathFwd(NormalizePathSeparatorsFwd(GetPathDirectory(name)),
                                        NormalizePathSeparatorsFwd(handler.GetTextureFolder()));
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    core.SetImagePath(folder);
}

/// What `read` makes of the file's last chunk of `type`, with the file's texture dictionaries at its disposal.
template <class Read>
auto ReadLastChunk(ICore& core, const CMeshHandler& handler, std::string_view name, ChunkType type, const Read& read) {
    std::invoke_result_t<Read, CByteReader&> result;
    SetImageSearchPath(core, handler, name);
    auto file = OpenFileAsRwStream(name);
    if (!file) return result;

    CByteReader whole = *file;
    const CTexturePrefetch prefetch(whole.ReadBytes(whole.GetRemaining()), handler.GetWorkers());
    CCollectedTextures textures;
    bool lostPictures = false;
    WalkChunks(*file, [&](const ChunkHeader& header) {
        if (header.type == type) {
            result = read(*file);
            return result != nullptr;
        }
        // A dictionary that the file holds and that can't be read would leave its pictures to whatever the disk
        // holds of their names, without a word.
        const bool isDictionary = header.type == kChunkTextureDictionary || header.type == kChunkPiTextureDictionary;
        const bool taken = textures.ReadDictionary(*file, header);
        lostPictures |= isDictionary && !taken;
        return taken;
    });
    // A last chunk that claims more than the file holds leaves no model, however much of it was read.
    return file->IsOk() && !lostPictures ? result : decltype(result){};
}

/// "models/deck.dff" and "_far" give "models\deck_far.dff".
std::string GetVariantFileName(std::string_view name, std::string_view suffix) {
    return NormalizePathSeparators(name).insert(GetExtensionPos(name), suffix);
}

}  // namespace

OrmoPtr<IResource> CBspHandler::Load(std::string_view name, IByteSeq*) {
    const auto core = GetSystemPtr<CCore>();
    if (!core) return nullptr;
    return ReadLastChunk(*core, *this, name, kChunkWorld,
                         [&](CByteReader& stream) { return ReadWorldChunk(stream, name); });
}

OrmoPtr<IResource> CDffHandler::Load(std::string_view name, IByteSeq*) {
    const auto core = GetSystemPtr<CCore>();
    if (!core) return nullptr;

    CBlendDff::Clumps clumps;
    for (uint32_t slot = 0; slot < clumps.size(); ++slot) {
        const char* suffix = core->GetModelVariantName(slot);
        if (!suffix && slot != kFullModelSlot) continue;
        clumps[slot] =
            ReadLastChunk(*core, *this, GetVariantFileName(name, suffix ? suffix : ""), kChunkClump, StreamReadClump);
    }
    if (std::ranges::all_of(clumps, std::logical_not())) return nullptr;

    const auto model = OrmoFileCacheObj<CBlendDff>::Create(name);
    return model && model->InitWithClumps(std::move(clumps), name, false) ? model : nullptr;
}

}  // namespace ormo
