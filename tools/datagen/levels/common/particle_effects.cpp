/*
 * Turns a table of settings into one model file for each effect under "worlds/common/".
 * WriteParticleEffects walks the table, MakeEffect fills an emitter from a row, and DrawSprite
 * paints the white sprite that the emitter's colours tint. The emitter refers to its sprite by
 * name, so the texture travels in the same model. A new effect needs a new row, whose name becomes
 * the file name and so has to be unique.
 */
#include "tools/datagen/levels/common/particle_effects.h"

#include <glm/glm.hpp>

#include "tools/datagen/formats/model.h"
#include "tools/datagen/modelling/canvas.h"

namespace datagen::levels {
namespace {

// The values index the texture names in DrawSprite, so both lists keep the same order.
enum class Sprite { kPuff, kSpark, kTwinkle };

/// Lengths are centimetres and times seconds. Particles leave upward, and fade out as they change colour and size.
struct Effect {
    std::string_view name;
    Sprite sprite;
    int count;  ///< In each emission.
    // Must not be zero, since MakeEffect divides by it. The gap of 1 in "landing_dust" and "burst"
    // outlasts their longest lives, 0.5625 and 0.75, so one emission is gone before the next.
    float gap;  ///< Between emissions.
    float life;
    float speed;
    // It is weighed against an upward direction of length 1: 4 in y can turn a particle downward,
    // while 6 in x and z beside 0.3 in y spreads dust almost flat.
    Vec3 scatter;  ///< Added to the upward direction, either way.
    // A negative pull lifts, as in "flame".
    float fall;    ///< The pull downward.
    Vec3 box;      ///< Half the size of where they start.
    Vec2 sizes;    ///< At birth and at death.
    Color from;
    // Its alpha has no effect, since MakeEffect ends at alpha 0.
    Color to;
};

// clang-format off
constexpr Effect kEffects[] = {
    {"grinding_sparks",        Sprite::kSpark,    3, 0.016f, 0.35f, 300, {1.2f, 0.6f, 1.2f}, 1100, {4, 0, 4},    {9, 3},    Rgb(0xFFF4A0),      Rgb(0xFF5810)},
    {"balance_booster_sparks", Sprite::kTwinkle,  2, 0.03f,  0.5f,  170, {1.2f, 0.5f, 1.2f},  200, {14, 0, 14},  {16, 5},   Rgb(0xC8FAFF),      Rgb(0x20A0FF)},
    {"molasses_time",          Sprite::kSpark,    1, 0.04f,  1.1f,   35, {0.6f, 0.3f, 0.6f},   30, {45, 70, 45}, {8, 20},   Rgb(0xFFC050, 220), Rgb(0xC06818)},
    {"landing_dust",           Sprite::kPuff,    12, 1,      0.45f, 150, {6, 0.3f, 6},          0, {14, 0, 14},  {20, 60},  Rgb(0xFFF8EC, 150), Rgb(0xE8E0D4)},
    {"burst",                  Sprite::kTwinkle, 28, 1,      0.6f,  340, {4, 4, 4},           400, {8, 8, 8},    {34, 8},   Rgb(0xFFFCD8),      Rgb(0xFFA820)},
    {"generic_pickup_hint",    Sprite::kTwinkle,  1, 0.12f,  0.9f,   55, {0.3f, 0, 0.3f},       0, {38, 32, 38}, {22, 6},   Rgb(0xFFF8C0),      Rgb(0xFFC030)},
    {"infospot_particles",     Sprite::kTwinkle,  1, 0.14f,  1.6f,  100, {0.1f, 0, 0.1f},       0, {50, 0, 50},  {20, 6},   Rgb(0xD8F0FF),      Rgb(0x3898FF)},
    {"sparkles",               Sprite::kTwinkle,  1, 0.05f,  1.8f,  140, {0.15f, 0, 0.15f},     0, {130, 0, 130}, {26, 8},  Rgb(0xB0F0FF),      Rgb(0xB060FF)},
    {"fountain",               Sprite::kSpark,    2, 0.02f,  1.25f, 480, {0.24f, 0, 0.24f},   900, {4, 0, 4},    {16, 28},  Rgb(0xD0ECFF, 230), Rgb(0x70B8FF)},
    {"steam",                  Sprite::kPuff,     1, 0.15f,  2,     110, {0.2f, 0, 0.2f},       0, {12, 0, 12},  {40, 130}, Rgb(0xFFFFFF, 90),  Rgb(0xD0D8E0)},
    {"flame",                  Sprite::kPuff,     1, 0.04f,  0.6f,  110, {0.2f, 0, 0.2f},     -80, {9, 0, 9},    {46, 14},  Rgb(0xFFD050),      Rgb(0xFF3808)},
};
// clang-format on

Texture DrawSprite(Sprite sprite) {
    constexpr int kSize = 32;
    constexpr const char* kNames[] = {"particle_puff", "particle_spark", "particle_twinkle"};
    CCanvas canvas(kSize, kSize);
    canvas.Map([sprite](Vec2 pixel, Color) {
        // The distance from the middle, 0 to 1 along each axis; dropping the sign makes the four
        // quarters alike.
        const Vec2 point = glm::abs(pixel * (2.0f / kSize) - 1.0f);
        // The roots draw a star with four arms: its edge, at a reach of 1, lies about 0.33 out
        // along the diagonals, while at the very end of an axis the reach is still 0.85.
        const float reach =
            sprite == Sprite::kTwinkle ? std::sqrt(point.x) + std::sqrt(point.y) - 0.15f : glm::length(point);
        // At 3 the sprite is opaque out to a reach of two thirds and then falls off sharply; at
        // 1.1 it fades almost from the middle.
        const float hardness = sprite == Sprite::kPuff ? 1.1f : 3;
        return FromUnit({1, 1, 1, (1 - reach) * hardness});
    });
    return {kNames[static_cast<size_t>(sprite)], canvas.ToImage(), kClamped};
}

Model MakeEffect(const Effect& effect) {
    constexpr float kVariety = 0.25f;
    const Texture sprite = DrawSprite(effect.sprite);
    kit::EmitterDefinition emitter;
    // The pool holds every emission that can be alive at once, with two to spare for the rounding
    // down. For "grinding_sparks" 0.35 * 1.25 / 0.016 gives 27, so there is room for 3 * 29 = 87.
    emitter.standard = {
        .maxParticles = effect.count * (2 + static_cast<int>(effect.life * (1 + kVariety) / effect.gap)),
        .force = {0, -effect.fall, 0},
        .position = {Vec3(0), effect.box},
        .gap = {effect.gap},
        .count = {effect.count},
        .life = {effect.life, effect.life * kVariety},
        .speed = {effect.speed, effect.speed * kVariety},
        .direction = {{0, 1, 0}, effect.scatter},
        .size = {effect.sizes.x, effect.sizes.x, 0},
        .texture = NamedTexture(sprite.name, sprite.sampling),
    };
    const auto [from, to] = std::pair(effect.from, effect.to);
    emitter.color = {{{from.r, from.g, from.b, from.a}}, {{to.r, to.g, to.b, 0}}};
    emitter.size = {{Vec2(effect.sizes.x)}, {Vec2(effect.sizes.y)}};
    return {.parts = {{.emitters = {emitter}, .solid = false}}, .textures = {sprite}};
}

}  // namespace

void WriteParticleEffects(COutput& output) {
    for (const Effect& effect : kEffects)
        output.Write("worlds/common/" + std::string(effect.name) + ".dff", EncodeDff(MakeEffect(effect)));
}

}  // namespace datagen::levels
