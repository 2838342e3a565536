/// The native-texture chunk: one texture with all its faces and levels, in a format that devices take as it is.
#pragma once

#include <memory>

#include "engine/resource/chunks/chunk_stream.h"
#include "platform/kit/texture.h"

namespace ormo {

/// The filter-and-addressing word of a file. A number that names no mode becomes `kNone`.
kit::Sampling ToSampling(uint32_t word);

std::shared_ptr<kit::CTexture> StreamReadNativeTexture(CByteReader& stream);
/// The texture must have a raster.
void StreamWriteNativeTexture(CByteWriter& stream, const kit::CTexture& texture);

}  // namespace ormo
