/// The spline chunk: a name, open or closed, and the points that the curve passes through.
#pragma once

#include <memory>
#include <string_view>

#include "engine/resource/chunks/chunk_stream.h"

namespace kit {
class CSpline;
}

namespace ormo {

std::shared_ptr<const kit::CSpline> StreamReadSpline(CByteReader& stream);
void StreamWriteSpline(CByteWriter& stream, const kit::CSpline& curve);

/// Writes an "spl" file, which is one spline chunk.
[[nodiscard]] bool WriteSplineFile(const kit::CSpline& curve, std::string_view name);

}  // namespace ormo
