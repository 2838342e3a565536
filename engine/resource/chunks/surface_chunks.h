/// The extensions that atomics, world sectors, worlds and materials have in common: render rights, light maps and the
/// switch for material effects. Each writer writes whole sub-chunks, and nothing for an object without that data.
#pragma once

#include <span>

#include "engine/resource/chunks/chunk_stream.h"
#include "platform/kit/material.h"

namespace ormo {

StreamPlugin RightsPlugin(CByteReader& stream, kit::RenderRights& rights);
void WriteRights(CByteWriter& stream, const kit::RenderRights& rights);

/// The light-map settings of a material or a world: as many words as `words` has.
void ReadLightMapWords(CByteReader& stream, std::span<uint32_t> words);
void WriteLightMapWords(CByteWriter& stream, std::span<const uint32_t> words);

/// A light map whose texture can't be found gets a checkerboard, so that the gap shows.
StreamPlugin LightMapPlugin(CByteReader& stream, kit::Surface& surface);
StreamPlugin EffectsSwitchPlugin(CByteReader& stream, kit::Surface& surface);
/// Rights, light map and effects switch.
void WriteSurface(CByteWriter& stream, const kit::Surface& surface);

}  // namespace ormo
