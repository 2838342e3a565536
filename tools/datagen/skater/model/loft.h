/// Rounded shapes stretched over a stack of rings, and their binding to the skeleton.
#pragma once

#include <vector>

#include "tools/datagen/modelling/mesh_builder.h"
#include "tools/datagen/skater/rig.h"

namespace datagen::skater {

inline constexpr Vec3 kAxisX{1, 0, 0};
inline constexpr Vec3 kAxisY{0, 1, 0};
inline constexpr Vec3 kAxisZ{0, 0, 1};

/// Level, at height `y`. Radii of 0 close the shape.
struct Ring {
    float y;
    Vec2 radii;  ///< Along x and z, like the centre.
    Vec2 centre{0.0f};
};

/// A ring's outline: 2 is an ellipse, and more is closer to a box.
inline constexpr float kElliptic = 2.0f;

/// Rings are listed from the top down. The texture spans their height, with the front (+z) a quarter of the way across
/// it and the back at three quarters.
CMeshBuilder MakeLoft(const std::vector<Ring>& rings, int sides, float squareness = kElliptic);
/// A grid that is closed around its columns and shaded smoothly. Seen from outside, columns go right and rows down.
CMeshBuilder MakeSleeve(int columns, int rows, const std::function<Vec3(int column, int row)>& getPosition);
CMeshBuilder MakeBlob(const Vec3& centre, const Vec3& radii, int sides = 8);

struct PathPoint {
    Vec3 position;
    float radius;
};

/// A round tube along a path that is nowhere parallel to `across`: a horn, a ponytail, a thumb.
CMeshBuilder MakeStrand(const std::vector<PathPoint>& path, const Vec3& across, int sides = 6);

struct BoneStop {
    float place;
    rig::Bone bone;
};

/// Vertices follow each stop's bone at its place along `axis`, and a mix between stops, which are listed ascending.
CMeshBuilder BindAlong(CMeshBuilder mesh, const Vec3& axis, const std::vector<BoneStop>& stops);
/// A piece of the body's left side, as that of the right.
CMeshBuilder Mirror(CMeshBuilder mesh);
CMeshBuilder MakePair(const CMeshBuilder& left);

Material Textured(std::string_view name);
Material Painted(uint32_t rgb);

}  // namespace datagen::skater
