/// Chunks as resources. Each function reads the chunk whose header has just been read, and answers null when it fails.
#pragma once

#include <string_view>

#include "engine/core/io/byte_reader.h"
#include "engine/core/object/iresource.h"

namespace ormo {

class IBsp;
class IDff;
class IHierarchicalAnimationData;
class ISpline;
class ITextureCoordAnimationData;

/// The name under which a world, a model or a package is cached: `name` without an ending such as ".rp2".
std::string_view GetAssetName(std::string_view name);

// These enter the resource cache.
OrmoPtr<IBsp> ReadWorldChunk(CByteReader& stream, std::string_view name);
OrmoPtr<IDff> ReadClumpChunk(CByteReader& stream, std::string_view name);
OrmoPtr<IHierarchicalAnimationData> ReadAnimationChunk(CByteReader& stream, std::string_view name);

// These don't.
OrmoPtr<ISpline> ReadSplineChunk(CByteReader& stream, std::string_view name);
/// The dictionary also becomes the current one, in which the materials read after it find their animations.
OrmoPtr<ITextureCoordAnimationData> ReadUvAnimDictChunk(CByteReader& stream, std::string_view name);

}  // namespace ormo
