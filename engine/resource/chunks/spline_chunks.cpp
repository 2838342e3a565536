/*
 * Converts a curve to and from a name, a point count, a type and the points; the reader starts
 * behind the chunk header, while the writer adds the header itself.
 */
#include "engine/resource/chunks/spline_chunks.h"

#include "engine/resource/chunks/chunk_fields.h"
#include "platform/kit/anim/spline.h"

namespace ormo {

std::shared_ptr<const kit::CSpline> StreamReadSpline(CByteReader& stream) {
    const std::string_view name = stream.ReadText(kNameFieldSize);
    const uint32_t pointCount = stream.ReadU32();
    const auto type = static_cast<kit::SplineType>(stream.ReadI32());
    // The cast accepts any number, so the type is checked before it reaches the curve.
    if (type != kit::SplineType::kOpen && type != kit::SplineType::kClosed) {
        return StreamFail(stream, kErrorSplineType, kPluginSpline);
    }
    // Checked before the allocation below, whose size comes straight from the file.
    if (!stream.CanHold(pointCount, sizeof(kit::Vec3))) return StreamFail(stream);

    std::vector<kit::Vec3> points(pointCount);
    ReadFields<float>(stream, std::span(points));
    auto curve = kit::CSpline::Create(std::move(points), type, name);
    if (!curve) return StreamFail(stream);
    return curve;
}

void StreamWriteSpline(CByteWriter& stream, const kit::CSpline& curve) {
    const CChunkScope chunk(stream, kChunkSpline);
    stream.WriteText(curve.GetName(), kNameFieldSize);
    stream.WriteU32(curve.GetPoints().size());
    stream.WriteI32(static_cast<int32_t>(curve.GetType()));
    WriteFields<float>(stream, curve.GetPoints());
}

bool WriteSplineFile(const kit::CSpline& curve, std::string_view name) {
    // The chunk is built in memory first and then saved in one call, whose result is returned.
    CByteWriter stream;
    StreamWriteSpline(stream, curve);
    return SaveStreamAsFile(stream.GetBytes(), name);
}

}  // namespace ormo
