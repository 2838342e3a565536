/*
 * Reads and writes the optional extras of a surface: render rights, a light map and the switch for
 * material effects. The plugin functions return a chunk type with a callback that reads the
 * sub-chunk when it is met, and `WriteSurface` writes the same three. Extras that are not in use
 * are left out of the file. A light-map texture that can't be found is replaced by a checkerboard
 * of the same name.
 */
#include "engine/resource/chunks/surface_chunks.h"

#include "engine/resource/chunks/chunk_fields.h"
#include "platform/kit/image.h"
#include "platform/kit/raster.h"
#include "platform/kit/texture.h"

namespace ormo {
namespace {

constexpr uint32_t kDefaultLightMapSize = 128;  // pixels
constexpr uint32_t kMaxLightMapSize = 2048;     // pixels; no bytes in the file stand behind a checkerboard

/// The data of a light-map sub-chunk is wrapped in a second chunk of the same type.
uint32_t FindLightMapData(CByteReader& stream) {
    return StreamFindChunk(stream, kPluginLightMap).value_or(ChunkHeader{}).size;
}

std::shared_ptr<kit::CTexture> MakeCheckerboard(std::string_view name, int size) {
    const auto image = kit::CImage::Create(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) image->SetPixel(x, y, (x + y) % 2 == 0 ? kit::kWhite : kit::kBlack);
    }
    auto texture = std::make_shared<kit::CTexture>(kit::CRaster::FromImage(*image), name);
    if (const auto dictionary = kit::GetCurrentTextureDictionary()) dictionary->Watch(texture);
    return texture;
}

bool ReadLightMap(CByteReader& stream, kit::LightMap& lightMap) {
    CRecord record(stream, FindLightMapData(stream));
    lightMap.flags = record.ReadU32();
    lightMap.value = record.ReadU32();
    const uint32_t size = record.ReadU32();
    const std::string_view name = record.ReadText(kNameFieldSize);
    // Without a name there is no texture to look for; the flags and the value are kept all the
    // same.
    if (name.empty()) return true;

    lightMap.texture = kit::ReadTexture(name);
    if (lightMap.texture) return true;
    // The size matters only for a substitute, so a large number does no harm when the texture was
    // found. A size of 0 gives 128 by 128 pixels.
    if (size > kMaxLightMapSize) return StreamFail(stream);
    lightMap.texture = MakeCheckerboard(name, static_cast<int>(size != 0 ? size : kDefaultLightMapSize));
    return true;
}

void WriteLightMap(CByteWriter& stream, const kit::LightMap& lightMap) {
    // The flags decide alone: with 0 nothing is written, even if a texture is set.
    if (lightMap.flags == 0) return;
    const CChunkScope part(stream, kPluginLightMap);
    // Declared after `part` and so destroyed before it, which closes the inner chunk first.
    const CChunkScope data(stream, kPluginLightMap);
    const kit::CTexture* texture = lightMap.texture.get();
    stream.WriteU32(lightMap.flags);
    stream.WriteU32(lightMap.value);
    stream.WriteU32(texture && texture->raster ? texture->raster->GetWidth() : 0);
    stream.WriteText(texture ? texture->GetName() : "", kNameFieldSize);
}

}  // namespace

StreamPlugin RightsPlugin(CByteReader& stream, kit::RenderRights& rights) {
    // The callback refers to the caller's `stream` and `rights`, so both must outlive the returned
    // plugin.
    return {kPluginRights, [&](uint32_t size) {
                CRecord record(stream, size);
                rights = {record.ReadU32(), record.ReadU32()};
            }};
}

void WriteRights(CByteWriter& stream, const kit::RenderRights& rights) {
    if (rights.pluginId == 0) return;
    const CChunkScope part(stream, kPluginRights);
    stream.WriteU32(rights.pluginId);
    stream.WriteU32(rights.data);
}

// For callers that want the plain words; the length of `words` says how many are read.
void ReadLightMapWords(CByteReader& stream, std::span<uint32_t> words) {
    CRecord(stream, FindLightMapData(stream)).ReadArray(words);
}

void WriteLightMapWords(CByteWriter& stream, std::span<const uint32_t> words) {
    const CChunkScope part(stream, kPluginLightMap);
    const CChunkScope data(stream, kPluginLightMap);
    WriteFields<uint32_t>(stream, words);
}

StreamPlugin LightMapPlugin(CByteReader& stream, kit::Surface& surface) {
    // The size of the outer chunk isn't needed, as the inner chunk has a header of its own.
    return {kPluginLightMap, [&](uint32_t) { ReadLightMap(stream, surface.lightMap); }};
}

StreamPlugin EffectsSwitchPlugin(CByteReader& stream, kit::Surface& surface) {
    return {kPluginMaterialEffects,
            [&](uint32_t size) { surface.effectsEnabled = CRecord(stream, size).ReadU32() != 0; }};
}

void WriteSurface(CByteWriter& stream, const kit::Surface& surface) {
    WriteRights(stream, surface.rights);
    WriteLightMap(stream, surface.lightMap);
    // Only an enabled switch is written, so a missing sub-chunk stands for off.
    if (!surface.effectsEnabled) return;
    const CChunkScope part(stream, kPluginMaterialEffects);
    stream.WriteU32(1);
}

}  // namespace ormo
