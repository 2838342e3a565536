/// The chunks that the engine only ever reads. Their parts are written by the engine's own writers.
#pragma once

#include "engine/core/io/byte_writer.h"

namespace kit {
class CClump;
class CUvAnimDictionary;
class CWorld;
}  // namespace kit

namespace datagen {

/// Every atomic, light and camera must hang on a frame of the clump's tree.
void StreamWriteClump(ormo::CByteWriter& stream, const kit::CClump& clump);
/// Every sector's geometry must have the world's format.
void StreamWriteWorld(ormo::CByteWriter& stream, const kit::CWorld& world);
void StreamWriteUVAnimDictionary(ormo::CByteWriter& stream, const kit::CUvAnimDictionary& dictionary);

}  // namespace datagen
