/*
 * Checks how an animation's clock moves, what its saved state holds, when a posted event goes out,
 * and how texture-coordinate data reaches a model's materials. The clock tests drive a float
 * animation whose value is its time divided by its duration, so the value shows where the clock
 * stands. Posted events pass through the shared event manager, and a probe registered there
 * records them on dispatch. The texture tests use the rig's figure and read the transforms left on
 * its two materials.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_factory.h"
#include "engine/anim/float_animation.h"
#include "engine/anim/skeletal/hierarchical_animation_data.h"
#include "engine/anim/texture_coord_animation.h"
#include "platform/kit/anim/uv_animation.h"
#include "tests/engine/anim/rig.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/platform/broken_contract.h"

namespace ormo {
namespace {

OrmoPtr<CFloatAnimation> PlayRamp(float duration) {
    const auto ramp = CreateObject<CFloatAnimation>();
    ramp->SetDuration(duration);
    ramp->Play();
    return ramp;
}

TEST(AnimationClock, WrapsOnceOrStopsAtEitherEnd) {
    const struct {
        const char* what;
        float start, speed, step;
        // Zero loops without end and stays zero. A wrap lowers a larger count by one, while ending
        // leaves it at 1.
        uint32_t loops;
        // The ramp lasts one second, so its value equals its time. One update takes off at most
        // one duration: 0.5 + 2.7 = 3.2 leaves 2.2, past the end. Landing exactly on the duration,
        // 0.5 + 0.5, neither wraps nor ends.
        float time;
        AnimUpdateResult result;
        uint32_t loopsLeft;
    } cases[] = {
        {"wraps for ever", 0.9f, 2, 0.1f, 0, 0.1f, kAnimWrapped, 0},
        {"uses up a loop", 0.9f, 1, 0.3f, 2, 0.2f, kAnimWrapped, 1},
        {"ends", 0.9f, 1, 0.3f, 1, 1, kAnimEnded, 1},
        {"wraps only once", 0.5f, 1, 2.7f, 0, 2.2f, kAnimWrapped, 0},
        {"still runs at the duration", 0.5f, 1, 0.5f, 1, 1, kAnimRunning, 1},
        {"wraps backwards", 0.1f, -1, 0.3f, 3, 0.8f, kAnimWrapped, 2},
        {"ends backwards", 0.1f, -1, 0.3f, 1, 0, kAnimEnded, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto ramp = PlayRamp(1);
        ramp->SetTime(c.start);
        ramp->SetSpeed(c.speed);
        ramp->SetLoopCount(c.loops);
        ramp->Update(c.step);
        EXPECT_NEAR(ramp->GetValue(), c.time, 1e-5f);
        EXPECT_EQ(ramp->GetUpdateResult(), c.result);
        EXPECT_EQ(ramp->GetLoopCount(), c.loopsLeft);
        EXPECT_EQ(ramp->IsPlaying(), c.result != kAnimEnded);
    }
}

TEST(AnimationClock, AppendsItsStateAndRefusesAShortOne) {
    const auto saved = PlayRamp(4);
    saved->SetLoopCount(3);
    saved->Update(1);
    // The two bytes already there must survive, so the size becomes 2 + 21 = 23, and the load must
    // still find the state behind them.
    const auto bytes = CreateObject<CByteSeq>(std::vector<uint8_t>{7, 7});
    saved->SaveState(*bytes);
    EXPECT_EQ(bytes->GetSize(), 2u + 17 + 4);
    EXPECT_EQ(bytes->Get(0), 7);

    const auto loaded = CreateObject<CFloatAnimation>();
    ASSERT_TRUE(loaded->LoadState(*bytes));
    EXPECT_EQ(loaded->GetValue(), 0.25f);
    EXPECT_EQ(loaded->GetLoopCount(), 3u);
    EXPECT_TRUE(loaded->IsPlaying());

    // Three bytes fewer than the 23 written: the load must refuse and leave the value at 0.25.
    bytes->Resize(20);
    EXPECT_FALSE(loaded->LoadState(*bytes));
    EXPECT_EQ(loaded->GetValue(), 0.25f);
}

TEST(AnimationClock, SendsAPostedEventOnceWhenItsTimeHasCome) {
    const auto events = GetSystemPtr<CEventManager>();
    const auto probe = CreateObject<test::CEventProbe>();
    events->RegisterReceiver({CLASS_OBJECT}, probe);
    const auto ramp = PlayRamp(10);
    ramp->PostAnimEvent(0.5f, {CLASS_OBJECT, OBJECT_HIDE}, nullptr);
    // The waiting event must add no reference to the ramp.
    EXPECT_EQ(ramp->GetRefCount(), 1u);

    // The clock reads 0.2, 0.4, 0.6 and 0.8, so 0.5 is passed in the third step and the fourth
    // must send nothing more.
    for (const size_t expected : {0, 0, 1, 1}) {
        ramp->Update(0.2f);
        events->DispatchEvents();
        ASSERT_EQ(probe->events.size(), expected);
    }
    EXPECT_EQ(probe->events[0].object1->GetIdentity(), ramp->GetIdentity());
}

TEST(TextureCoordAnimation, RebindsSlotsByNameAndDrivesThemAll) {
    const auto scroll = [](const char* name, float distance, float duration) {
        return kit::CUvAnimation::Create({.name = name,
                                          .keys = {{0, {1, 0, 0, 1, 0, 0}}, {duration, {1, 0, 0, 1, distance, 0}}},
                                          .duration = duration});
    };
    const auto figure = rig::MakeFigure();
    const std::shared_ptr<const kit::CUvAnimation> before[] = {kit::CUvAnimation::CreateIdentity("water"),
                                                               scroll("lava", 1, 1)};
    for (const size_t i : {0, 1}) {
        rig::GetMaterial(*figure, i).uvAnimator = std::make_shared<kit::CUvAnimator>();
        rig::GetMaterial(*figure, i).uvAnimator->SetAnimation(0, before[i]);
    }
    const auto dictionary = std::make_shared<kit::CUvAnimDictionary>();
    // The dictionary names `water` alone, so `lava` keeps its own animation. After 2.5 seconds the
    // first has moved 8 * 2.5 / 4 = 5, and the second, one second long, has come round to 0.5.
    dictionary->Add(scroll("water", 8, 4));
    const auto data = CreateObject<CTextureCoordAnimationData>();
    EXPECT_TRUE(data->Init("uv", dictionary));

    figure->PlayUVAnimation(data);
    figure->Advance(2.5f);
    EXPECT_FLOAT_EQ(rig::GetMaterial(*figure, 0).uvTransforms[0].value().offset.x, 5);
    EXPECT_FLOAT_EQ(rig::GetMaterial(*figure, 1).uvTransforms[0].value().offset.x, 0.5f);
}

TEST(TextureCoordAnimation, PlaysOnMaterialsOnlyTheDataOfItsKind) {
    const auto animation = CreateObject<CTextureCoordAnimation>();
    EXPECT_BROKEN_CONTRACT(animation->PlayOnMaterials(CreateObject<CHierarchicalAnimationData>()),
                           "not texture-coordinate animation data");
}

}  // namespace
}  // namespace ormo
