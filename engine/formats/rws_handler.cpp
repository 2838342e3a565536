/*
 * Reads a stream package into lists of assets, one list for each kind. Load opens the file,
 * LoadRwsFile creates the cached package, and its Read walks the chunks once, sending each to the
 * reader for its type and the remaining ones to the texture collector. The order in the file
 * matters, since texture and UV animation dictionaries serve the chunks that come after them.
 */
#include "engine/formats/rws_handler.h"

#include "engine/anim/itexture_coord_animation.h"
#include "engine/core/io/text.h"
#include "engine/formats/asset_readers.h"
#include "engine/formats/collected_textures.h"
#include "engine/formats/irws_file.h"
#include "engine/render/animation/ihierarchical_animation.h"
#include "engine/render/animation/ispline.h"
#include "engine/render/model/idff.h"
#include "engine/render/world/ibsp.h"
#include "engine/resource/resource.h"
#include "platform/os/left_out.h"

namespace ormo {
namespace {

class CRwsFile : public CResource, public virtual IRwsFile {
public:
    void SetFlags(uint32_t) override {}
    // A shared clone is the package itself; other modes give null.
    OrmoPtr<IResource> Clone(CloneMode mode) override { return mode == kCloneShared ? this : nullptr; }

    OrmoPtr<AssetSeq<IBsp>> GetWorlds() const override { return m_pWorlds; }
    OrmoPtr<AssetSeq<IDff>> GetModels() const override { return m_pModels; }
    OrmoPtr<AssetSeq<IHierarchicalAnimationData>> GetAnimations() const override { return m_pAnimations; }
    OrmoPtr<AssetSeq<ITextureCoordAnimationData>> GetUvAnimations() const override { return m_pUvAnimations; }
    OrmoPtr<AssetSeq<ISpline>> GetSplines() const override { return m_pSplines; }

    /// Reads the chunks of the file `fileName` until the stream ends.
    void Read(CByteReader& stream, std::string_view fileName) {
        // Outlives the walk, so that a dictionary serves the later chunks, and goes when Read
        // returns, which leaves the textures to the materials that use them.
        CCollectedTextures textures;
        WalkChunks(stream, [&](const ChunkHeader& header) {
            switch (header.type) {
                case kChunkWorld: return Add(m_pWorlds, ReadWorldChunk, stream, fileName, "bsp");
                case kChunkClump: return Add(m_pModels, ReadClumpChunk, stream, fileName, "dff");
                case kChunkAnimation: return Add(m_pAnimations, ReadAnimationChunk, stream, fileName, "anm");
                case kChunkSpline: return Add(m_pSplines, ReadSplineChunk, stream, fileName, "spl");
                case kChunkUvAnimDictionary: return Add(m_pUvAnimations, ReadUvAnimDictChunk, stream, fileName, "uva");
                default: return textures.ReadDictionary(stream, header);
            }
        });
    }

private:
    // Asset is deduced from both the list and the reader, so a pair that doesn't fit won't
    // compile.
    template <class Asset>
    static bool Add(OrmoPtr<AssetSeq<Asset>>& assets, OrmoPtr<Asset> (*read)(CByteReader&, std::string_view),
                    CByteReader& stream, std::string_view fileName, const char* kind) {
        std::string name(fileName);
        // A list exists only once a read has succeeded, so its size is the next number: in
        // "deck.rws" the first model is "deck.rws" and the second "deck.rws;dff1". A chunk that
        // fails uses up no number.
        if (assets) name += Format(";%s%u", kind, assets->GetSize());
        OrmoPtr<Asset> asset = read(stream, name);
        if (!asset) return false;

        // Made after the read succeeded, so that a kind with no readable chunk stays null.
        if (!assets) assets = CreateObject<CInterfaceSeqImpl2<Asset>>();
        if (assets) assets->Append(std::move(asset));
        return true;
    }

    OrmoPtr<AssetSeq<IBsp>> m_pWorlds;
    OrmoPtr<AssetSeq<IDff>> m_pModels;
    OrmoPtr<AssetSeq<IHierarchicalAnimationData>> m_pAnimations;
    OrmoPtr<AssetSeq<ITextureCoordAnimationData>> m_pUvAnimations;
    OrmoPtr<AssetSeq<ISpline>> m_pSplines;
};

}  // namespace

OrmoPtr<IRwsFile> LoadRwsFile(CByteReader& stream, std::string_view name) {
    const auto package = OrmoFileCacheObj<CRwsFile>::Create(GetAssetName(name));
    if (!package) return nullptr;
    // The walk ends at a chunk that claims more than is left of its file or of its parent, and the package keeps what
    // was read before it; which chunk it was is said once.
    const CChunkDamageScope damage;
    package->Read(stream, name);
    if (!stream.IsOk()) platform::TellCutShort(name, TakeChunkDamage());
    return package;
}

OrmoPtr<IResource> CRwsHandler::Load(std::string_view name, IByteSeq*) {
    auto file = OpenFileAsRwStream(name);
    // Null means that the file didn't open or the package object wasn't created, not that chunks
    // failed.
    return file ? LoadRwsFile(*file, name) : nullptr;
}

}  // namespace ormo
