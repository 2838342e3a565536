/*
 * Tests how level objects are tracked, hit and held on to, using a crate that is collidable,
 * skitch object and joint in one. The Crates fixture registers a crate with the collision manager
 * and moves it by a frame's worth at a time; queries, probes and riders then show whether the tree
 * and the volumes followed. A move reaches the tree through ReinsertMovedObjects, so tests go
 * through MoveForAFrame instead of calling Move directly.
 */
#include <functional>

#include "tests/game/physics/test_park.h"
#include "tests/support/platform/broken_contract.h"

namespace zb_skateboarding {
namespace {

/// A solid crate, 100 on a side, that can also be held on to.
class CCrate : public ISkateCollidable, public ISkitchObject, public ISkitchJoint {
public:
    // The box reads its frame and orientation through pointers to this crate's own matrices, so
    // moving m_placement moves the box at its next UpdateTransform. It also means a crate must not
    // be copied while its box is in use.
    CCrate(ICollisionMgr& engine, const CVector3& position)
        : m_box(engine.CreateBoxVolume({-50, -50, -50}, {50, 50, 50})) {
        engine.RemoveVolume(m_box);
        m_placement.SetPos(position);
        m_box->SetFrame(&m_placement);
        m_box->SetOrientation(&m_orientation);
    }

    void Move(const CVector3& offset) { m_placement.Translate(offset, kCombineAfter); }

    bool IsGeometryCollisionOn() const override { return false; }
    // The crate offers its box as a trigger volume and has no geometry volume. The probe and
    // landing tests below hit it through that box.
    bool IsTriggerCollisionOn() const override { return true; }
    OrmoPtr<ICollisionVolume> GetGeometryVolume() const override { return nullptr; }
    OrmoPtr<ICollisionVolume> GetTriggerVolume() const override { return m_box; }
    CVector3 GetCenter() const override { return m_box->GetPosition(); }
    // The squared distance from the centre to a corner, 7500, which is a radius of about 86.6.
    float GetRadiusSquared() const override { return 3 * 50 * 50; }
    void UpdateCollisionVolumes() override { m_box->UpdateTransform(); }
    bool HasMoved() const override { return m_box->GetPosition() != m_box->GetPrevPosition(); }

    // The crate is its own joint whatever point is asked for. The cast is needed because the
    // method is const but hands out a pointer that allows changes.
    OrmoPtr<ISkitchJoint> GetNearestJoint(const CVector3&) const override { return const_cast<CCrate*>(this); }
    std::string GetSkitchName() const override { return "crate"; }
    float GetLoopSeconds() const override { return 0; }
    void DetachSkater() override {}
    const CMatrix& GetMatrix() const override { return m_placement; }
    OrmoPtr<ICollisionVolume> GetVolume() const override { return m_box; }

private:
    CMatrix m_placement;
    CMatrix m_orientation;
    OrmoPtr<ICollBoundBox> m_box;
};

class Crates : public Park {
protected:
    OrmoPtr<CCrate> AddCrate(const CVector3& position) {
        OrmoPtr<CCrate> crate = CreateObject<CCrate>(*engine, position);
        collision->RegisterObject(crate);
        return crate;
    }

    // UpdateObjects runs before the move, so that the step between the previous and the current
    // position is just this offset.
    void MoveForAFrame(CCrate& crate, const CVector3& offset) {
        collision->UpdateObjects();
        crate.Move(offset);
        collision->ReinsertMovedObjects();
    }

