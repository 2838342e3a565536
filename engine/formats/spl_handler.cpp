/*
 * Reads the spline chunk of a file into an ISpline, and writes a file from the kit spline that
 * such an object holds.
 */
#include "engine/formats/spl_handler.h"

#include "engine/formats/asset_readers.h"
#include "engine/render/animation/ispline.h"
#include "engine/resource/chunks/spline_chunks.h"

namespace ormo {

OrmoPtr<IResource> CSplHandler::Load(std::string_view name, IByteSeq*) {
    auto file = OpenFileAsRwStream(name);
    if (!file) return nullptr;
    return StreamReadChunk(*file, kChunkSpline, [&](CByteReader& body) { return ReadSplineChunk(body, name); });
}

bool CSplHandler::Save(IResource* resource, std::string_view name) {
    const auto spline = QueryPtr<ISpline>(resource);
    // The kit spline is dereferenced for the writer, so without one the save is false and writes
    // nothing.
    return spline && spline->GetKitSpline() && WriteSplineFile(*spline->GetKitSpline(), name);
}

}  // namespace ormo
