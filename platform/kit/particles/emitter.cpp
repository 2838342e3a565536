/*
 * Plays emitter definitions. Each update ages and moves the live particles, advances the clock
 * and, when an emission is due, rolls new particles and appends them; Draw turns the live ones
 * into a single batch of quads. Random numbers come from Dice, whose state is kept between
 * emissions in two places: the standard block's seed for particles and m_gapSeed for the gaps. A
 * follower reads its leader's due flag and draws from the leader's standard block, moving that
 * seed on, so the leader has to be updated first.
 */
#include "platform/kit/particles/emitter.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/kit/camera.h"
#include "platform/kit/immediate.h"

namespace kit {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// A linear congruential generator. Vectors are drawn component by component, from x on.
struct Dice {
    uint32_t state;

    /// From -1 up to 1.
    double Next() {
        // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus. A double holds
        // all 32 bits exactly, so the result stays below 1: state 0 gives -1 and 0x80000000 gives
        // 0.
        state = state * 196314165u + 907633515u;
        return 2.0 * std::ldexp(state, -32) - 1.0;
    }

    // A draw is spent even when the bias is 0, so the numbers that later values get don't depend
    // on this spread.
    float Roll(const Spread<float>& spread) { return float(spread.value + Next() * spread.bias); }
    // The cast cuts towards zero: a bias of 3 gives offsets from -2 to 2, and -3 just when Next
    // returns exactly -1. The sum is 64 bits wide, so large values can't overflow.
    int64_t Roll(const Spread<int32_t>& spread) { return spread.value + int64_t(Next() * spread.bias); }

    template <glm::length_t Length>
    glm::vec<Length, float> Roll(const Spread<glm::vec<Length, float>>& spread) {
        glm::vec<Length, float> result;
        for (glm::length_t i = 0; i < Length; ++i) {
            result[i] = Roll(Spread<float>{spread.value[i], spread.bias[i]});
        }
        return result;
    }

