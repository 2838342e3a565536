/*
 * Runs collision queries against triangle meshes: the manager's current world, a clump's geometry
 * and a single atomic. Meshes are built in code, and lines, spheres and other shapes are then cast
 * at them, with contacts compared to positions worked out by hand. A query returns a contact
 * record and also refreshes the manager's own lists of hit triangles and distances, so those lists
 * have to be read before the next cast. Several tests check lifetimes: what a held record or
 * triangle still shows after later queries, or after its world is replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "engine/collision/collision_mgr.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/blend_dff.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/iclump.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/material.h"
#include "platform/kit/texture.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/engine/near.h"
#include "tests/support/engine/test_mesh.h"

namespace ormo {
namespace {

// Heights stay within 60 of zero, so a cast that starts above 60 and ends below -60 has to cross
// the ground.
float Hills(float x, float z) {
    return 60 * std::sin(x / 170) * std::cos(z / 230);
}

class WorldQueries : public testing::Test {
protected:
    /// A floor of "wood" at height 0 with a block of "stone", 50 high, beside the origin.
    void SetYard() {
        CTestMesh yard;
        yard.Surface("wood").Terrain(2, 500, [](float, float) { return 0.0f; });
        manager->SetWorld(yard.Surface("stone").Block({100, 0, -50}, {200, 50, 50}).MakeWorld());
    }

    ICollisionVolume* Moving(ICollisionVolume* volume, const CVector3& from, const CVector3& to) {
        frame.SetPos(from);
        // The volume takes its start from the matrix here and reads its end through the pointer
        // later, so the second SetPos has to follow. All users share this matrix, so a volume's
        // motion lasts only until the next call.
        volume->SetFrame(&frame);
        frame.SetPos(to);
        return volume;
    }

    static OrmoPtr<IClump> MakeProp(const std::shared_ptr<kit::CGeometry>& geometry) {
        const auto root = std::make_shared<kit::CFrame>();
        const auto clump = std::make_shared<kit::CClump>(root);
        clump->AddAtomic(std::make_shared<kit::CAtomic>(geometry, root));
        const OrmoPtr<CBlendDff> model = CreateObject<CBlendDff>();
        EXPECT_TRUE(model->InitWithClump(clump, "prop", false));
        OrmoPtr<IClump> prop = GetSystemPtr<CCore>()->CreateClump();
        prop->SetDff(model);
        return prop;
    }

    float Random(float reach) { return std::uniform_real_distribution<float>(-reach, reach)(random); }

    OrmoPtr<ICollisionMgr> manager = CreateObject<CCollisionMgr>();
    // Has to stay declared after the manager, since members are initialised in declaration order
    // and this one calls it.
    OrmoPtr<ICollSphere> sphere = manager->CreateSphereVolume({}, 8);
    CMatrix frame;
    std::mt19937 random{3};
};

TEST_F(WorldQueries, AProbeFromAboveFindsTheNearestFloorAndNamesIt) {
    const OrmoPtr<ICollLine> probe = manager->CreateLineVolume({150, 100, 10}, {150, -100, 10});
    EXPECT_FALSE(manager->CollideWithWorld(probe)) << "no world yet";
    SetYard();
    EXPECT_FALSE(manager->GetLastSurfaceName());

    // The line passes the stone's top at y = 50 and then the floor at y = 0. Both triangles are
    // listed, while the contact's position is that of the nearer one.
    const OrmoPtr<ICollData> contact = manager->CollideWithWorld(probe);
    ASSERT_TRUE(contact);
    EXPECT_TRUE(IsNear(contact->GetPositionA(), {150, 50, 10}));
    EXPECT_EQ(contact->GetContactPoint(), kAxisY);
    EXPECT_EQ(contact->GetHitTriangles()->GetSize(), 2u);
    EXPECT_EQ(manager->GetHitDistances()->GetSize(), manager->GetHitTriangles()->GetSize());
    EXPECT_EQ(manager->GetLastSurfaceName(), "stone");

    const OrmoPtr<ICollLine> fromBelow = manager->CreateLineVolume(probe->GetEnd(), probe->GetStart());
    // Upwards, the plain query reports no contact, yet the data query still returns a record with
    // two triangles. The two are not interchangeable for a caller that only checks for a hit.
    EXPECT_FALSE(manager->CollideWithWorld(fromBelow));
    EXPECT_EQ(manager->CollideWithWorldData(fromBelow)->GetHitTriangles()->GetSize(), 2u);
    manager->SetWorld(nullptr);
    EXPECT_FALSE(manager->GetLastSurfaceName());
}

TEST_F(WorldQueries, AProbeFollowsTheWorldsSectionItsEndsAndItsFrame) {
    SetYard();
    const OrmoPtr<ICollLine> probe = manager->CreateLineVolume({0, 100, 0}, {0, -100, 0});
    // Each call runs a new query, so the check for a hit and the comparison after it are two
    // separate casts.
    const auto hitAt = [&]() -> std::optional<CVector3> {
        const OrmoPtr<ICollData> contact = manager->CollideWithWorld(probe);
        return contact ? std::optional(contact->GetPositionA()) : std::nullopt;
    };
    ASSERT_TRUE(hitAt());
    EXPECT_TRUE(IsNear(*hitAt(), {0, 0, 0}));

    CTestMesh raised;
    const OrmoPtr<IWorld> other = raised.Terrain(2, 500, [](float, float) { return 30.0f; }).MakeWorld();
    // The section is changed on the world the manager already holds, without another SetWorld, so
    // the next query has to pick it up by itself.
    manager->GetWorld()->SetBsp(other->GetBsp());
    ASSERT_TRUE(hitAt()) << "the world's new section";
    EXPECT_TRUE(IsNear(*hitAt(), {0, 30, 0}));
    manager->GetWorld()->SetBsp(nullptr);
    EXPECT_FALSE(hitAt()) << "the empty fallback";

    manager->GetWorld()->SetBsp(other->GetBsp());
    // Created far from the floor and then moved over it by its ends alone. A query still using the
    // line's place at creation would miss.
    const OrmoPtr<ICollLine> moved = manager->CreateLineVolume({5150, 100, 5150}, {5150, -100, 5150});
    moved->SetStart({400, 100, -400});
    moved->SetEnd({400, -100, -400});
    const OrmoPtr<ICollData> contact = manager->CollideWithWorld(moved);
    ASSERT_TRUE(contact) << "its ends set over the floor";
    EXPECT_TRUE(IsNear(contact->GetPositionA(), {400, 30, -400}));

    probe->SetStart({2150, 100, 10});
    probe->SetEnd({2150, -100, 10});
    EXPECT_FALSE(hitAt()) << "beyond the floor";
    CMatrix back;
    // The frame shifts the line's ends: 2150 - 2000 = 150. The hit is at height 30 because the
    // current section is the raised terrain, which has no stone block.
    back.SetPos({-2000, 0, 0});
    probe->SetFrame(&back);
    ASSERT_TRUE(hitAt()) << "moved back over it";
    EXPECT_TRUE(IsNear(*hitAt(), {150, 30, 10}));
}

TEST_F(WorldQueries, AReusedRecordListsOnlyItsNewHitsAndLeavesAHeldTriangleAlone) {
    SetYard();
    const OrmoPtr<ICollLine> probe = manager->CreateLineVolume({}, {});
    using Query = OrmoPtr<ICollData> (ICollisionMgr::*)(const ICollisionVolume*);
    // Both queries fill records in their own way, so each has to show that nothing from an earlier
    // hit is left behind.
    for (const Query query : {&ICollisionMgr::CollideWithWorld, &ICollisionMgr::CollideWithWorldData}) {
        const auto cast = [&](float x) {
            probe->SetStart({x, 100, 10});
            probe->SetEnd({x, -100, 10});
            return (*manager.*query)(probe);
        };
        const auto cornersOf = [](const ICollTriangle& triangle) {
            return std::array{triangle.GetVertex0(), triangle.GetVertex1(), triangle.GetVertex2()};
        };
        // Through the stone's top and the floor under it; the record goes back to the pool at once.
        const OrmoPtr<ICollTriangle> held = cast(150)->GetHitTriangles()->Get(0);
        // Copies of the triangle's values, taken while only the triangle itself is held and before
        // another cast can reuse its record.
        const std::array<CVector3, 3> corners = cornersOf(*held);
        const int32_t index = held->GetIndex();
        const kit::CMaterial* material = held->GetMaterial();

        // Only the floor lies at x = -300. A record that kept its two earlier hits would list more
        // than one here.
        const OrmoPtr<ICollData> floor = cast(-300);
        ASSERT_EQ(floor->GetHitTriangles()->GetSize(), 1u);
        EXPECT_EQ(manager->GetHitDistances()->GetSize(), 1u);
        EXPECT_EQ(manager->GetHitTriangles()->Get(0)->GetIndex(), floor->GetHitTriangles()->Get(0)->GetIndex());
        const OrmoPtr<ICollTriangle> under = floor->GetHitTriangles()->Get(0);
        // The held triangle is still referenced, so the new hit needs another object. Writing into
        // the old one would change the corners, index or material compared below.
        EXPECT_NE(under, held);
        EXPECT_EQ(under->GetVertex0().y, 0);
        EXPECT_EQ(cornersOf(*held), corners);
        EXPECT_EQ(held->GetIndex(), index);
        EXPECT_EQ(held->GetMaterial(), material);
    }
}

TEST_F(WorldQueries, AHeldRecordListsItsTrianglesAfterItsWorldHasGone) {
    SetYard();
    const OrmoPtr<ICollLine> probe = manager->CreateLineVolume({150, 100, 10}, {150, -100, 10});
    const OrmoPtr<ICollData> contact = manager->CollideWithWorld(probe);
    ASSERT_TRUE(contact);
    // The yard's geometry goes with it: only the record's own copies of its hits are left.
    manager->SetWorld(CTestMesh().Terrain(2, 50, [](float, float) { return -1000.0f; }).MakeWorld());

    ICollTriangleSeq* triangles = contact->GetHitTriangles();
    ASSERT_EQ(triangles->GetSize(), 2u) << "the stone's top and the floor under it";
    std::array<float, 2> heights{};
    std::array<std::string, 2> surfaces;
    for (uint32_t i = 0; i < 2; ++i) {
        const ICollTriangle& triangle = *triangles->Get(i);
        heights[i] = triangle.GetVertex0().y;
        ASSERT_TRUE(triangle.GetMaterial() && triangle.GetMaterial()->texture);
        surfaces[i] = triangle.GetMaterial()->texture->GetName();
        EXPECT_EQ(triangle.GetNormal(), kAxisY);
    }
    // Sorted because the order in which a record lists its hits is not part of what is checked.
    // Heights and surfaces are sorted apart, so they are not matched to each other.
    std::ranges::sort(heights);
    std::ranges::sort(surfaces);
    EXPECT_EQ(heights, (std::array{0.0f, 50.0f}));
    EXPECT_EQ(surfaces, (std::array<std::string, 2>{"stone", "wood"}));
}

TEST_F(WorldQueries, EverySolidShapeStopsAtAWall) {
    SetYard();
    const OrmoPtr<ICollisionVolume> shapes[] = {sphere, manager->CreateCapsuleVolume({}, 8, 20),
                                                manager->CreateBoxVolume({-8, -8, -8}, {8, 8, 8})};
    for (ICollisionVolume* shape : shapes) {
        // The wall is at x = 100 and each shape reaches 8 along X, so its centre stops at 92. From
        // 91 the shape starts with its front at 99, already close to the wall, and has to stop at
        // the same place.
        for (const float startX : {0.0f, 91.0f}) {
            const OrmoPtr<ICollData> contact = manager->CollideWithWorld(Moving(shape, {startX, 25, 0}, {400, 25, 0}));
            ASSERT_TRUE(contact) << "type " << shape->GetType() << " from " << startX;
            EXPECT_TRUE(IsNear(contact->GetPositionA(), {92, 25, 0}));
            EXPECT_TRUE(IsNear(contact->GetContactPoint(), -kAxisX));
        }
    }
}

TEST_F(WorldQueries, NothingSlipsThroughTerrainAndWarmQueriesAllocateNothing) {
    // The name has 26 characters, more than the common standard libraries keep inside a
    // std::string, so a query that copied it into a new string would show up as an allocation.
    manager->SetWorld(CTestMesh().Surface("a_long_name_for_some_grass").Terrain(40, 97, Hills).MakeWorld());
    const OrmoPtr<ICollLine> probe = manager->CreateLineVolume({}, {});
    const auto countMisses = [&] {
        // Seeding again makes every run repeat the same casts, so the measured run needs no more
        // room than the runs before it.
        random.seed(3);
        int misses = 0;
        for (int i = 0; i < 3000; ++i) {
            const CVector3 from(Random(1500), 100, Random(1500));
            // The sphere starts at 100 with radius 8, clear of the highest ground at 60, and ends
            // at -300, so a missing contact means that it slipped through.
            misses += !manager->CollideWithWorld(Moving(sphere, from, from + CVector3(Random(300), -400, Random(300))));
            // Straight down onto the diagonal that two triangles share.
            probe->SetStart({from.x, 100, from.x});
            probe->SetEnd({from.x, -100, from.x});
            misses += !manager->CollideWithWorld(probe);
        }
        return misses;
    };
    EXPECT_EQ(countMisses() + countMisses(), 0);
    // Counting starts after two full runs, when pools and lists have grown to the size these
    // queries need.
    CAllocationCounter allocations;
    countMisses();
    EXPECT_EQ(allocations.Take(), 0u);
}

TEST_F(WorldQueries, ARayThatEndsOnTheGroundMeetsItAtItsEndInTheKitAndTheManagerAlike) {
    manager->SetWorld(CTestMesh().Terrain(40, 97, Hills).MakeWorld());
    const OrmoPtr<ICollLine> probe = manager->CreateLineVolume({}, {});
    // The manager's time of the contact and the kit's least fraction of the line, which the manager hands on.
    const auto cast = [&](const CVector3& from, const CVector3& to) {
        probe->SetStart(from);
        probe->SetEnd(to);
        const OrmoPtr<ICollData> contact = manager->CollideWithWorld(probe);
        const std::span<const float> fractions = manager->GetHitDistances()->Items();
        // The least of an empty range is undefined, so a miss has to be turned into an empty
        // optional first.
        return std::pair{contact ? std::optional(contact->GetTimeOfImpact()) : std::nullopt,
                         fractions.empty() ? std::nullopt : std::optional(std::ranges::min(fractions))};
    };
    for (int ray = 0; ray < 500; ++ray) {
        SCOPED_TRACE(ray);
        const CVector3 from(Random(1500), 150 + Random(50), Random(1500));
        // Starts lie between 100 and 200 and ends 300 lower, between -200 and -100, so each ray
        // starts above the hills and ends below them.
        const CVector3 through = from + CVector3(Random(100), -300, Random(100));
        const std::optional<float> crossing = cast(from, through).first;
        ASSERT_TRUE(crossing);
        // Rounding leaves an end on the ground to either side of it; one a hair short of it still touches.
        const CVector3 ground = Lerp(from, through, *crossing);
        // The second end is short by 5e-5 of the way: on a drop of 150 it stops 0.0075 above the
        // ground. Extending the line to the ground would give about 1.00005, outside the tolerance
        // below, so a touch has to be reported at the end itself.
        for (const CVector3& end : {ground, Lerp(from, ground, 1 - 5e-5f)}) {
            const auto [time, fraction] = cast(from, end);
            ASSERT_TRUE(time && fraction);
            EXPECT_NEAR(*time, 1, 1e-5);
            EXPECT_NEAR(*fraction, 1, 1e-5);
        }
        // On the same drop this end is 1.5 above the ground. Both values have to be empty, so a
        // miss also clears the manager's distances from the cast before.
        EXPECT_EQ(cast(from, Lerp(from, ground, 0.99f)), std::pair(std::optional<float>(), std::optional<float>()))
            << "well short of it";
    }
}

TEST_F(WorldQueries, AFastSphereHitsAMovedAndTurnedPropEvenAfterItsTwinIsGone) {
    const auto geometry = CTestMesh().Block({200, -50, -5}, {300, 50, 5}).MakeGeometry();
    const OrmoPtr<IClump> prop = MakeProp(geometry);
    const OrmoPtr<ICollClump> volume = manager->CreateClumpVolume(prop);
    // Both props share one geometry. Removing the twin's volume must not take away the triangle
    // tree that the first volume still uses.
    manager->RemoveVolume(manager->CreateClumpVolume(MakeProp(geometry)));
    EXPECT_TRUE(geometry->GetTriangleTree());

    // The turn comes first and the shift after it. The block's x range 200 to 300 becomes z = -300
    // to -200, and its z range of 5 either way becomes x = 4995 to 5005.
    prop->GetFrame()->Rotate(kAxisY, kPi / 2, kCombineReplace);
    prop->GetFrame()->Translate({5000, 0, 0}, kCombineAfter);
    const OrmoPtr<ICollData> contact = volume->CollideWithGeometry(Moving(sphere, {4900, 0, -250}, {5100, 0, -250}));
    ASSERT_TRUE(contact);
    // The near face is at 4995 and the sphere's radius is 8, which gives 4987. Neighbouring floats
    // are about 0.0005 apart at this size, hence the wider tolerance.
    EXPECT_TRUE(IsNear(contact->GetPositionA(), {4987, 0, -250}, 0.01f));
    EXPECT_TRUE(IsNear(contact->GetContactPoint(), -kAxisX));
    EXPECT_TRUE(volume->CollideWithGeometry(manager->CreateLineVolume({5000, 90, -250}, {5000, 0, -250})));
    // This path would hit the block if it had been shifted but not turned, since it would then
    // span x = 5200 to 5300 around z = 0.
    EXPECT_FALSE(volume->CollideWithGeometry(Moving(sphere, {5250, 0, -100}, {5250, 0, 100})));
}

TEST_F(WorldQueries, AnAtomicIsFoundByItsSphereAndItsTriangles) {
    SetYard();
    const OrmoPtr<IAtomic> atomic = GetSystemPtr<CCore>()->CreateAtomic(kit::kGeometryPositions);
    atomic->GetRwAtomic()->SetGeometry(CTestMesh().Block({-10, -10, -10}, {10, 10, 10}).MakeGeometry());
    atomic->GetFrame()->Translate({0, 300, 0}, kCombineReplace);
    (void)manager->GetWorld()->AddElement(atomic);  // Always true.
    // This motion stays in force for the rest of the test. The cube's top is at 310, so the sphere
    // touches it with its centre at 318, before the end at 315.
    Moving(sphere, {0, 400, 0}, {0, 315, 0});
    EXPECT_EQ(manager->QueryWorldAtomics(sphere)->GetSize(), 0u) << "it has no volume yet";

    const OrmoPtr<ICollisionVolume> volume = atomic->CreateAtomicCollisionVolume(manager);
    EXPECT_EQ(manager->QueryWorldAtomics(sphere)->Get(0), volume);
    EXPECT_TRUE(volume->Test(sphere) && sphere->Collide(volume));
    // Collide finds the atomic's volume, but CollideWithGeometry called on the sphere gives
    // nothing for it. The triangles are reached through QueryAtomicTriangles below.
    EXPECT_FALSE(sphere->CollideWithGeometry(volume));

    EXPECT_TRUE(manager->BuildGeometryCollisionData(atomic));
    // A second build is refused while the first one's data is there, and Destroy then reports that
    // it had something to remove.
    EXPECT_FALSE(manager->BuildGeometryCollisionData(atomic));
    EXPECT_TRUE(manager->DestroyGeometryCollisionData(atomic));
    // The triangle query has to work with the prebuilt data already destroyed.
    const OrmoPtr<ICollData> contact = sphere->CollideTriangles(manager->QueryAtomicTriangles(sphere, atomic));
    ASSERT_TRUE(contact);
    EXPECT_TRUE(IsNear(contact->GetPositionA(), {0, 318, 0}));
}

}  // namespace
}  // namespace ormo
