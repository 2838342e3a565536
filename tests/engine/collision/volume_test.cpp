/*
 * Checks the collision volumes against one another, with no world involved: which pairs of types
 * have an overlap test or a swept contact, in either argument order, and what the contact then
 * reports. One manager makes the volumes and one shared matrix gives them motion, so a volume has
 * to be moved before it is tested or collided. The later tests cover the sweep's start and end,
 * the extents of capsules and planes, broken contracts, registrations and held contact records.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/collision/collision_mgr.h"
#include "engine/collision/math/box.h"
#include "engine/collision/math/plane.h"
#include "tests/support/engine/near.h"
#include "tests/support/platform/broken_contract.h"

namespace ormo {
namespace {

class Volumes : public testing::Test {
protected:
    Volumes() { quarterTurn.Rotate(kAxisY, kPi / 2, kCombineReplace); }

    /// Every shape reaches 10 from its centre along X.
    OrmoPtr<ICollisionVolume> Make(VolumeType type) {
        switch (type) {
            case kVolumeSphere: return manager->CreateSphereVolume({}, 10);
            case kVolumeCapsule: return manager->CreateCapsuleVolume({}, 10, 40);
            case kVolumePlane: return manager->CreatePlaneVolume({}, -kAxisX, 80, 80);
            case kVolumeLine: return manager->CreateLineVolume({-100, 0, 0}, {100, 0, 0});
            default: break;
        }
        const OrmoPtr<ICollBoundBox> box = manager->CreateBoxVolume({-10, -10, -10}, {10, 10, 10});
        // A cube turned a quarter about Y fills the same space, so the expected times hold for it
        // as for the plain box.
        if (type == kVolumeOrientedBox) box->SetOrientation(&quarterTurn);
        return box;
    }

    /// Makes this frame's motion of the volume run from `from` to `to`.
    void Move(ICollisionVolume* volume, const CVector3& from, const CVector3& to) {
        frame.SetPos(from);
        // The volume stores the matrix as it is now for the start and keeps the pointer, so the
        // next SetPos sets the end. With both positions set first there would be no motion. The
        // matrix is shared: moving a second volume also shifts the end of the first.
        volume->SetFrame(&frame);
        frame.SetPos(to);
    }

    OrmoPtr<ICollisionMgr> manager = CreateObject<CCollisionMgr>();
    CMatrix quarterTurn;
    CMatrix frame;
};

TEST_F(Volumes, EachPairHasItsTestsInEitherOrder) {
    constexpr float kNoContact = -1;
    // Times are fractions of the 200 units from x = -100 to 100. Two shapes that each reach 10
    // touch at x = -20, so 80 / 200 = 0.4. A line or plane adds no reach, so against a sphere
    // contact comes at x = -10, 90 / 200 = 0.45, and a line crosses a plane at x = 0, 0.5.
    const struct {
        VolumeType mover, target;
        bool overlaps;
        float time;
        // Signs along X of what GetContactPoint and GetNormal return, which are directions here
        // and not positions. A 0 expects a zero vector.
        float firstNormalX = -1, secondNormalX = 1;
    } kPairs[] = {
        {kVolumeBox, kVolumeBox, true, 0.4f},
        {kVolumeBox, kVolumeOrientedBox, true, 0.4f},
        {kVolumeOrientedBox, kVolumeOrientedBox, true, 0.4f},
        {kVolumeSphere, kVolumeBox, true, 0.4f},
        {kVolumeSphere, kVolumeOrientedBox, true, 0.4f, 1, -1},
        {kVolumeSphere, kVolumeSphere, true, 0.4f, -1, 0},
        {kVolumeSphere, kVolumePlane, true, 0.45f},
        {kVolumeLine, kVolumeSphere, false, 0.45f, -1, -1},
        {kVolumeLine, kVolumeOrientedBox, false, 0.45f},
        {kVolumeLine, kVolumePlane, false, 0.5f},
        {kVolumeCapsule, kVolumeSphere, true, kNoContact},
        {kVolumeCapsule, kVolumeOrientedBox, true, kNoContact},
        {kVolumeCapsule, kVolumeCapsule, true, kNoContact},
        {kVolumeCapsule, kVolumePlane, true, kNoContact},
        {kVolumeCapsule, kVolumeBox, false, kNoContact},
        {kVolumeLine, kVolumeBox, false, kNoContact},
        {kVolumeOrientedBox, kVolumePlane, false, kNoContact},
    };
    for (const auto& pair : kPairs) {
        SCOPED_TRACE(testing::Message() << "types " << pair.mover << " and " << pair.target);
        const OrmoPtr<ICollisionVolume> mover = Make(pair.mover);
        const OrmoPtr<ICollisionVolume> target = Make(pair.target);
        if (pair.mover != kVolumeLine) Move(mover, {-100, 0, 0}, {100, 0, 0});
        // Neither end of a solid mover's path touches the target at the origin, so a true result
        // means that the test covers the whole path.
        EXPECT_EQ(mover->Test(target), pair.overlaps);
        EXPECT_EQ(target->Test(mover), pair.overlaps);

        const OrmoPtr<ICollData> contact = mover->Collide(target);
        const OrmoPtr<ICollData> reversed = target->Collide(mover);
        ASSERT_EQ(contact != nullptr, pair.time != kNoContact);
        ASSERT_EQ(reversed != nullptr, pair.time != kNoContact);
        if (contact) {
            EXPECT_NEAR(contact->GetTimeOfImpact(), pair.time, 1e-5f);
            EXPECT_TRUE(IsNear(contact->GetPositionA(), {-100 + 200 * pair.time, 0, 0}));
            EXPECT_TRUE(IsNear(reversed->GetPositionB(), contact->GetPositionA()));
            EXPECT_TRUE(IsNear(contact->GetContactPoint(), kAxisX * pair.firstNormalX));
            EXPECT_TRUE(IsNear(contact->GetNormal(), kAxisX * pair.secondNormalX));
            EXPECT_EQ(contact->GetHitTriangles()->GetSize(), 0u);
        }

        if (pair.mover == kVolumeLine) continue;
        // The widest target, the plane, reaches z = 40 and a mover reaches 10 sideways from z =
        // 60, which leaves a gap of 10.
        Move(mover, {-100, 0, 60}, {100, 0, 60});
        EXPECT_FALSE(mover->Test(target) || mover->Collide(target)) << "passing by";
    }
}

TEST_F(Volumes, AMovingPlaneMeetsARestingSphereWhereItStartedFrom) {
    const OrmoPtr<ICollisionVolume> sphere = Make(kVolumeSphere);
    const OrmoPtr<ICollisionVolume> plane = Make(kVolumePlane);
    Move(plane, {100, 0, 0}, {-100, 0, 0});
    const OrmoPtr<ICollData> contact = sphere->Collide(plane);
    ASSERT_TRUE(contact);
    EXPECT_NEAR(contact->GetTimeOfImpact(), 0.45f, 1e-5f);
    EXPECT_TRUE(IsNear(contact->GetPositionB(), {10, 0, 0}));
    EXPECT_TRUE(sphere->Test(plane));

    // Sideways, in its own plane, it passes the sphere by: its corners go along with its centre.
    Move(plane, {5, 0, 200}, {5, 0, 100});
    // At x = 5 an endless plane would cut the sphere of radius 10. This one is 80 wide and comes
    // no closer than z = 60, so its edges decide the miss.
    EXPECT_FALSE(sphere->Test(plane));
    EXPECT_FALSE(sphere->Collide(plane));
}

TEST_F(Volumes, ASweepRunsFromTheStoredMatrixToTheFrame) {
    const OrmoPtr<ICollSphere> sphere = manager->CreateSphereVolume({0, 5, 0}, 1);
    EXPECT_EQ(sphere->GetPrevPosition(), sphere->GetPosition());
    Move(sphere, {1, 0, 0}, {2, 0, 0});
    EXPECT_EQ(sphere->GetPrevPosition(), CVector3(1, 5, 0));
    EXPECT_EQ(sphere->GetPosition(), CVector3(2, 5, 0));
    // Attaching another frame leaves the stored start alone. UpdateTransform then brings the start
    // up to the current matrix, which ends the sweep.
    sphere->AttachFrame(&quarterTurn);
    EXPECT_EQ(sphere->GetPrevPosition(), CVector3(1, 5, 0));
    sphere->UpdateTransform();
    EXPECT_EQ(sphere->GetPrevPosition(), sphere->GetPosition());
}

TEST_F(Volumes, UprightCapsulesReachTheirWholeLengthUpAndDown) {
    const OrmoPtr<ICollisionVolume> upper = Make(kVolumeCapsule);
    // Equal ends leave no sweep. Each capsule reaches 40 from its centre, so they part at a
    // distance of 80, where touching no longer counts.
    Move(upper, {0, 79, 0}, {0, 79, 0});
    EXPECT_TRUE(upper->Test(Make(kVolumeCapsule)));
    Move(upper, {0, 80, 0}, {0, 80, 0});
    EXPECT_FALSE(upper->Test(Make(kVolumeCapsule)));
}

TEST_F(Volumes, ALevelPlaneIsWideAlongXAndFollowsItsOrientation) {
    const OrmoPtr<ICollPlane> plane = manager->CreatePlaneVolume({0, 7, 0}, kAxisY, 20, 4);
    EXPECT_TRUE(IsNear(plane->GetWorldCorner(1), {10, 7, -2}));
    plane->SetOrientation(&quarterTurn);
    // The quarter turn takes (x, z) to (z, -x): (10, -2) becomes (-2, -10), and the height stays
    // 7.
    EXPECT_TRUE(IsNear(plane->GetWorldCorner(1), {-2, 7, -10}));
}

TEST_F(Volumes, ACornerAFaceOrANormalThatIsNotThereIsABrokenContract) {
    const OrmoPtr<ICollPlane> plane = manager->CreatePlaneVolume({0, 7, 0}, kAxisY, 20, 4);
    const struct {
        const char* what;
        std::function<void()> call;
        const char* text;
    } kCalls[] = {
        {"a plane's fifth corner", [&] { plane->GetLocalCorner(4); }, "corner 4 of 4"},
        {"a box's seventh face",
         [] {
             BoxFace(6, {1, 1, 1});
         },
         "face 6 of 6"},
        {"a plane without a normal",
         [] {
             CTPlane({0, 0, 0}, {0, 0, 0});
         },
         "a zero normal"},
    };
    for (const auto& call : kCalls) {
        SCOPED_TRACE(call.what);
        EXPECT_BROKEN_CONTRACT(call.call(), call.text);
    }
}

TEST_F(Volumes, TheManagerHoldsAVolumeOncePerRegistration) {
    const OrmoPtr<ICollisionVolume> sphere = Make(kVolumeSphere);
    manager->AddVolume(sphere);
    // Creation registers the sphere once and AddVolume again, so with the test's own pointer the
    // count starts at 3. The third removal finds no registration left and changes nothing.
    for (const uint32_t references : {2, 1, 1}) {
        manager->RemoveVolume(sphere);
        EXPECT_EQ(sphere->GetRefCount(), references);
    }
}

TEST_F(Volumes, AHeldRecordIsNeverReused) {
    const OrmoPtr<ICollisionVolume> mover = Make(kVolumeSphere);
    const OrmoPtr<ICollisionVolume> target = Make(kVolumeSphere);
    manager.Reset();
    std::vector<OrmoPtr<ICollData>> records;
    for (int i = 0; i < 40; ++i) {
        // The spheres touch at x = -20, which is i units along a path of 100: i = 7 gives 0.07. If
        // a held record were handed out again, earlier entries would show later times.
        Move(mover, {-20.0f - i, 0, 0}, {80.0f - i, 0, 0});
        records.push_back(mover->Collide(target));
    }
    for (int i = 0; i < 40; ++i) EXPECT_NEAR(records[i]->GetTimeOfImpact(), i / 100.0f, 1e-5f);
}

}  // namespace
}  // namespace ormo
