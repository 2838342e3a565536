/// The clump chunk: a model's tree of frames with the atomics, lights and cameras that hang on it.
#pragma once

#include <memory>
#include <vector>

#include "engine/resource/chunks/chunk_stream.h"

namespace kit {
class CAtomic;
class CCamera;
class CClump;
class CFrame;
class CGeometry;
class CLight;
}  // namespace kit

namespace ormo {

using FrameList = std::vector<std::shared_ptr<kit::CFrame>>;
using GeometryList = std::vector<std::shared_ptr<kit::CGeometry>>;

/// As a frame's parent index.
constexpr int32_t kNoParentFrame = -1;

std::shared_ptr<kit::CClump> StreamReadClump(CByteReader& stream);

// The lists are empty when the stream fails.
FrameList StreamReadFrameList(CByteReader& stream);
GeometryList StreamReadGeometryList(CByteReader& stream);
/// Without `geometries` the atomic brings its own.
std::shared_ptr<kit::CAtomic> StreamReadAtomic(CByteReader& stream, const FrameList& frames,
                                               const GeometryList& geometries);
std::shared_ptr<kit::CLight> StreamReadLight(CByteReader& stream);
std::shared_ptr<kit::CCamera> StreamReadCamera(CByteReader& stream);

/// The extension chunk of an atomic: its surface, levels of detail and particle emitters.
void WriteAtomicExtension(CByteWriter& stream, const kit::CAtomic& atomic);

}  // namespace ormo
