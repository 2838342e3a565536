/// Curves through points. An "spl" file holds just a smooth curve; a "ysp" file also has a type and a duration.
/// For orientation keys, handles and named points, change what `ToYspContents` gives and call `ormo::EncodeYsp`.
#pragma once

#include <memory>
#include <vector>

#include "engine/formats/ysp_format.h"
#include "tools/datagen/formats/mesh.h"
#include "tools/datagen/output.h"

namespace datagen {

struct Spline {
    std::vector<Vec3> points;  ///< A smooth curve takes four.
    bool closed = false;
    ormo::SplineType type = ormo::kSplineSmooth;
    float duration = 10.0f;  ///< Seconds.
};

Bytes EncodeSpl(const Spline& spline);
Bytes EncodeYsp(const Spline& spline);

std::shared_ptr<const kit::CSpline> ToKitSpline(const Spline& spline);
ormo::YspContents ToYspContents(const Spline& spline);

}  // namespace datagen
