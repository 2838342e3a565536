/*
 * Converts between the bytes of a ysp file and a CSpline. Load decodes the bytes it is given, or
 * the named file when there are none, and feeds the result to a cached spline; Save gathers
 * header, names and points from an ISpline and encodes them.
 */
#include "engine/formats/ysp_handler.h"

#include "engine/anim/spline/spline.h"
#include "engine/formats/ysp_format.h"
#include "engine/resource/chunks/chunk_stream.h"
#include "engine/resource/resource.h"

namespace ormo {
namespace {

std::optional<YspContents> ReadYspFile(std::string_view name) {
    auto file = OpenFileAsRwStream(name);
    return file ? DecodeYsp(file->ReadBytes(file->GetSize())) : std::nullopt;
}

}  // namespace

OrmoPtr<IResource> CYspHandler::Load(std::string_view name, IByteSeq* contents) {
    const auto file = contents ? DecodeYsp(contents->Items()) : ReadYspFile(name);
    if (!file) return nullptr;

    std::string names;
    // A zero byte ends each name: "a" and "bc" become a, 0, b, c, 0.
    for (const std::string& pointName : file->names) names += pointName + '\0';
    const auto spline = OrmoFileCacheObj<CSpline>::Create(name);
    return spline && spline->LoadFromData(name, file->header, file->points, names) ? spline : nullptr;
}

bool CYspHandler::Save(IResource* resource, std::string_view name) {
    const auto spline = QueryPtr<ISpline>(resource);
    if (!spline) return false;

    YspContents file{.header = spline->GetHeader()};
    for (int i = 0; i < spline->GetNamedPointCount(); ++i) file.names.emplace_back(spline->GetNamedPointName(i));
    // The points are copied out between BeginEdit and EndEdit, before anything is encoded.
    const auto points = spline->BeginEdit(kSplineEditRead);
    for (const auto& point : *points) file.points.push_back(point->GetData());
    spline->EndEdit();
    return SaveStreamAsFile(EncodeYsp(file), name);
}

}  // namespace ormo
