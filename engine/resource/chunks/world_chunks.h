/// The world chunk: a level's static geometry, split by planes into a tree of sectors.
#pragma once

#include <memory>

#include "engine/resource/chunks/chunk_stream.h"

namespace kit {
class CWorld;
}

namespace ormo {

/// In a world's format word: the two sides of a plane may overlap, and the plane says by how much.
constexpr uint32_t kWorldSectorsOverlap = 0x40000000;
/// The most planes between the root and a sector.
constexpr int kMaxSectorDepth = 64;
/// The most triangles in a sector.
constexpr uint32_t kMaxSectorTriangles = 0xFFFF;
/// A sector stores each component of a normal as a signed byte, in this many parts.
constexpr float kPackedNormalScale = 128.0f;

std::shared_ptr<kit::CWorld> StreamReadWorld(CByteReader& stream);

}  // namespace ormo
