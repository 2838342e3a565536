/// The two extensions of skeletal models: the hierarchy on frames and the skin on geometries.
/// The writers write a whole sub-chunk, and nothing for an object without that data.
#pragma once

#include <memory>

#include "engine/resource/chunks/chunk_stream.h"

namespace kit {
class CFrame;
class CSkin;
}  // namespace kit

namespace ormo {

/// Gives the frame its node id and, at the root of a skeleton, the hierarchy, whose nodes are bound to frames later.
bool ReadHierarchy(CByteReader& stream, kit::CFrame& frame);
void WriteHierarchy(CByteWriter& stream, const kit::CFrame& frame);

std::shared_ptr<kit::CSkin> ReadSkin(CByteReader& stream, size_t vertexCount);
/// The layout that older files put on the atomic.
std::shared_ptr<kit::CSkin> ReadAtomicSkin(CByteReader& stream, size_t vertexCount);
/// Native geometry only says that it has a skin: there are no weights or matrices to keep.
bool SkipNativeSkin(CByteReader& stream);
void WriteSkin(CByteWriter& stream, const kit::CSkin* skin);

}  // namespace ormo
