// Exact tests of the three query shapes against one triangle or one sphere. Touching counts as meeting.
//
// Each answers how far away the meeting is: for a line the fraction of its length, for a sphere the distance from its
// centre, for a box 0.
#pragma once

#include <array>
#include <optional>

#include "platform/kit/types.h"

namespace kit {

using Corners = std::array<Vec3, 3>;

/// From either side. A line through an edge meets both triangles that share it.
std::optional<float> Intersect(const Line& line, const Corners& triangle);
std::optional<float> Intersect(const Sphere& sphere, const Corners& triangle);
std::optional<float> Intersect(const Box& box, const Corners& triangle);

/// 0 for a line that starts inside.
std::optional<float> Intersect(const Line& line, const Sphere& target);
std::optional<float> Intersect(const Sphere& sphere, const Sphere& target);
std::optional<float> Intersect(const Box& box, const Sphere& target);

}  // namespace kit
