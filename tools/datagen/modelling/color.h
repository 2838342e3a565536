/// Writing colours down and mixing them, and noise that is the same on every run.
#pragma once

#include <cstdint>

#include "tools/datagen/formats/mesh.h"

namespace datagen {

inline constexpr Color kTransparent{0, 0, 0, 0};

/// From 0xRRGGBB.
constexpr Color Rgb(uint32_t rgb, uint8_t alpha = kit::kOpaque) {
    return Color::FromArgb(uint32_t{alpha} << 24 | rgb);
}

/// Red, green, blue and alpha from 0 to 1, and back; what lies outside is clamped.
kit::Vec4 ToUnit(Color color);
Color FromUnit(const kit::Vec4& color);

/// `weight` is clamped: 0 gives `from`, 1 gives `to`.
Color Mix(Color from, Color to, float weight);
/// Darker below 1 and lighter above; the alpha stays.
Color Shade(Color color, float factor);

/// From 0 to just under 1, unrelated for any two sets of arguments.
float Random(int x, int y = 0, uint32_t seed = 0);
/// Smooth, from 0 to 1, with about `cells` bumps across the unit square, whose opposite edges match.
/// Each octave after the first adds bumps of half the size and half the height.
float Noise(Vec2 uv, int cells, uint32_t seed = 0, int octaves = 1);

}  // namespace datagen
