/// Lines through a level, and the meshes that a cross-section makes when it is pulled along one.
///
/// Seen from above with x to the right, z runs down the page. Whoever travels towards +x has +z on the right hand.
#pragma once

#include <vector>

#include "tools/datagen/modelling/mesh_builder.h"

namespace datagen::levels {

inline constexpr Vec3 kUp{0, 1, 0};

struct Path {
    std::vector<Vec3> points;
    bool closed = false;  ///< The last point joins the first, which is not repeated.

    size_t CountSpans() const { return points.size() - (closed ? 0 : 1); }
    const Vec3& GetPoint(size_t index) const { return points[index % points.size()]; }
    float GetLength() const;
    /// The point this far from the start.
    Vec3 GetPointAt(float distance) const;
};

/// Along x, centred on the origin.
Path Straight(float length);
/// Closed and centred on the origin, with the outside on the right hand. `size` is in x and z.
Path Rectangle(Vec2 size);
Path Circle(float radius, int sides = 32);
/// With an arc in place of each corner. The spans must be long enough for their arcs.
Path Rounded(const Path& path, float radius);
/// A smooth curve through at least four points.
Path Smoothed(const Path& path, int spans = 32);
/// With points at even distances, about `spacing` apart.
Path Resampled(const Path& path, float spacing);
/// Moved to the right by `offset.x` and up by `offset.y`.
Path Shifted(const Path& path, Vec2 offset);

/// A cross-section, as points of (to the right, up). Faces turn to the left of the way from each point to the next,
/// so a profile that runs to the right faces up.
using Profile = std::vector<Vec2>;

/// Corners are mitred. Texture coordinates are in centimetres: u along the path, v along the profile.
CMeshBuilder Sweep(const Profile& profile, const Path& path);
/// The profile as a closed shape on both ends of an open path; nothing for a closed one.
CMeshBuilder SweepEnds(const Profile& profile, const Path& path);

}  // namespace datagen::levels
