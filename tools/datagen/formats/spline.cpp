/*
 * Encodes a spline by two routes. EncodeSpl goes through a package and a kit curve, which is given
 * the points and whether they close; EncodeYsp fills a record that also takes the type and
 * duration. Both conversions check the number of points first.
 */
#include "tools/datagen/formats/spline.h"

#include "platform/kit/anim/spline.h"
#include "tools/datagen/formats/package.h"

namespace datagen {
namespace {

void RequireEnoughPoints(const Spline& spline) {
    // Three points are too few for a smooth spline but enough for the other types, closed or not.
    const size_t needed = spline.type == ormo::kSplineSmooth ? 4 : 2;
    Require(spline.points.size() >= needed, "a spline of this type needs %zu points", needed);
}

}  // namespace

std::shared_ptr<const kit::CSpline> ToKitSpline(const Spline& spline) {
    // The curve is not told the type, so another one would be lost without notice.
    Require(spline.type == ormo::kSplineSmooth, "only a \"ysp\" file can hold a spline that is not smooth");
    RequireEnoughPoints(spline);
    auto curve = kit::CSpline::Create(spline.points, spline.closed ? kit::SplineType::kClosed : kit::SplineType::kOpen);
    Require(curve != nullptr, "a spline's point is not finite");
    return curve;
}

ormo::YspContents ToYspContents(const Spline& spline) {
    RequireEnoughPoints(spline);
    ormo::YspContents contents;
    contents.header.flags = spline.closed ? ormo::kSplineClosed : 0u;
    contents.header.duration = spline.duration;
    contents.header.type = spline.type;
    for (const Vec3& point : spline.points) contents.points.push_back({.position = {point.x, point.y, point.z}});
    return contents;
}

Bytes EncodeSpl(const Spline& spline) {
    return CPackage().AddSpline(spline).GetBytes();
}

Bytes EncodeYsp(const Spline& spline) {
    return ormo::EncodeYsp(ToYspContents(spline));
}

}  // namespace datagen
