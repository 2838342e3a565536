/// The bytes of a binary spline file ("ysp"): settings, the names of the named points, and the control points.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/animation/ispline.h"

namespace ormo {

struct YspContents {
    SplineHeader header;  ///< Its two counts follow from the lists.
    std::vector<std::string> names;
    std::vector<SplinePointData> points;
};

/// Reads both versions; the first has no handles. Nothing when the file is shorter than its counts say, or names
/// another version.
std::optional<YspContents> DecodeYsp(std::span<const uint8_t> bytes);
std::vector<uint8_t> EncodeYsp(const YspContents& contents);

}  // namespace ormo
