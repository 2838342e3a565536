/// The colours and shapes that the small, bright models of level objects are made of. They need no lights.
#pragma once

#include <vector>

#include "tools/datagen/modelling/mesh_builder.h"
#include "tools/datagen/output.h"

namespace datagen::levels {

inline constexpr Vec3 kAcross{1, 0, 0};
inline constexpr Vec3 kAhead{0, 0, 1};
inline constexpr Color kGold = Rgb(0xFFC828);
inline constexpr Color kRed = Rgb(0xF0483C);
inline constexpr Color kOrange = Rgb(0xFF8C24);
inline constexpr Color kGreen = Rgb(0x58DC50);
inline constexpr Color kCyan = Rgb(0x30D8F0);
inline constexpr Color kViolet = Rgb(0xA45CF8);
inline constexpr Color kPink = Rgb(0xFF68B8);
inline constexpr Color kSlate = Rgb(0x343C54);

/// Bright from every side, since most of these models turn.
CMeshBuilder Shaded(CMeshBuilder mesh, Color color);
/// Of one flat colour, which may be translucent.
CMeshBuilder Glowing(CMeshBuilder mesh, Color color);

/// An upright shape with some thickness, centred in z.
CMeshBuilder MakeCutout(const std::vector<Vec2>& outline, float depth = 12);
CMeshBuilder MakeStar(float radius, float depth);
/// Round the y axis.
CMeshBuilder MakeRing(float radius, float thickness, int sides = 16);

/// A model of that one mesh, which nothing collides with.
Bytes EncodeMesh(const Mesh& mesh);

}  // namespace datagen::levels
