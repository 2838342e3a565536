/*
 * Turns single chunks into engine resources. The readers share one pattern: parse the chunk into a
 * kit object, create the engine object only if that worked, then hand the kit data over in an init
 * call; a failure at any step gives null. Worlds and clumps shorten the name first, while the
 * others take it as given.
 */
#include "engine/formats/asset_readers.h"

#include "engine/anim/skeletal/hierarchical_animation_data.h"
#include "engine/anim/spline/spline.h"
#include "engine/anim/texture_coord_animation.h"
#include "engine/core/io/text.h"
#include "engine/render/model/blend_dff.h"
#include "engine/render/world/bsp.h"
#include "engine/resource/chunks/animation_chunks.h"
#include "engine/resource/chunks/clump_chunks.h"
#include "engine/resource/chunks/spline_chunks.h"
#include "engine/resource/chunks/world_chunks.h"
#include "engine/resource/resource.h"
#include "platform/kit/anim/uv_animation.h"

namespace ormo {

// "deck.rp2" gives "deck", in any letter case, and "deck.rws" stays whole. A bare ".rp2" has four
// characters, which is not more than kDropped, so it stays too and no name is cut down to nothing.
// The result points into the caller's text.
std::string_view GetAssetName(std::string_view name) {
    constexpr std::string_view kEnding = "rp2";
    constexpr size_t kDropped = kEnding.size() + 1;  // With the character before it, whatever that is.
    if (name.size() > kDropped && EqualsNoCase(name.substr(name.size() - kEnding.size()), kEnding)) {
        name.remove_suffix(kDropped);
    }
    return name;
}

OrmoPtr<IBsp> ReadWorldChunk(CByteReader& stream, std::string_view name) {
    name = GetAssetName(name);
    auto world = StreamReadWorld(stream);
    const auto bsp = world ? OrmoFileCacheObj<CBsp>::Create(name) : nullptr;
    return bsp && bsp->Init(std::move(world), name) ? bsp : nullptr;
}

OrmoPtr<IDff> ReadClumpChunk(CByteReader& stream, std::string_view name) {
    name = GetAssetName(name);
    auto clump = StreamReadClump(stream);
    const auto model = clump ? OrmoFileCacheObj<CBlendDff>::Create(name) : nullptr;
    return model && model->InitWithClump(std::move(clump), name, false) ? model : nullptr;
}

OrmoPtr<IHierarchicalAnimationData> ReadAnimationChunk(CByteReader& stream, std::string_view name) {
    auto animation = StreamReadAnimation(stream);
    const auto data = animation ? OrmoFileCacheObj<CHierarchicalAnimationData>::Create(name) : nullptr;
    return data && data->Init(name, std::move(animation)) ? data : nullptr;
}

OrmoPtr<ISpline> ReadSplineChunk(CByteReader& stream, std::string_view name) {
    auto curve = StreamReadSpline(stream);
    const auto spline = curve ? CreateObject<CSpline>() : nullptr;
    return spline && spline->InitFromKitSpline(name, std::move(curve)) ? spline : nullptr;
}

OrmoPtr<ITextureCoordAnimationData> ReadUvAnimDictChunk(CByteReader& stream, std::string_view name) {
    const auto dictionary = StreamReadUVAnimDictionary(stream);
    const auto data = dictionary ? CreateObject<CTextureCoordAnimationData>() : nullptr;
    if (!data || !data->Init(name, dictionary)) return nullptr;
    // Comes last, so that a dictionary that fails leaves the former one current. Init gets the
    // pointer without a move, so it is still set here.
    kit::CUvAnimDictionary::SetCurrent(dictionary);
    return data;
}

}  // namespace ormo
