/// The triangle trees that geometries and world sectors may carry to speed up collision queries.
#pragma once

#include <memory>

#include "engine/resource/chunks/chunk_stream.h"
#include "platform/kit/types.h"

namespace kit {
class CTriangleTree;
}

namespace ormo {

std::shared_ptr<const kit::CTriangleTree> StreamReadCollTree(CByteReader& stream);
void StreamWriteCollTree(CByteWriter& stream, const kit::CTriangleTree& tree);

/// The collision sub-chunk, in either layout. The older one has no box of its own and takes `ownerBounds`; when one of
/// its leaves is too large the result is null, but the stream has not failed.
std::shared_ptr<const kit::CTriangleTree> ReadCollisionData(CByteReader& stream, uint32_t size,
                                                            const kit::Box& ownerBounds);
/// Nothing for null.
void WriteCollisionData(CByteWriter& stream, const kit::CTriangleTree* tree);

}  // namespace ormo
