/*
 * Plays keyed animations on the nine-bone figure and checks where the bones end up when the keys
 * are retargeted, compressed, mirrored, cross-faded, blended from parts or altered by modifiers.
 * Most checks read the figure's world matrices; blends and sub-animations are read from the poses
 * of their interpolator. The table that pairs left with right bones and the mode for copying poses
 * outlive a test, so the base fixture sets the table first and resets both at the end. The limb
 * fixture adds a modifier that bends the right leg towards a target.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_factory.h"
#include "engine/anim/skeletal/remapped_playback.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iskeletal_modifier.h"
#include "platform/kit/anim/interpolator.h"
#include "tests/engine/anim/rig.h"
#include "tests/support/engine/allocation_counter.h"

namespace ormo {
namespace {

using namespace rig;

glm::quat Turn(float radians, const kit::Vec3& axis) {
    return glm::angleAxis(radians, glm::normalize(axis));
}

/// Lopsided, so that mirroring shows.
std::shared_ptr<const kit::CAnimation> MakeKick() {
    return MakeKeys({{kPelvis, {Turn(0.4f, {0, 1, 0.2f}), {15, -10, 5}}},
                     {kLeftHip, {Turn(1.2f, {-1, 0.3f, 0.5f})}},
                     {kLeftKnee, {Turn(0.9f, {1, 0, 0})}}});
}

OrmoPtr<IHierarchicalAnimation> Start(IAnimationData* data) {
    const auto animation = QueryPtr<IHierarchicalAnimation>(CreateAnimation(data));
    animation->Play();
    return animation;
}

float GetRootX(const IHierarchicalAnimationBase& animation) {
    return animation.GetInterpolator()->GetPoses()[kRoot].translation.x;
}

class Skeleton : public testing::Test {
protected:
    Skeleton() { SetBoneRemapTable(kSwapSides); }
    ~Skeleton() override {
        SetBoneRemapTable({});
        SetPoseCopyMode(kPoseCopyMirrored);
    }

    float StepAndGetX(float seconds) {
        figure->Advance(seconds);
        return GetPosition(*figure, kRoot).x;
    }

    const OrmoPtr<IClump> figure = MakeFigure();
};

TEST_F(Skeleton, PutsBonesAndFramesWhereTheKeysSay) {
    figure->GetFrame()->Translate({1000, 0, 0}, kCombineReplace);
    // A quarter turn about x swings the 90-long leg from -y to -z: the foot goes from (10, 10, 0)
    // to (10, 100, -90), then 1000 further along x with the figure's frame.
    figure->PlayAnimationData(MakeData(MakeKeys({{kLeftHip, {Turn(kPi / 2, {1, 0, 0})}}})));
    figure->Advance(1);
    EXPECT_TRUE(IsNear(GetPosition(*figure, kLeftFoot), {1010, 100, -90}));
    EXPECT_TRUE(IsNear(figure->GetNodeFrame(kLeftFoot)->GetWorldMatrix().GetPos(), {1010, 100, -90}));
    EXPECT_TRUE(IsNear(GetPosition(*figure, kRightFoot), {990, 10, 0}));
}

TEST_F(Skeleton, RetargetsToTheModelsOwnBones) {
    figure->SetRetarget(true);
    figure->SetRetargetHeight(200);
    // The pelvis key ends at 100 + 50 = 150 and comes out at 150 * 100 / 200 = 75. The 60 added to
    // the head key is ignored in favour of the model's own bone length.
    figure->PlayAnimationData(
        MakeData(MakeKeys({{kPelvis, {.translation = {0, 50, 0}}}, {kHead, {.translation = {0, 60, 0}}}})));
    figure->Advance(1);
    EXPECT_TRUE(IsNear(GetPosition(*figure, kHead), {0, 75 + 60, 0}));
}

TEST_F(Skeleton, PlaysStandardAndCompressedKeysAlike) {
    const auto twin = MakeFigure();
    figure->PlayAnimationData(MakeData(MakeKick()));
    twin->PlayAnimationData(MakeData(MakeKick()->Compress()));
    for (int step = 0; step < 12; ++step) {
        figure->Advance(0.13f);
        twin->Advance(0.13f);
        for (int node = 0; node < kNodeCount; ++node) {
            ASSERT_TRUE(IsNear(GetPosition(*twin, node), GetPosition(*figure, node), 0.15f)) << node;
        }
    }
}

TEST_F(Skeleton, MirrorsLeftAndRightInBothModes) {
    for (const int32_t mode : {kPoseCopyMirrored, kPoseCopyPlain}) {
        SetPoseCopyMode(mode);
        const auto plain = MakeFigure();
        const auto mirrored = MakeFigure();
        const auto animation = Start(MakeData(MakeKick()));
        animation->SetRemapped(true, mirrored->GetReferencePose().get());
        plain->PlayAnimationData(MakeData(MakeKick()));
        mirrored->PlayAnimationObject(animation);
        // The third step goes from 0.7 past the end at 1, so a wrap is mirrored as well.
        for (const float seconds : {0.0f, 0.7f, 0.6f}) {
            plain->Advance(seconds);
            mirrored->Advance(seconds);
            for (int node = 0; node < kNodeCount; ++node) {
                const CVector3 partner = GetPosition(*plain, kSwapSides[node]);
                ASSERT_TRUE(IsNear(GetPosition(*mirrored, node), {-partner.x, partner.y, partner.z})) << mode << node;
            }
        }
    }
}

TEST_F(Skeleton, MirrorsEachGroupOfTheSkatersNodesAboutItsOwnAxes) {
    SetPoseCopyMode(kPoseCopyPlain);
    SetBoneRemapTable({});
    // The three axis parts are equal, so a sign in the result is due to the mirroring. As the
    // listed nodes share the turn, an exchange among them would not show.
    const glm::quat turn(0.5f, 0.5f, 0.5f, 0.5f);
    const std::map<int, kit::Vec3> signs = {{16, {1, -1, -1}}, {17, {-1, -1, 1}}, {18, {-1, -1, 1}},
                                            {20, {1, 1, 1}},   {22, {-1, 1, -1}}, {57, {1, -1, -1}}};
    std::map<int, kit::NodePose> changes;
    for (const auto& [node, sign] : signs) changes[node].rotation = turn;
    const auto data = MakeData(MakeKeys(changes, 60));
    // Set before `Start`, so that the animation is created from data already marked for mirroring.
    data->SetFlag(true);
    const auto animation = Start(data);
    animation->Update(1);
    for (const auto& [node, sign] : signs) {
        const glm::quat q = animation->GetInterpolator()->GetPoses()[node].rotation;
        EXPECT_TRUE(IsNear({q.x, q.y, q.z}, FromKit(sign * 0.5f))) << node;
    }
}

TEST_F(Skeleton, TakesDataOfAnySize) {
    const auto small = MakeData(MakeKeys({}, 3));  // Node 2's partner is missing.
    small->SetFlag(true);
    for (const auto& data : {small, MakeData(MakeKeys({}, 40)), small}) {
        figure->PlayAnimationData(data);
        figure->Advance(0.1f);
        EXPECT_TRUE(IsNear(GetPosition(*figure, kPelvis), {0, 100, 0}));
    }
}

TEST_F(Skeleton, CrossFadesLinearlyAndWithoutAJumpWhenInterrupted) {
    figure->PlayAnimationData(MakeSlide(0), 5);
    figure->PlayAnimationData(MakeSlide(100), 0.5f);
    EXPECT_NEAR(StepAndGetX(0.1f), 10 * 0.2f, 1e-3f);
    EXPECT_NEAR(StepAndGetX(0.3f), 40 * 0.8f, 1e-3f);

    // The last fade is still running. Its blended pose at 32 is held fixed and becomes the start
    // of the new fade, so nothing jumps at step 0, and the window from 7 to 8 causes no delay.
    // After 0.25 seconds 32 and -25 count half each: 3.5.
    figure->PlayAnimationData(MakeSlide(-100), 0.5f, 7, 8);
    EXPECT_NEAR(StepAndGetX(0), 32, 1e-3f);
    EXPECT_NEAR(StepAndGetX(0.25f), (32 - 25) / 2.0f, 1e-3f);
    EXPECT_NEAR(StepAndGetX(0.25f), -50, 1e-3f);
}

TEST_F(Skeleton, WaitsForTheWindowExceptOnTheFirstRequest) {
    const auto second = MakeSlide(-100);
    figure->PlayAnimationData(MakeSlide(100), 0.2f, 0.5f, 0.8f);
    EXPECT_NEAR(StepAndGetX(0.2f), 20, 1e-3f);
    figure->PlayAnimationData(second, 0, 0.5f, 0.8f);
    // The step to 0.6 reaches the window but still shows the old slide. The new one starts there
    // from zero, so 0.1 later it stands at -10.
    EXPECT_NEAR(StepAndGetX(0.4f), 60, 1e-3f);
    EXPECT_NEAR(StepAndGetX(0.1f), -10, 1e-3f);
    EXPECT_EQ(figure->GetAnimationData().Get(), second.Get());
}

TEST_F(Skeleton, GoesOnFromAStateSavedDuringAFade) {
    figure->PlayAnimationData(MakeSlide(100, "out"));
    figure->PlayAnimationData(MakeSlide(-60, "in"), 0.8f);
    figure->Advance(0.2f);
    const auto state = figure->SaveAnimationState(CreateObject<CByteSeq>());
    // At 0.3 seconds the weight is 0.3 / 0.8 = 0.375, and 30 and -18 blend to 12. The same 0.1
    // seconds, replayed after the load in two halves, must give this again.
    const float expected = StepAndGetX(0.1f);
    figure->Advance(0.2f);

    figure->LoadAnimationState(state);
    state->Erase(0);
    figure->Advance(0.05f);
    figure->LoadAnimationState(state);  // Cut short: must change nothing.
    EXPECT_NEAR(StepAndGetX(0.05f), expected, 1e-3f);
}

TEST_F(Skeleton, BlendsPartsInOrder) {
    const auto blend = CreateAnimationBlend(figure);
    for (const float distance : {100, 200, 400}) blend->AddPart(Start(MakeSlide(distance)), 0);
    blend->Update(1);
    // Parts are folded in order: the first with enough weight counts in full, and a later one
    // pulls the result towards itself by its weight, so 100, then halfway to 400, is 250. With
    // 0.001 no part counts and the 300 of the row before stays, so the rows depend on their order.
    const float cases[][4] = {{0.2f, 0, 0.5f, 250}, {0.5f, 1, 0.5f, 300}, {0.001f, 0, 0, 300}, {0, 0.1f, 0, 200}};
    for (const auto& weights : cases) {
        for (int part = 0; part < 3; ++part) blend->SetWeight(part, weights[part]);
        blend->Update(0);
        EXPECT_NEAR(GetRootX(*blend), weights[3], 1e-3f);
    }
}

TEST_F(Skeleton, AssemblesSubAnimationsAndLeavesOutWhatDoesNotFit) {
    const auto leg = MakeData(MakeKeys({{0, {.translation = {0, 7, 0}}}}, 3));
    const auto sub = CreateAnimationSub(figure);
    const auto whole = Start(MakeSlide(100));
    whole->SetLoopCount(1);
    EXPECT_EQ(sub->AddPart(whole, kRoot), 0);
    EXPECT_EQ(sub->AddPart(Start(leg), kLeftHip), 1);
    EXPECT_EQ(sub->AddPart(Start(leg), kLeftHip), 1);
    // Three tracks from node 8 would run past the nine bones, so this part is left out and the
    // head keeps y = 60.
    sub->AddPart(Start(leg), kHead);
    leg->SetFlag(true);
    // The mirrored leg moves to the partner of the node asked for: 2 becomes 5.
    EXPECT_EQ(sub->GetPart(sub->AddPart(Start(leg), kLeftHip)).node, kRightHip);

    // The single loop of the whole body ends at 1 and holds 100, while the legs wrap to 0.5 and
    // stand at 7 * 0.5 = 3.5.
    sub->Update(1.5f);
    EXPECT_EQ(sub->GetUpdateResult(), kAnimEnded);
    EXPECT_FLOAT_EQ(GetRootX(*sub), 100);
    EXPECT_FLOAT_EQ(sub->GetInterpolator()->GetPoses()[kLeftHip].translation.y, 3.5f);
    EXPECT_FLOAT_EQ(sub->GetInterpolator()->GetPoses()[kHead].translation.y, 60);
}

class Limb : public Skeleton {
protected:
    Limb() {
        figure->GetFrame()->Rotate({1, 2, 0}, 0.7f, kCombineReplace);
        figure->AttachObject(ik);
    }

    void Pose(std::shared_ptr<const kit::CAnimation> keys) {
        figure->PlayAnimationData(MakeData(std::move(keys)));
        figure->Advance(1);
    }
    CVector3 ReachFor(const CVector3& target) {
        ik->GetTarget()->SetPos(target);
        figure->UpdateAttached();
        figure->UpdateSkeleton();
        return GetPosition(*figure, kRightFoot);
    }

    // The right hip doesn't follow its parent in the node order.
    const OrmoPtr<IIkModifier> ik = CreateIkModifier(kRightHip, kRightKnee, kRightFoot, kModifyPosition, nullptr);
};

TEST_F(Limb, ReachesItsTargetOrStretchesTowardsIt) {
    const CVector3 straightDown = Rotated({0, -60, 0}, figure->GetFrame()->GetMatrix());
    // The leg measures 50 + 40 = 90, so the offset of length 500 ends in a stretched leg. The one
    // of about 15.8 stays above the 50 - 40 = 10 of a fully folded leg. `straightDown` lies along
    // the resting leg, where a straight knee gives no plane to bend in.
    for (const float bend : {0.0f, 0.8f, -0.8f}) {
        for (const CVector3& offset :
             {CVector3(30, -50, 20), CVector3(-5, 12, 9), straightDown, CVector3(0, 300, 400)}) {
            Pose(MakeKeys({{kRightKnee, {Turn(bend, {1, 0, 0})}}}));
            const CVector3 hip = GetPosition(*figure, kRightHip);
            const CVector3 reachable = Normalized(offset) * std::min(offset.Length(), 90.0f);
            EXPECT_TRUE(IsNear(ReachFor(hip + offset), hip + reachable, 0.02f)) << bend;
            EXPECT_TRUE(IsNear(GetPosition(*figure, kRightHip), hip));
        }
    }
}

TEST_F(Limb, StaysForATargetAtItsEndOrAtItsRoot) {
    Pose(MakeKeys({{kRightKnee, {Turn(0.8f, {1, 0, 0})}}}));
    const CVector3 knee = GetPosition(*figure, kRightKnee);
    const CVector3 foot = GetPosition(*figure, kRightFoot);
    // A target at the foot asks for no change, and one at the hip gives no direction; both must
    // leave the leg as it is.
    for (const CVector3& target : {foot, GetPosition(*figure, kRightHip)}) {
        EXPECT_TRUE(IsNear(ReachFor(target), foot, 0.01f));
        EXPECT_TRUE(IsNear(GetPosition(*figure, kRightKnee), knee, 0.01f));
    }
}

TEST_F(Limb, FadesItsWeightLinearlyAndTurnsItsEnd) {
    Pose(MakeKeys({}));
    ik->SetFlags(kModifyPosition | kModifyRotation);
    ik->GetTarget()->Rotate(kAxisY, kPi / 2, kCombineReplace);
    ik->BlendTo(0, 1);
    // A second request for the same weight must not restart the fade: 0.75 of one second leaves
    // 0.25, where five seconds would leave 0.85.
    ik->BlendTo(0, 5);
    for (int step = 0; step < 3; ++step) ik->Update(0.25f);
    const CVector3 foot = GetPosition(*figure, kRightFoot);
    const CVector3 hip = GetPosition(*figure, kRightHip);
    // The weight moves the goal a quarter of the way from the foot to the hip but does not lessen
    // the turn: the end takes the target's rotation in full.
    EXPECT_TRUE(IsNear(ReachFor(hip), Lerp(foot, hip, 0.25f), 0.02f));
    EXPECT_TRUE(IsNear(figure->GetNodeMatrix(kRightFoot)->GetAt(), kAxisX));
}

TEST_F(Limb, OverridesABoneInWorldSpaceUntilTheModelGoes) {
    Pose(MakeKick());
    CMatrix wanted;
    wanted.Rotate(kAxisZ, kPi / 2, kCombineReplace);
    wanted.SetPos({1, 2, 3});
    const auto modifier = CreateBoneTransformModifier(kLeftKnee, kModifyPosition | kModifyRotation, &wanted);
    ASSERT_TRUE(figure->ApplyModifier(modifier));
    figure->UpdateSkeleton();
    // The quarter turn about z brings the foot's offset (0, -40, 0) to (40, 0, 0), added to the
    // knee at (1, 2, 3).
    EXPECT_TRUE(IsNear(GetPosition(*figure, kLeftFoot), {41, 2, 3}));

    EXPECT_FALSE(figure->ApplyModifier(CreateBoneTransformModifier(kNodeCount, kModifyPosition, &wanted)));
    figure->SetDff(nullptr);
    EXPECT_FALSE(modifier->Apply());
}

TEST_F(Limb, UpdatesWithoutTheHeapOnceWarm) {
    const auto mirrored = MakeData(MakeKick()->Compress());
    mirrored->SetFlag(true);
    Pose(MakeKick());
    // The 200 frames last 3.3 seconds, so they cover the two-second fade, its end and several
    // wraps of the keys. What the setup allocates comes before the counter.
    figure->PlayAnimationData(mirrored, 2);
    CAllocationCounter allocations;
    for (int frame = 0; frame < 200; ++frame) {
        figure->Advance(1 / 60.0f);
        ReachFor({0, 50, 20});
    }
    EXPECT_EQ(allocations.Take(), 0u);
}

}  // namespace
}  // namespace ormo