    /// The end is only drawn for a particle that `changes`.
    template <class T>
    Fade<T> Roll(const Ramp<T>& ramp, bool changes) {
        // The start has to be drawn before the end, since the order of draws decides which number
        // each one gets.
        const T start = Roll(ramp.start);
        return {start, changes ? Roll(ramp.end) - start : T(0.0f)};
    }
};

bool HasPart(const EmitterDefinition& emitter, ParticlePartId part) {
    return emitter.parts & PartBit(part);
}

Vec3 UnitOrZero(const Vec3& vector) {
    const float length = glm::length(vector);
    return length > 0.0f ? vector / length : Vec3(0.0f);
}

Fade<float> RollRotation(Dice& dice, const Ramp<float>& ramp, bool changes) {
    // One turn brings a start of up to three pi either way into -pi to pi: 4 becomes about -2.283.
    // The change is measured from that wrapped start, so the angle still arrives at the end as
    // drawn.
    float angle = dice.Roll(ramp.start);
    if (angle > kPi) angle -= 2.0f * kPi;
    if (angle < -kPi) angle += 2.0f * kPi;
    return {angle, changes ? dice.Roll(ramp.end) - angle : 0.0f};
}

std::array<Fade<Vec2>, 2> RollTexCoords(Dice& dice, const std::array<Ramp<Vec2>, 2>& ramps, bool changes) {
    // Both starts are drawn before either end. Rolling each ramp whole would hand the same random
    // numbers to different values.
    std::array<Fade<Vec2>, 2> corners{dice.Roll(ramps[0], false), dice.Roll(ramps[1], false)};
    for (size_t i = 0; changes && i < corners.size(); ++i) {
        corners[i].change = dice.Roll(ramps[i].end) - corners[i].start;
    }
    return corners;
}

// The order of the draws is part of the result: life, direction, speed, position, size, colour,
// rotation, texture coordinates. Moving one changes every later value that the same seed gives.
Particle RollParticle(Dice& dice, const StandardBlock& standard, const EmitterDefinition& emitter,
                      const Matrix& toWorld) {
    Particle particle;
    particle.life = dice.Roll(standard.life);

    // Without a velocity part the particle is born at the centre of the box, and nothing is drawn
    // for direction, speed or position.
    Vec3 place = standard.position.value;
    if (HasPart(emitter, kPartVelocity)) {
        // Normalised before the transform and not after it, so any scale that the transform
        // applies carries over into the velocity.
        const Vec3 direction = TransformVector(UnitOrZero(dice.Roll(standard.direction)), toWorld);
        particle.velocity = direction * dice.Roll(standard.speed);
        place = dice.Roll(standard.position);
    }
    particle.position = TransformPoint(place, toWorld);

    // These starts have a change of zero and so hold for life; a block below replaces start and
    // change together.
    particle.size.start = standard.size;
    particle.color.start = {standard.color.r, standard.color.g, standard.color.b, standard.color.a};
    particle.rotation.start = standard.rotation;
    if (emitter.size) {
        particle.size = dice.Roll(*emitter.size, HasPart(emitter, kPartSize));
    }
    if (emitter.color) {
        particle.color = dice.Roll(*emitter.color, HasPart(emitter, kPartColor));
    }
    if (emitter.rotation) {
        particle.rotation = RollRotation(dice, *emitter.rotation, HasPart(emitter, kPartRotation));
    }
    if (emitter.texCoords) {
        particle.texCoords = RollTexCoords(dice, *emitter.texCoords, HasPart(emitter, kPartTexCoords));
    }
    return particle;
}

QuadAxes BuildPlainQuad(const CEmitter&, const Particle& particle, const QuadAxes& screen) {
    // Progress is safe to divide out here because Emit keeps no particle without a positive life.
    // At an angle of pi/2 the right axis becomes screen up times half the width, and the up axis
    // screen left times half the height.
    const Vec2 half = particle.size.At(particle.GetProgress()) * 0.5f;
    const float angle = particle.rotation.At(particle.GetProgress());
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    return {(screen.right * cosine + screen.up * sine) * half.x, (screen.up * cosine - screen.right * sine) * half.y};
}

Color ToColor(const Vec4& levels) {
    // Clamped before the cast, as converting a float outside the byte's range is undefined. 300
    // gives 255, 127.9 gives 127, and a NaN fails the comparison and gives 0.
    const auto toByte = [](float level) { return uint8_t(level > 0.0f ? std::min(level, 255.0f) : 0.0f); };
    return {toByte(levels.x), toByte(levels.y), toByte(levels.z), toByte(levels.w)};
}

std::array<Vec2, 4> GetCorners(const EmitterDefinition& emitter, const Particle& particle) {
    if (!emitter.texCoords) {
        return emitter.standard.corners;
    }
    const Vec2 topLeft = particle.texCoords[0].At(particle.GetProgress());
    const Vec2 bottomRight = particle.texCoords[1].At(particle.GetProgress());
    // Same order as the standard block's corners, which Draw relies on: bottom left, bottom right,
    // top right, top left.
    return {{{topLeft.x, bottomRight.y}, bottomRight, {bottomRight.x, topLeft.y}, topLeft}};
}

/// The index list of `count` quads; shared by every emitter, as drawing belongs to one thread.
std::span<const uint16_t> GetQuadIndices(size_t count) {
    constexpr std::array<uint16_t, 6> kQuad{0, 1, 2, 0, 2, 3};
    static std::vector<uint16_t> indices;
    // The list just grows, and a quad's indices don't depend on the count, so any prefix is valid.
    // Index 7 belongs to quad 1: 4 + kQuad[1] = 5. At kMaxParticles the highest vertex is 65531,
    // which still fits 16 bits. A later, larger request may reallocate and invalidate the span.
    for (size_t i = indices.size(); i < count * kQuad.size(); ++i) {
        indices.push_back(uint16_t(i / kQuad.size() * 4 + kQuad[i % kQuad.size()]));
    }
    return std::span(indices).first(count * kQuad.size());
}

}  // namespace

// Relies on the members' declaration order: the definition is dereferenced for the settings, and
// these supply the seed. The definition must not be null. Inverting the seed starts the gaps from
// another state than the particles: 1 becomes 0xFFFFFFFE.
CEmitter::CEmitter(std::shared_ptr<const EmitterDefinition> definition)
    : m_definition(std::move(definition)), m_settings(*m_definition), m_gapSeed(~uint32_t(m_settings.standard.seed)) {}

void CEmitter::SetEmitting(bool emitting) {
    m_settings.flags = emitting ? m_settings.flags | kEmitterEmitting : m_settings.flags & ~kEmitterEmitting;
}

void CEmitter::Update(float seconds, const Matrix& toWorld, CEmitter* leader) {
    // Existing particles move first, so newborn ones are first drawn at age 0 and at their
    // birthplace.
    AdvanceParticles(seconds);
    AdvanceClock(seconds);
    CEmitter& source = leader ? *leader : *this;
    // Whether to emit is this emitter's own flag; a leader that isn't emitting still keeps its
    // clock running for its followers.
    if (IsEmitting() && source.m_clock.due) {
        Emit(source.m_settings.standard, toWorld);
    }
}

void CEmitter::AdvanceClock(float seconds) {
    m_clock.time += seconds;
    // Holds until the next update, which is how a follower sees it. A fresh or reset clock is due
    // at once, as both of its times are 0.
    m_clock.due = m_clock.time >= m_clock.nextEmission;
    if (m_clock.due) {
        Dice dice{m_gapSeed};
        // Emissions that a long step has missed are not made up for.
        m_clock.nextEmission = std::max(m_clock.nextEmission + dice.Roll(m_settings.standard.gap), m_clock.time);
        m_gapSeed = dice.state;
    }
}