    int CountObjectsNear(const CVector3& point, float radius) {
        int count = 0;
        // Query takes a squared radius. The tree can also hold items that are not collidable, such
        // as grind edges; those give a null pointer and add 0.
        tree->Query(point, radius * radius, [&](CQuadTreeItem& item) { count += item.AsCollidable() != nullptr; });
        return count;
    }
};

TEST_F(Crates, TheTreeFollowsAnObjectAndForgetsItWhenItDies) {
    OrmoPtr<CCrate> crate = AddCrate({-1300, 50, -1300});
    EXPECT_EQ(CountObjectsNear({-1300, 0, -1300}, 1), 1);
    EXPECT_EQ(CountObjectsNear({-1000, 0, -1300}, 1), 0);

    MoveForAFrame(*crate, {2600, 0, 2600});
    EXPECT_EQ(CountObjectsNear({-1300, 0, -1300}, 1), 0);
    EXPECT_EQ(CountObjectsNear({}, 5000), 1);
    MoveForAFrame(*crate, {-1300, 0, 0});
    // The crate now sits at x = 0 and reaches across the split. Query returns it even for a far
    // corner, so its results are candidates by place in the tree and not an exact distance test.
    EXPECT_EQ(CountObjectsNear({-2900, 0, -2900}, 1), 1) << "on the root's split";

    // The test gives up its pointer, and after the next update the object must be gone from the
    // tree, so registration must not keep it alive.
    crate.Reset();
    collision->UpdateObjects();
    EXPECT_EQ(CountObjectsNear({}, 5000), 0);
}

TEST_F(Crates, ACallerThatBreaksTheTreeOrTheBodysNeedsIsCaught) {
    const OrmoPtr<CCrate> crate = AddCrate({-1300, 50, -1300});
    // The change runs inside the query's callback. It needs the crate at this spot: with no item
    // found, the callback would not run and nothing would be breached.
    const auto duringAQuery = [&](auto change) {
        tree->Query({-1300, 0, -1300}, 1, [&](CQuadTreeItem& item) { change(item); });
    };
    CTestRider newcomer;
    const struct {
        std::function<void()> breach;
        const char* text;
    } kBreaches[] = {
        {[&] { duringAQuery([&](CQuadTreeItem& item) { tree->Insert(item); }); }, "filed while a query walks"},
        {[&] { duringAQuery([](CQuadTreeItem& item) { item.Refile(); }); }, "while a query walks"},
        {[&] { duringAQuery([](CQuadTreeItem& item) { item.Unfile(); }); }, "unfiled while a query walks"},
        {[&] {
             newcomer.body->Init(newcomer, nullptr, {}, {tunables, collision, nullptr});
         },
         "a world without grinds"},
        {[&] { newcomer.body->Init(newcomer, nullptr, {}, {}); }, "a world without tunables"},
        {[] { (void)CreateObject<CSkaterCollisionMgr>()->Init(nullptr); }, "no engine collision manager"},
        {[] { CreateObject<CSkaterCollisionMgr>()->GetCollisionMgr(); }, "call Init before"},
    };
    for (const auto& [breach, text] : kBreaches) EXPECT_BROKEN_CONTRACT(breach(), text);
    EXPECT_EQ(CountObjectsNear({-1300, 0, -1300}, 1), 1) << "the tree is as it was";
}

TEST_F(Crates, TheNearestOfObjectAndWorldIsHitWithAnOutwardNormal) {
    const OrmoPtr<CCrate> crate = AddCrate({1000, 50, 1000});
    EXPECT_TRUE(IsNear(body.Probe({1000, 500, 1000}, {1000, -500, 1000})->GetPositionA(), {1000, 100, 1000}));
    // The crate's top drops from 100 to -100, below the floor, so the same probe now meets the
    // floor at 0 first.
    MoveForAFrame(*crate, {0, -200, 0});
    EXPECT_TRUE(IsNear(body.Probe({1000, 500, 1000}, {1000, -500, 1000})->GetPositionA(), {1000, 0, 1000}));

    MoveForAFrame(*crate, {0, 200, 0});
    collision->UpdateObjects();
    Place(rider, {1000, 300, 1000}, {});
    ASSERT_TRUE(RunUntil([&] { return body.IsGrounded(); }));
    EXPECT_TRUE(IsNear(body.GetPosition(), {1000, 100 + kRestingHeight, 1000}, 0.01f));
    EXPECT_TRUE(IsNear(body.GetSurfaceNormal(), kAxisY));
}

TEST_F(Crates, ASkitchTakesTheJointsMotionAndItsHeightOnlyWhenGrinding) {
    const OrmoPtr<CCrate> crate = AddCrate({0, 80, 0});
    Place(rider, {0, kRestingHeight, -60}, {});
    body.SetSkitchObject(crate);
    body.ChangeState(kPhysicsSkitch);

    rider.state = SKATER_SKITCH;
    // The rider takes the crate's x and z but keeps its own height. A move of 10 in one frame of a
    // sixtieth of a second gives a velocity of 600, and facing +X is a heading of half pi.
    MoveForAFrame(*crate, {10, 0, 0});
    Run(kFrameTimeStep);
    EXPECT_TRUE(IsNear(body.GetPosition(), {10, kRestingHeight, 0}));
    EXPECT_TRUE(IsNear(body.GetVelocity(), {600, 0, 0}));
    EXPECT_FLOAT_EQ(body.GetHeading(), kPi / 2);

    // In the grinding state the joint's height of 80 is taken as well.
    rider.state = SKATER_SKITCH_GRIND;
    MoveForAFrame(*crate, {10, 0, 0});
    Run(kFrameTimeStep);
    EXPECT_TRUE(IsNear(body.GetPosition(), {20, 80, 0}));
}

}  // namespace
}  // namespace zb_skateboarding
