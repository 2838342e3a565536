/*
 * Runs emitters in small time steps and checks birth, motion, ageing, random draws, limits,
 * following and cloning. Play gives an emitter its own copy of a definition, Update moves its time
 * on and GetParticles shows the outcome, so the order and length of the updates decide what a
 * check sees.
 */
#include "platform/kit/particles/emitter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kit {
namespace {

CEmitter Play(const EmitterDefinition& definition) {
    return CEmitter(std::make_shared<const EmitterDefinition>(definition));
}

TEST(Emitter, ParticlesAreBornMoveAgeAndDie) {
    EmitterDefinition definition;
    definition.standard = {
        .force = {0, -8, 0}, .position = {{1, 0, 0}}, .gap = {10}, .count = {3}, .life = {1}, .speed = {4}};
    definition.size = Ramp<Vec2>{{Vec2(2)}, {Vec2(6)}};
    CEmitter emitter = Play(definition);
    const Matrix toWorld = Concat(Rotation({0, 0, 1}, -90), Translation({0, 0, 50}));

    // Birth happens in this step and takes its matrix: (1, 0, 0) turns to (0, -1, 0) at z 50, and
    // the upward speed of 4 turns to +x. The next step's identity must not move them back. In its
    // 0.5 s, x gains 4 * 0.5 = 2; the force changes the speed to -4 before the move, so y loses 2.
    emitter.Update(0.1f, toWorld);
    emitter.Update(0.5f, kIdentity);
    ASSERT_EQ(emitter.GetParticles().size(), 3u);
    const Particle& particle = emitter.GetParticles()[0];
    EXPECT_NEAR(particle.position.x, 2, 1e-4f);
    EXPECT_NEAR(particle.position.y, -1 - 2, 1e-4f);
    EXPECT_NEAR(particle.position.z, 50, 1e-4f);
    EXPECT_EQ(particle.size.At(particle.GetProgress()), Vec2(4));

    emitter.Update(0.5f, kIdentity);
    EXPECT_TRUE(emitter.GetParticles().empty());
    emitter.ResetTime();
    emitter.Update(0, kIdentity);
    EXPECT_EQ(emitter.GetParticles().size(), 3u);
}

TEST(Emitter, DrawsFromItsSeedInAFixedOrder) {
    EmitterDefinition definition;
    definition.standard = {.seed = 7, .life = {2, 1}, .speed = {10, 5}};
    definition.rotation = Ramp<float>{{4.0f}, {0, 1}};
    CEmitter emitter = Play(definition);
    emitter.Update(0, kIdentity);

    // Count, life, direction (3), speed, position (3), start angle, end angle.
    uint32_t state = 7;
    std::array<double, 11> draws;
    // The state wraps at 32 bits and scales to [-1, 1). A setting without spread uses up a draw
    // too: the start angle of 4 takes draws[9], or the end angle would not match draws[10].
    for (double& draw : draws) draw = (state = state * 196314165u + 907633515u) / 2147483648.0 - 1;
    const Particle& particle = emitter.GetParticles()[0];
    EXPECT_FLOAT_EQ(particle.life, float(2 + draws[1]));
    EXPECT_FLOAT_EQ(particle.velocity.y, float(10 + 5 * draws[5]));
    EXPECT_NEAR(particle.rotation.start, 4 - 2 * M_PI, 1e-6);
    EXPECT_NEAR(particle.rotation.At(1), draws[10], 1e-6);
    EXPECT_EQ(uint32_t(emitter.GetSettings().standard.seed), state);
}

TEST(Emitter, KeepsToItsLimitsWhateverTheFileSays) {
    const struct {
        StandardBlock standard;
        size_t particles;
    } kCases[] = {
        {{.maxParticles = 5, .count = {4}}, 5},
        {{.maxParticles = INT32_MAX, .count = {INT32_MAX}}, EmitterDefinition::kMaxParticles},
        {{.maxParticles = -1}, 0},
        {{.count = {-3}}, 0},
        {{.life = {0}}, 0},
        {{.life = {NAN}}, 0},
    };
    for (const auto& [standard, particles] : kCases) {
        CEmitter emitter = Play({.standard = standard});
        // One step would not reach the first limit: 4 are born, then only 1 more fits under 5.
        for (int i = 0; i < 3; ++i) emitter.Update(0.01f, kIdentity);
        EXPECT_EQ(emitter.GetParticles().size(), particles);
    }
}

TEST(Emitter, AFollowerEmitsByItsLeaderIntoItsOwnParticles) {
    CEmitter leader = Play({.standard = {.gap = {1}, .count = {4}, .life = {9}}});
    CEmitter follower = Play({.standard = {.maxParticles = 6}});
    // The leader's time reads 0.4, 0.8 and 1.2, so its second burst comes in the third step, where
    // the follower has room for 2 of 4.
    for (const size_t expected : {4, 4, 6}) {
        leader.Update(0.4f, kIdentity);
        follower.Update(0.4f, kIdentity, &leader);
        EXPECT_EQ(follower.GetParticles().size(), expected);
    }
    EXPECT_EQ(leader.GetParticles().size(), 8u);
}

TEST(EmitterSet, ACloneStartsAsTheFileWasLoaded) {
    CAtomic atomic;
    atomic.SetAttachment(std::make_shared<CEmitterSet>(std::vector<EmitterDefinition>(1)));
    CEmitter& used = CEmitterSet::Of(atomic)->GetEmitters()[0];
    used.Update(0.1f, kIdentity);
    used.SetEmitting(false);

    const auto clone = atomic.Clone();
    const CEmitter& fresh = CEmitterSet::Of(*clone)->GetEmitters()[0];
    EXPECT_TRUE(fresh.IsEmitting());
    EXPECT_TRUE(fresh.GetParticles().empty());
}

}  // namespace
}  // namespace kit