void CEmitter::AdvanceParticles(float seconds) {
    const Vec3 push = HasPart(m_settings, kPartVelocity) ? m_settings.standard.force * seconds : Vec3(0.0f);
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        // Velocity changes before position, so this step's push already counts: from rest, a force
        // of -10 over 0.1 seconds gives a velocity of -1 and a move of -0.1.
        particle.velocity += push;
        particle.position += particle.velocity * seconds;
    }
    // Keeps the order of the survivors, on which the oldest-first promise of GetParticles rests,
    // and leaves progress below 1.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void CEmitter::Emit(StandardBlock& standard, const Matrix& toWorld) {
    Dice dice{uint32_t(standard.seed)};
    // The limit is this emitter's own, even when `standard` is a leader's. With 95 of 100 alive, a
    // roll of 20 yields 5; a limit lowered below the number alive makes the count negative.
    const int64_t capacity = std::min(m_settings.standard.maxParticles, EmitterDefinition::kMaxParticles);
    const int64_t count = std::min(dice.Roll(standard.count), capacity - std::ssize(m_particles));
    if (count <= 0) {
        return;
    }
    for (int64_t i = 0; i < count; ++i) {
        const Particle particle = RollParticle(dice, standard, m_settings, toWorld);
        // Keeps GetProgress from dividing by zero. A particle dropped here has still used its
        // draws and its place in the count.
        if (particle.life > 0.0f) {
            m_particles.push_back(particle);
        }
    }
    // The next emission goes on from here. For a follower this is the leader's seed, so emitters
    // that share a leader continue one sequence.
    standard.seed = int32_t(dice.state);
}

void CEmitter::Draw() const {
    const CCamera* camera = CCamera::GetCurrent();
    if (!camera || m_particles.empty()) {
        return;
    }
    const Matrix& eye = camera->GetWorldMatrix();
    // The camera's right axis points left in the picture, hence the minus. Unit length keeps a
    // scaled camera from resizing the quads.
    const QuadAxes screen{-UnitOrZero(eye[kRight]), UnitOrZero(eye[kUp])};
    const QuadBuilder buildQuad = m_quadBuilder ? m_quadBuilder : BuildPlainQuad;

    static std::vector<Vertex3D> vertices;
    vertices.clear();
    for (const Particle& particle : m_particles) {
        const auto [right, up] = buildQuad(*this, particle, screen);
        const Color color = ToColor(particle.color.At(particle.GetProgress()));
        const std::array<Vec2, 4> corners = GetCorners(m_settings, particle);
        // The corners run bottom left, bottom right, top right, top left, to match the texture
        // corners and the index pattern, whose two triangles share the diagonal from the first to
        // the third.
        vertices.push_back({particle.position - (right + up), color, corners[0]});
        vertices.push_back({particle.position + (right - up), color, corners[1]});
        vertices.push_back({particle.position + (right + up), color, corners[2]});
        vertices.push_back({particle.position - (right - up), color, corners[3]});
    }

    const CScopedRenderState state;
    const CTexture* texture = m_settings.standard.texture.get();
    state->raster = texture ? texture->raster : nullptr;
    state->sampling = texture ? texture->sampling : Sampling{};
    // A negative size or a custom builder can reverse a quad's winding, so both faces are drawn.
    state->cull = Cull::kNone;
    state->vertexAlpha = m_settings.tank.vertexAlpha;
    state->sourceBlend = m_settings.tank.sourceBlend;
    state->destBlend = m_settings.tank.destBlend;
    // The vertices are already in world space, hence the identity matrix.
    Draw3D(Primitive::kTriangleList, vertices, GetQuadIndices(m_particles.size()), kIdentity,
           m_settings.tank.vertexAlpha ? VertexAlpha::kBlend : VertexAlpha::kIgnore);
}

CEmitterSet::CEmitterSet(std::vector<EmitterDefinition> definitions) {
    for (EmitterDefinition& definition : definitions) {
        m_emitters.emplace_back(std::make_shared<const EmitterDefinition>(std::move(definition)));
    }
}

CEmitterSet* CEmitterSet::Of(const CAtomic& atomic) {
    // The cast also gives null for an attachment of another type.
    return dynamic_cast<CEmitterSet*>(atomic.GetAttachment().get());
}

std::shared_ptr<IAtomicAttachment> CEmitterSet::Clone() const {
    auto clone = std::make_shared<CEmitterSet>();
    for (const CEmitter& emitter : m_emitters) {
        // The definition is shared, while settings, clock, seeds and quad builder start afresh.
        clone->m_emitters.emplace_back(emitter.GetDefinition());
    }
    return clone;
}

void CEmitterSet::Draw(CAtomic&) {
    for (const CEmitter& emitter : m_emitters) {
        emitter.Draw();
    }
}

}  // namespace kit
