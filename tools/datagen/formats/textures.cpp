/*
 * Turns named images into rasters and writes them as one dictionary chunk: a struct record with
 * the count, one native texture each, then an empty extension. WriteTextures converts its whole
 * list before it writes, so a missing image stops it with the stream untouched.
 */
#include "tools/datagen/formats/textures.h"

#include "engine/resource/chunks/native_texture.h"
#include "engine/resource/chunks/texture_chunks.h"
#include "platform/kit/raster.h"
#include "tools/datagen/output.h"

namespace datagen {

void WriteTextures(ormo::CByteWriter& stream, std::span<const Texture> textures) {
    std::vector<std::shared_ptr<kit::CTexture>> converted;
    for (const auto& [name, image, sampling] : textures) {
        Require(image != nullptr, "the texture '%s' has no image", name.c_str());
        // Only a filter that reads mipmaps asks for them; any other sampling passes no raster
        // flags.
        const uint32_t mipmaps = kit::UsesMipmaps(sampling.filter) ? kit::kRasterMipmap | kit::kRasterAutoMipmap : 0;
        converted.emplace_back(NamedTexture(name, sampling))->raster = kit::CRaster::FromImage(*image, mipmaps);
    }
    if (!converted.empty()) StreamWriteTexDictionary(stream, converted);
}

void StreamWriteTexDictionary(ormo::CByteWriter& stream, std::span<const std::shared_ptr<kit::CTexture>> textures) {
    const ormo::CChunkScope chunk(stream, ormo::kChunkTextureDictionary);
    {
        // The inner scope must end before the first texture, since the textures are siblings of
        // this record and not part of it.
        const ormo::CChunkScope record(stream, ormo::kChunkStruct);
        stream.WriteU16(textures.size());
        stream.WriteU16(ormo::kAnyTextureDevice);
    }
    for (const auto& texture : textures) ormo::StreamWriteNativeTexture(stream, *texture);
    ormo::StreamWriteEmptyExtension(stream);
}

}  // namespace datagen
