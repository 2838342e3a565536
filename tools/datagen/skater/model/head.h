/// The head, and what grows or sits on it. All is modelled around the head's centre, facing +z.
#pragma once

#include <functional>

#include "tools/datagen/modelling/mesh_builder.h"
#include "tools/datagen/skater/model/cast.h"

namespace datagen::skater {

inline constexpr Vec3 kHeadCentre{0, 157.5f, 1};  ///< In the bind pose.
inline constexpr Vec3 kHeadRadii{14, 15.5f, 14.5f};

/// With short hair, to which every style adds.
CMeshBuilder MakeHead(const Character& character);
/// Empty for the crop.
CMeshBuilder MakeHair(Hair style);
/// Whether it leaves no room for headgear.
bool IsTall(Hair style);

/// How far down a shell reaches, in degrees from the crown.
struct Hemline {
    float front;
    float side;
    float back;
    float jag = 0;  ///< Every other column reaches this much further.
};

/// `height` above the scalp, `down` degrees from the crown and `around` degrees from the nose towards +x.
Vec3 GetScalpPoint(float down, float around, float height);
/// Covers the skull at `height` above it. Its texture is a view from above, with the hem a circle that touches the
/// edges and the face at the bottom.
CMeshBuilder MakeShell(const Hemline& hem, float height);

}  // namespace datagen::skater
