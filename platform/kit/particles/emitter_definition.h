// What a model file says about one particle emitter. Plain data: readers and generators fill it, `CEmitter` plays it.
//
// The members of each block are listed in the order in which files store them. Lengths are in world units, times in
// seconds and angles in radians.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/kit/render_state.h"
#include "platform/kit/types.h"

namespace kit {

/// The property ids of an emitter class. Files may hold others, which change nothing and are skipped.
enum EmitterBlockId : int32_t {
    kBlockStandard = 1,
    kBlockColor = 2,
    kBlockTexCoords = 3,
    kBlockRotation = 4,
    kBlockSize = 5,
    kBlockTank = 6,
    kBlockMatrix = 8,  ///< Skipped too: the engine orients particles by their velocity.
};

/// The property ids of a particle class. A particle that lacks a part keeps that value as it was at birth; without a
/// velocity it stays at the emitter's position.
enum ParticlePartId : int32_t {
    kPartStandard = 0,
    kPartPosition = 1,
    kPartColor = 2,
    kPartTexCoords = 3,
    kPartRotation = 4,
    kPartSize = 5,
    kPartVelocity = 6,
    kPartMatrix = 7,
};

/// The bit of `EmitterDefinition::parts` for a property id; 0 for an id that names no part.
constexpr uint32_t PartBit(int32_t id) {
    return id >= kPartStandard && id <= kPartMatrix ? 1u << id : 0;
}

enum EmitterFlags : uint32_t {
    kEmitterEmitting = 0x004,
    kEmitterFromFile = 0x200,  ///< Set by readers.
};

/// `value` plus or minus up to `bias`, drawn anew for each particle and each component.
template <class T>
struct Spread {
    T value{};
    T bias{};
};

/// Runs linearly from `start` at a particle's birth to `end` at its death. In files: start, its bias, end, its bias.
template <class T>
struct Ramp {
    Spread<T> start;
    Spread<T> end;
};

struct StandardBlock {
    int32_t seed = 1;
    int32_t maxParticles = 100;  ///< Alive at once; no more than `kMaxParticles` count.

    Vec3 force{0.0f};       ///< An acceleration in world space, such as gravity.
    Spread<Vec3> position;  ///< Centre and half size of the box in which particles start, in the atomic's space.

    Spread<float> gap;            ///< Between two emissions. There is at most one in each update.
    Spread<int32_t> count{1, 0};  ///< Particles in each emission.
    Spread<float> life{1.0f, 0.0f};
    Spread<float> speed;

    Spread<Vec3> direction{{0.0f, 1.0f, 0.0f}, Vec3{0.0f}};  ///< In the atomic's space; normalised after the draw.
    /// Width and height without a size block; z is not used. Particles that turn along their motion are squares of
    /// this width, whatever the size block says.
    Vec3 size{1.0f, 1.0f, 0.0f};
    Color color = kWhite;  ///< Without a colour block. In files one word, red in its top byte.
    /// Without a texture-coordinate block: bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> corners{{{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}}};
    std::shared_ptr<CTexture> texture;
    float rotation = 0.0f;  ///< Without a rotation block; counter-clockwise on the screen. From file version 3 on.
};

/// How the particles are drawn.
struct TankBlock {
    uint32_t dataFlags = 0;  ///< Kept for files, like `emitFlags`: the blocks and parts decide what a particle has.
    uint32_t emitFlags = 0;
    Blend sourceBlend = Blend::kSourceAlpha;  ///< In files an int32, like the two that follow.
    Blend destBlend = Blend::kInverseSourceAlpha;
    bool vertexAlpha = true;
};

struct EmitterDefinition {
    static constexpr int32_t kMaxParticles = 16383;  ///< Four vertices each, under 16-bit indices.
    static constexpr uint32_t kAllParts = 0xFF;

    int32_t emitterClassId = 0;  ///< Kept for files, like `particleClassId` and `batchSize`.
    uint32_t flags = kEmitterEmitting;
    int32_t particleClassId = 0;
    int32_t batchSize = 32;
    uint32_t parts = kAllParts;  ///< The `PartBit` of every property id of the particle class.

    StandardBlock standard;
    std::optional<Ramp<Vec4>> color;                     ///< Red, green, blue and alpha, 0 to 255.
    std::optional<std::array<Ramp<Vec2>, 2>> texCoords;  ///< The top-left corner, then the bottom-right one.
    std::optional<Ramp<Vec2>> size;                      ///< Width and height.
    std::optional<Ramp<float>> rotation;
    TankBlock tank;
};

}  // namespace kit
