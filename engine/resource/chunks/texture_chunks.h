/// Textures in files: by name inside a material, and with their pixels in the two kinds of dictionary.
#pragma once

#include <memory>

#include "engine/resource/chunks/chunk_stream.h"

namespace kit {
class CImage;
class CTexture;
class CTextureDictionary;
}  // namespace kit

namespace ormo {

/// The dictionary's device number for textures that suit every device.
constexpr uint16_t kAnyTextureDevice = 0;

/// The texture that the chunk names: the current dictionary's, else one loaded from the image search path, which then
/// takes the chunk's sampling. When there is none the result is null, but the stream has not failed.
std::shared_ptr<kit::CTexture> StreamReadTexture(CByteReader& stream);
/// Writes the names and the sampling, not the pixels.
void StreamWriteTexture(CByteWriter& stream, const kit::CTexture& texture);

/// A texture that may be absent, inside a plug-in's data: a flag and, when it is set, a texture chunk.
std::shared_ptr<kit::CTexture> ReadTextureField(CByteReader& stream);
void WriteTextureField(CByteWriter& stream, const kit::CTexture* texture);

/// Textures in the device's own formats. One that can't be read fails them all.
std::shared_ptr<kit::CTextureDictionary> StreamReadTexDictionary(CByteReader& stream);

std::shared_ptr<kit::CImage> StreamReadImage(CByteReader& stream);
/// Textures stored as one image for each level. In the first of its two layouts one that can't be read is left out.
std::shared_ptr<kit::CTextureDictionary> StreamReadPITexDictionary(CByteReader& stream);

}  // namespace ormo
