/*
 * Checks the animation kit by numbers alone, without drawing. Keys built by KeyAtX go through
 * InterleaveTracks into a CAnimation, which an interpolator then samples at chosen times. Further
 * tests cover compressed key values, rotation mixing, texture coordinate animation and splines.
 * The expected values follow from linear steps between neighbouring keys, so a changed key in
 * UnevenKeys changes the numbers of several tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/kit/anim/animation.h"
#include "platform/kit/anim/interpolator.h"
#include "platform/kit/anim/spline.h"
#include "platform/kit/anim/uv_animation.h"
#include "platform/kit/material.h"
#include "tests/support/platform/broken_contract.h"

namespace kit {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

StandardKey KeyAtX(float time, float x) {
    return {.time = time, .pose = {.translation = {x, 0, 0}}};
}

/// Two nodes whose keys lie at different times.
std::vector<StandardKey> UnevenKeys() {
    const std::vector<StandardKey> tracks[] = {{KeyAtX(0, 0), KeyAtX(0.5f, 10), KeyAtX(1, 0)},
                                               {KeyAtX(0, 0), KeyAtX(0.1f, 1), KeyAtX(0.2f, 5), KeyAtX(1, 13)}};
    return InterleaveTracks(tracks);
}

// The values show a sign bit, four exponent bits and eleven mantissa bits: 0x7FFF is 1 +
// 2047/2048. 0x8000 is negative zero, which an ordinary comparison cannot tell from zero, hence
// signbit. The counter is wider than 16 bits because a uint16_t would wrap after 65535 and never
// end the loop. Too large a value stops at the greatest, too small a one becomes zero.
TEST(KeyValue, ExpandsAndCompressesEveryValueExactly) {
    EXPECT_EQ(ExpandKeyValue(0x7800), 1.0f);
    EXPECT_EQ(ExpandKeyValue(0xF000), -0.5f);
    EXPECT_EQ(ExpandKeyValue(0x7FFF), 1.99951171875f);
    EXPECT_TRUE(std::signbit(ExpandKeyValue(0x8000)));
    for (uint32_t value = 0; value <= UINT16_MAX; ++value) ASSERT_EQ(CompressKeyValue(ExpandKeyValue(value)), value);
    EXPECT_EQ(CompressKeyValue(1e9f), 0x7FFF);
    EXPECT_EQ(CompressKeyValue(1e-9f), 0);
}

TEST(Interpolator, FollowsEachNodesOwnKeysInAnyOrderOfTimes) {
    CInterpolator interpolator;
    interpolator.SetAnimation(CAnimation::Create(UnevenKeys(), 1));
    ASSERT_EQ(interpolator.GetNodeCount(), 2u);
    // Time, then x of each node. At 0.6 the first node is a fifth of the way from 10 to 0, and the
    // second half way from 5 to 13. 2.25 wraps to 0.25 and -0.25 to 0.75, but 1, the duration
    // itself, stays at the end.
    const float cases[][3] = {{0.6f, 8, 9}, {0.15f, 3, 3}, {1, 0, 13}, {2.25f, 5, 5.5f}, {-0.25f, 5, 10.5f}};
    for (const auto& [time, first, second] : cases) {
        interpolator.SetTime(time);
        EXPECT_NEAR(interpolator.GetPoses()[0].translation.x, first, 1e-4f) << time;
        EXPECT_NEAR(interpolator.GetPoses()[1].translation.x, second, 1e-4f) << time;
    }
}

// With a duration of zero there is no loop to wrap time 5 into, so the first of the two keys at
// time 0 has to win.
TEST(Interpolator, HoldsTheFirstPoseOfAnAnimationWithoutDuration) {
    CInterpolator interpolator;
    interpolator.SetAnimation(CAnimation::Create({KeyAtX(0, 3), KeyAtX(0, 7)}, 0));
    interpolator.SetTime(5);
    EXPECT_EQ(interpolator.GetPoses()[0].translation.x, 3);
}

TEST(Interpolator, RunsCallbacksUntilTheyDecline) {
    CInterpolator interpolator;
    interpolator.SetAnimation(CAnimation::Create(UnevenKeys(), 1));
    int marks = 0;
    int loops = 0;
    // This callback returns true on its first call and false on its second, which ends it, so
    // marks stops at 2. The loop's callback keeps returning true and stays: 1.1 and -0.3 each
    // leave the range from 0 to 1, which makes two loops.
    interpolator.SetAnimationCallback([&](CInterpolator&) { return ++marks < 2; }, 0.5f);
    interpolator.SetLoopCallback([&](CInterpolator&) { return ++loops > 0; });
    for (const float time : {0.4f, 0.6f, 0.7f}) interpolator.SetTime(time);
    EXPECT_EQ(marks, 1);
    for (const float time : {0.2f, 0.9f, 1.1f, -0.3f}) interpolator.SetTime(time);
    EXPECT_EQ(marks, 2);
    EXPECT_EQ(loops, 2);
}

TEST(Interpolator, AStepOverMoreThanAWholeLoopPassesTheCallbackTime) {
    CInterpolator interpolator;
    interpolator.SetAnimation(CAnimation::Create(UnevenKeys(), 1));
    interpolator.SetTime(0.7f);
    int marks = 0;
    // Set after the move to 0.7, so that passing 0.5 on the way there does not count. Comparing
    // the wrapped times 0.7 and 0.3 alone would find no passage at all.
    interpolator.SetAnimationCallback([&](CInterpolator&) { return ++marks > 0; }, 0.5f);
    interpolator.SetTime(2.3f);  // through 1.5, then on to 0.3 in the loop after
    EXPECT_EQ(marks, 1);
    EXPECT_NEAR(interpolator.GetTime(), 0.3f, 1e-5f);
}

TEST(Animation, RefusesKeysThatFormNoTracks) {
    const std::pair<const char*, std::function<void(std::vector<StandardKey>&)>> damages[] = {
        {"no keys", [](auto& keys) { keys.clear(); }},
        {"predecessor out of range", [](auto& keys) { keys.back().previous = 99; }},
        {"predecessor used twice", [](auto& keys) { keys.back().previous = 1; }},
        {"time runs backwards", [](auto& keys) { keys.back().time = -1; }},
        {"time is no number", [](auto& keys) { keys[2].time = NAN; }},
    };
    for (const auto& [what, damage] : damages) {
        // Each damage gets fresh keys, so that a refusal can come from that damage alone.
        std::vector<StandardKey> keys = UnevenKeys();
        damage(keys);
        EXPECT_FALSE(CAnimation::Create(keys, 1)) << what;
    }
}

TEST(Animation, ACallerThatAsksForTooLittleIsStopped) {
    const auto animation = CAnimation::Create(UnevenKeys(), 1);
    ASSERT_TRUE(animation);
    EXPECT_BROKEN_CONTRACT(animation->Sample(2, 0.5f), "node 2 of 2");
    const std::vector<StandardKey> tracks[] = {{KeyAtX(0, 0), KeyAtX(1, 1)}, {KeyAtX(0, 0)}};
    EXPECT_BROKEN_CONTRACT(InterleaveTracks(tracks), "a track with fewer than two keys");
}

TEST(Slerp, TakesTheShorterArcAndMixesNearlyEqualRotationsLinearly) {
    const glm::quat still(1, 0, 0, 0);
    const glm::quat turned = glm::angleAxis(kQuarterTurn, glm::vec3(0, 1, 0));
    // -turned is the same rotation as turned, but its dot product with still is negative. Unless
    // one sign is flipped, a quarter of the way would be 67.5 degrees along the long arc instead
    // of 22.5.
    EXPECT_NEAR(glm::angle(Slerp(still, -turned, 0.25f)), kQuarterTurn / 4, 1e-5f);
    const glm::quat close(0.999f, std::sqrt(1 - 0.999f * 0.999f), 0, 0);
    EXPECT_EQ(Slerp(still, close, 0.5f), still * 0.5f + close * 0.5f);
}

TEST(UvAnimator, TurnsParameterKeysAboutTheTextureCentre) {
    CUvAnimator animator;
    animator.SetAnimation(3,
                          CUvAnimation::Create({.scheme = UvKeyScheme::kParameter,
                                                .nodeSets = {1},
                                                .keys = {{0, {0, 1, 1, 0, 0, 0}}, {2, {kQuarterTurn, 1, 1, 0, 0, 0}}},
                                                .duration = 2}));
    animator.SetTime(2);
    CMaterial material;
    animator.ApplyTo(material);
    // The animation's one node drives set 1, so set 0 must stay without a transform. The texture's
    // centre, half of each axis plus the offset, has to land on itself.
    EXPECT_FALSE(material.uvTransforms[0]);
    const UvTransform transform = material.uvTransforms[1].value();
    EXPECT_LT(glm::distance((transform.uAxis + transform.vAxis) * 0.5f + transform.offset, glm::vec2(0.5f)), 1e-5f);
    EXPECT_LT(glm::distance(transform.uAxis, glm::vec2(0, 1)), 1e-5f);
}

TEST(KitSpline, PassesSmoothlyThroughItsPoints) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {100, 20, 0}, {130, 0, 90}, {0, -30, 100}};
    for (const SplineType type : {SplineType::kOpen, SplineType::kClosed}) {
        const auto spline = CSpline::Create(points, type);
        // Four points leave three spans when open; closing adds the one from the last point to the
        // first, where i is 4 and the index wraps to 0.
        const size_t spans = type == SplineType::kOpen ? 3 : 4;
        EXPECT_EQ(spline->GetControlPolygon().size(), spans + 3);
        for (size_t i = 0; i <= spans; ++i) {
            const float parameter = static_cast<float>(i) / spans;
            const CurvePoint at = spline->Evaluate(parameter);
            EXPECT_LT(glm::distance(at.position, points[i % 4]), 1e-3f);
            // Compares the reported direction with a short chord about the point. At both ends one
            // of the samples lies outside 0 to 1, so Evaluate has to give usable positions there
            // too.
            const glm::vec3 chord =
                spline->Evaluate(parameter + 1e-3f).position - spline->Evaluate(parameter - 1e-3f).position;
            EXPECT_GT(glm::dot(glm::normalize(chord), at.direction), 0.999f);
        }
    }
    EXPECT_FALSE(CSpline::Create({points[0]}, SplineType::kOpen));
}

}  // namespace
}  // namespace kit
