/*
 * Checks how a frame's matrix responds to moves, turns, aims and parenting, and how a box grows
 * and is resized. The frame tests start from FrameAt, whose frame holds a translation and no turn,
 * and then read single parts of the matrix back. Unturned, the right, up and at directions are the
 * X, Y and Z axes, so an expected vector tells where an axis has been carried.
 */
#include "engine/render/core/frame.h"

#include <gtest/gtest.h>

#include "engine/render/core/bounds.h"
#include "tests/support/engine/near.h"

namespace ormo {
namespace {

OrmoPtr<IFrame> FrameAt(const CVector3& position) {
    OrmoPtr<IFrame> frame = CFrame::New();
    frame->Translate(position, kCombineReplace);
    return frame;
}

// A quarter turn about Y carries Z to X, so the frame looks along X in all three modes; only the
// position tells them apart. kCombineBefore leaves (5, 0, 0) alone, kCombineAfter swings it round
// the origin to (0, 0, -5), and kCombineReplace drops it.
TEST(Frame, CombinesATurnAsTheModeSays) {
    const std::pair<CombineMode, CVector3> kPositions[] = {
        {kCombineBefore, {5, 0, 0}}, {kCombineAfter, {0, 0, -5}}, {kCombineReplace, {0, 0, 0}}};
    for (const auto& [mode, position] : kPositions) {
        const auto byEuler = FrameAt({5, 0, 0});
        const auto byAxis = FrameAt({5, 0, 0});
        const auto byDirections = FrameAt({5, 0, 0});
        byEuler->RotateEuler(0, 90, 0, mode);
        byAxis->Rotate(kAxisY, kPi / 2, mode);
        // The lengths 3 and 7 differ on purpose: only the directions may count, with no scale
        // reaching the matrix.
        byDirections->RotateTo(kAxisZ * 3, kAxisX * 7, mode);
        for (const auto& frame : {byEuler, byAxis, byDirections}) {
            EXPECT_TRUE(IsNear(frame->GetMatrix().GetPos(), position)) << mode;
            EXPECT_TRUE(IsNear(frame->GetMatrix().GetAt(), kAxisX)) << mode;
        }
    }
}

TEST(Frame, TurnsAboutXThenY) {
    const auto frame = FrameAt({});
    // The X turn takes up from Y to Z, and the Y turn then takes Z to X. In the other order up
    // would end on Z.
    frame->RotateEuler(90, 90, 0, kCombineReplace);
    EXPECT_TRUE(IsNear(frame->GetMatrix().GetUp(), kAxisX));
}

TEST(Frame, AimsWithoutMovingAndSurvivesTargetsThatGiveNoDirection) {
    const auto frame = FrameAt({1, 2, 3});
    // The target is a point, not a direction: from (1, 2, 3) to (1, 12, 3) is (0, 10, 0), which is
    // along Y.
    frame->PointAt({1, 12, 3});
    EXPECT_TRUE(IsNear(frame->GetMatrix().GetAt(), kAxisY));
    EXPECT_TRUE(IsNear(frame->GetMatrix().GetPos(), {1, 2, 3}));

    frame->LookAt({}, {0, 0, 10}, kAxisY);
    EXPECT_EQ(frame->GetMatrix(), CMatrix());
    // None of these three calls has a usable answer: the target is the frame's own place, the two
    // directions are opposite, and the look runs along its up. Each must leave the matrix as it
    // was.
    frame->PointAt({});
    frame->RotateTo(kAxisX, -kAxisX, kCombineAfter);
    frame->LookAt({}, {0, 9, 0}, kAxisY);
    EXPECT_EQ(frame->GetMatrix(), CMatrix());
}

// Built from the up axis alone, the picture's up would point to about +X for a lean of 2e-5 and to
// about -X for -2e-5, a half turn between two looks.
TEST(Frame, ALookThatPassesByItsUpNeverTurnsThePictureOver) {
    // Straight down from above, wobbling by less than a hair across the vertical, as a camera over a skater might.
    const CVector3 kDownwards[] = {{0.02f, -1, 0}, {2e-5f, -1, 1e-6f}, {-2e-5f, -1, 1e-6f}, {-1e-6f, -1, -3e-6f},
                                   {1e-6f, -1, 0}, {0.02f, -1, 0},     {0.3f, -1, 0.2f}};
    const auto frame = FrameAt({});
    frame->LookAt({}, {1, 0, 0}, kAxisY);
    for (const CVector3& downwards : kDownwards) {
        SCOPED_TRACE(testing::Message() << downwards.x << ", " << downwards.z);
        // Taken anew for each look, so each picture is compared with the one just before it and
        // not with the first.
        const CMatrix before = frame->GetMatrix();
        frame->LookAt({0, 500, 0}, CVector3(0, 500, 0) + downwards * 100, kAxisY);
        const CMatrix after = frame->GetMatrix();
        EXPECT_GT(after.GetUp().Dot(before.GetUp()), 0) << "the picture turned over";
        EXPECT_TRUE(IsNear(after.GetPos(), {0, 500, 0}));
    }
    // Away from the vertical the up direction rules again.
    EXPECT_TRUE(IsNear(frame->GetMatrix().GetRight(), Normalized(Cross(kAxisY, {0.3f, -1, 0.2f}))));
}

TEST(Frame, LetsGoOfItsChildrenOnlyWhenItOwnsTheKitFrame) {
    auto parent = FrameAt({10, 0, 0});
    const auto child = FrameAt({0, 1, 0});
    parent->AddChild(child);
    // This second wrapper did not create the kit frame, so its end must leave the child attached.
    // When the creating wrapper goes, the child's world place falls back to its own (0, 1, 0).
    CFrame::Wrap(parent->GetRwFrame()).Reset();
    EXPECT_TRUE(IsNear(child->GetWorldMatrix().GetPos(), {10, 1, 0}));
    parent.Reset();
    EXPECT_TRUE(IsNear(child->GetWorldMatrix().GetPos(), {0, 1, 0}));
}

TEST(Box, GrowsFromTheOriginAndKeepsWhatASetterLeavesOut) {
    const auto box = CreateObject<CBox>();
    // A new box is the single point at the origin and not an empty one, so x runs from 0 to 6
    // instead of from 4 to 6.
    box->AddSphere({5, 0, 0}, 1);
    EXPECT_EQ(box->GetMin(), CVector3(0, -1, -1));
    EXPECT_EQ(box->GetMax(), CVector3(6, 1, 1));
    // The size stays 6 by 2 by 2, so x starts at 10 - 3 = 7. SetHalfSize then keeps the centre,
    // which puts the maximum at 10 + 1 = 11.
    box->SetCentre({10, 0, 0});
    EXPECT_EQ(box->GetMin(), CVector3(7, -1, -1));
    box->SetHalfSize({1, 2, 3});
    EXPECT_EQ(box->GetMax(), CVector3(11, 2, 3));
}

}  // namespace
}  // namespace ormo
