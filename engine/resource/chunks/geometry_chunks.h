/// The geometry chunk: the vertices, triangles and materials of one piece of a model.
#pragma once

#include <memory>

#include "engine/resource/chunks/chunk_stream.h"

namespace kit {
class CGeometry;
}

namespace ormo {

/// What is read is always plain geometry, also from a native chunk.
std::shared_ptr<kit::CGeometry> StreamReadGeometry(CByteReader& stream);
/// With its skin and, if it has one yet, its triangle tree.
void StreamWriteGeometry(CByteWriter& stream, const kit::CGeometry& geometry);

/// The prelight colours and texture coordinates that the geometry's format has: the same run of bytes in world sectors.
void ReadColorsAndTexCoords(CByteReader& stream, kit::CGeometry& geometry);
void WriteColorsAndTexCoords(CByteWriter& stream, const kit::CGeometry& geometry);

}  // namespace ormo
