/*
 * Mixes colours as floats from 0 to 1 and rounds them back to bytes, and makes repeatable noise by
 * hashing grid coordinates with a seed. Nothing is stored between calls, so equal arguments give
 * equal results.
 */
#include "tools/datagen/modelling/color.h"

#include <glm/common.hpp>

namespace datagen {
namespace {

constexpr float kChannelMax = 255.0f;

/// Every bit of the result depends on every bit of `value`.
uint32_t Scramble(uint32_t value) {
    value = (value ^ value >> 16) * 0x7FEB352D;
    value = (value ^ value >> 15) * 0x846CA68B;
    return value ^ value >> 16;
}

float NoiseOctave(Vec2 uv, int cells, uint32_t seed) {
    const Vec2 place = glm::fract(uv) * static_cast<float>(cells);
    const Vec2 weight = glm::smoothstep(0.0f, 1.0f, glm::fract(place));
    const auto corner = [&](int right, int down) {
        // The remainder wraps the last cell to the first, which makes opposite edges match: with 4
        // cells, u = 0.9 lies between corners 3 and 0.
        return Random((static_cast<int>(place.x) + right) % cells, (static_cast<int>(place.y) + down) % cells, seed);
    };
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), weight.x), glm::mix(corner(0, 1), corner(1, 1), weight.x),
                    weight.y);
}

}  // namespace

kit::Vec4 ToUnit(Color color) {
    return kit::Vec4(color.r, color.g, color.b, color.a) / kChannelMax;
}

Color FromUnit(const kit::Vec4& color) {
    // The conversion truncates, so adding 0.5 rounds to the nearest byte.
    const glm::vec<4, uint8_t> bytes(glm::clamp(color, 0.0f, 1.0f) * kChannelMax + 0.5f);
    return {bytes.r, bytes.g, bytes.b, bytes.a};
}

Color Mix(Color from, Color to, float weight) {
    return FromUnit(glm::mix(ToUnit(from), ToUnit(to), glm::clamp(weight, 0.0f, 1.0f)));
}

Color Shade(Color color, float factor) {
    return FromUnit(ToUnit(color) * kit::Vec4(Vec3(factor), 1.0f));
}

float Random(int x, int y, uint32_t seed) {
    constexpr int kMantissaBits = 24;
    // Inverting the seed matters because Scramble(0) is 0.
    const uint32_t hash = Scramble(Scramble(Scramble(~seed) + y) + x);
    // A float holds 24 bits exactly, so the result can't round up to 1.
    return static_cast<float>(hash >> (32 - kMantissaBits)) / (1 << kMantissaBits);
}

float Noise(Vec2 uv, int cells, uint32_t seed, int octaves) {
    float sum = 0;
    float totalHeight = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        const float height = 1.0f / static_cast<float>(1 << octave);
        sum += height * NoiseOctave(uv, cells << octave, Scramble(seed) + octave);
        totalHeight += height;
    }
    // Needs at least one octave, or this divides by zero.
    return sum / totalHeight;
}

}  // namespace datagen
