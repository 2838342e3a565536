/// The model that surrounds the camera: a gradient, the sun, clouds and a far skyline, all in vertex colours.
#pragma once

#include "tools/datagen/modelling/mesh_builder.h"

namespace datagen::levels {

enum class Skyline { kNone, kHills, kCity };

struct Sky {
    Color zenith = Rgb(0x2C7CE0);
    Color horizon = Rgb(0xCCE8F8);  ///< Also the fog's colour.
    Color sun = Rgb(0xFFFAE0);
    Color clouds = kit::kWhite;
    int cloudCount = 16;
    Skyline farSkyline = Skyline::kCity;
    Color farColor = Rgb(0x9CC0E4);
    Skyline nearSkyline = Skyline::kHills;
    Color nearColor = Rgb(0x86C0A4);
};

/// It lies within the sky component's own clip distances, and its faces are in the order in which they must be drawn.
/// The dome reaches down to the elevation `lowest`, in degrees: -90 is straight down.
CMeshBuilder MakeSky(const Sky& sky, const Vec3& towardsSun, float lowest = -90);

}  // namespace datagen::levels
