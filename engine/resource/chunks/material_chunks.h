/// Materials and lists of them, with their effects, light-map settings and texture-coordinate animations.
#pragma once

#include <memory>

#include "engine/resource/chunks/chunk_stream.h"
#include "platform/kit/geometry.h"

namespace ormo {

/// A texture that can't be found leaves the material untextured; an animation that the current dictionary lacks
/// stands still.
std::shared_ptr<kit::CMaterial> StreamReadMaterial(CByteReader& stream);
void StreamWriteMaterial(CByteWriter& stream, const kit::CMaterial& material);

/// A material that fills several slots is stored once. Empty when the stream fails.
kit::MaterialList StreamReadMaterialList(CByteReader& stream);
void StreamWriteMaterialList(CByteWriter& stream, const kit::MaterialList& materials);

}  // namespace ormo
