/*
 * Exercises edges at two levels: a grind line named or ridden directly through CEdgeRide, and
 * riders in the Park fixture who find an edge, travel or hold on it and leave it. Most tests place
 * a rider, ask for an edge, step the body, then read its state, position, edge names and posted
 * events. Lines built by hand here are named and then inserted into the tree, since a rider
 * searches the tree.
 */
#include <gmock/gmock.h>

#include "engine/anim/animation_factory.h"
#include "engine/render/animation/ispline.h"
#include "game/base/game_events.h"
#include "game/skater/camera/game_camera.h"
#include "tests/game/physics/test_park.h"

namespace zb_skateboarding {
namespace {

using testing::ElementsAre;

// Each point goes in at the current count, so control points keep the order of the vector. The
// edit has to be closed before the spline is handed on.
OrmoPtr<ISpline> MakeSpline(const std::vector<CVector3>& points, uint32_t flags = 0) {
    OrmoPtr<ISpline> spline = CreateSpline();
    spline->SetSplineType(kSplineSmooth);
    spline->SetSplineFlags(flags);
    spline->BeginEdit(kSplineEditWrite);
    for (const CVector3& point : points) {
        spline->InsertControlPoint(spline->GetControlPointCount())->GetData().position = point;
    }
    spline->EndEdit();
    return spline;
}

TEST(GrindEdge, TakesItsNameAndKindFromItsFile) {
    // Both slash styles end the directory part, and the extension is dropped. The kind is a set of
    // flags, so one name can yield two at once.
    const std::tuple<const char*, const char*, uint32_t> kFiles[] = {
        {"ramp_rail.spl", "ramp_rail", kEdgeRamp},
        {"a/grind_rail.spl", "grind_rail", kEdgeGrind},
        {"levels/x\\draw_ramp_a.spl", "draw_ramp_a", kEdgeGrind | kEdgeRamp},
    };
    for (const auto& [path, name, kind] : kFiles) {
        const OrmoPtr<CGrindLineList> edge = CreateObject<CGrindLineList>();
        edge->SetNameFromFile(path);
        EXPECT_EQ(edge->GetName(), name);
        EXPECT_EQ(edge->GetKind(), kind);
    }
}

TEST_F(Park, APolylineCarriesItsRiderAcrossPiecesAndHandsBackTheTimeLeft) {
    // The repeated point makes a piece of zero length, which the ride must cross. From 30, one
    // second at -25 along the rail gives 5, on the far side of it; the 7s across the rail add
    // nothing.
    const auto rail = AddRail("rail", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {100, 0, 0}});
    CEdgeRide ride(rail, 30);
    EXPECT_TRUE(IsNear(ride.Advance(1, {.velocity = {-25, 7, 7}}, *tunables).motion.position, {5, 0, 0}));
    EXPECT_FLOAT_EQ(ride.GetPosition(), 5);

    // From 5 there are 95 units to the end. At 190 that takes half a second, so the other half
    // comes back in timeLeft for the caller to spend off the rail.
    const AdvanceResult exit = ride.Advance(1, {.velocity = {190, 0, 0}}, *tunables);
    EXPECT_EQ(exit.code, kOffListEnd);
    EXPECT_NEAR(exit.timeLeft, 0.5f, 1e-5f);
    EXPECT_TRUE(IsNear(exit.motion.position, {100, 0, 0}));
    EXPECT_EQ(ride.Advance(1, exit.motion, *tunables).code, kNoPiece);
    // A start slightly past the end still counts as on the rail: 0.4 beyond a length of 100 is
    // accepted, 0.6 is not.
    EXPECT_EQ(CEdgeRide(rail, 100.4f).Advance(1, {}, *tunables).code, kStillOnEdge);
    EXPECT_EQ(CEdgeRide(rail, 100.6f).Advance(1, {}, *tunables).code, kNoPiece);
}

TEST_F(Park, ATiltedRailPullsDownhillAndAnUprightOneIsHarmless) {
    // The rail is 1000 long and the ride starts at rest halfway up. The expected gain is about
    // 124.5 in a tenth of a second, pointing back towards the first point.
    const auto tilted = AddRail("tilted", {{0, 0, 0}, {500, 866.025f, 0}});
    const CVector3 gained = CEdgeRide(tilted, 500).Advance(0.1f, {}, *tunables).motion.velocity;
    EXPECT_TRUE(IsNear(gained, CVector3(-0.5f, -0.866025f, 0) * (std::sqrt(15.0f) / 4 * 1800 * 5 / 7 * 0.1f), 0.01f));

    AddRail("pole", {{-1000, 0, 0}, {-1000, 300, 0}});
    // The approach is square to a vertical rail, so the velocity has no part along it. The bound
    // on distance catches a rider flung away by that case.
    Place(rider, {-1000, 50, -20}, {0, 0, 500});
    ASSERT_TRUE(rider.Grind());
    Run(0.2f);
    EXPECT_LT(body.GetPosition().Distance({-1000, 50, 0}), 200);
}

TEST_F(Park, AGrindCrossesFromAPolylineToACurveAndEndsWhereThatDoes) {
    AddRail("grind_straight", {{0, 40, -1000}, {0, 40, -500}, {0, 40, 0}});
    const OrmoPtr<CGrindSpline> curve = CreateObject<CGrindSpline>();
    // The curve's last control point touches the end of the straight rail, so the rider enters at
    // the far end and travels towards its start. That is why the final progress is near 0 and not
    // near the curve's length.
    curve->BuildFromSpline(*MakeSpline({{-900, 40, 1100}, {-450, 40, 900}, {-100, 40, 500}, {0, 40, 0}}));
    curve->SetNameFromFile("grind_curve.spl");
    curve->InsertInTree(*tree);

    Place(rider, {30, kRestingHeight, -900}, {0, 0, 900});
    EXPECT_FALSE(rider.Grind()) << "too high without a jump";
    rider.Ollie();
    Run(0.1f);
    ASSERT_TRUE(rider.Grind());
    EXPECT_THAT(body.GetEdgeApproach(), testing::AnyOf(kAlongEdgeA, kAlongEdgeB));
    Run(0.1f);
    EXPECT_NEAR(body.GetPosition().x, 0, 1e-3f);
    EXPECT_NEAR(body.GetPosition().y, 48.0005f, 1e-3f);

    ASSERT_TRUE(RunUntil([&] { return body.GetStateId() == kPhysicsSkate; }));
    EXPECT_TRUE(IsNear(body.GetPosition(), {-900, 48, 1100}, 0.1f));
    EXPECT_LT(body.GetForward().x, -0.8f);
    EXPECT_EQ(rider.state, kSkaterStateSkating);
    EXPECT_THAT(rider.edgeNames, ElementsAre("grind_straight", "grind_curve"));
    EXPECT_NEAR(EventValues(CLASS_GRIND, GRIND_EVENT_PROGRESS).back(), 0, 20) << "it rode the curve backwards";

    EXPECT_FALSE(rider.Grind()) << "the edge that ran out";
    // Two separate conditions block a new grind: the edge last found is refused until it is
    // cleared, and then the time since the last grind must be long enough.
    grinds->ClearLastFound();
    rider.secondsSinceGrind = 0;
    EXPECT_FALSE(rider.Grind()) << "too soon";
    rider.secondsSinceGrind = 1;
    EXPECT_TRUE(rider.Grind());
}

TEST_F(Park, TwoRidersLoopOneClosedRailEachInHisOwnPlace) {
    std::vector<CVector3> corners;
    for (int corner = 0; corner < 24; ++corner) {
        corners.emplace_back(500 * std::sin(corner * kPi / 12), 10, 500 * std::cos(corner * kPi / 12));
    }
    const OrmoPtr<CGrindLineList> ring = CreateObject<CGrindLineList>();
    ring->BuildFromSpline(*MakeSpline(corners, kSplineClosed));
    ring->SetNameFromFile("ring");
    ring->InsertInTree(*tree);

    CTestRider other;
    AddRider(other);
    // The riders start as mirror images in x, both heading towards -Z, so they go round the ring
    // in opposite directions. They share one line list, and any ride position kept in it would
    // break the symmetry checked in each frame.
    Place(rider, {490, kRestingHeight, -60}, {0, 0, -900});
    Place(other, {-490, kRestingHeight, -60}, {0, 0, -900});
    ASSERT_TRUE(rider.Grind() && other.Grind());
    for (int frame = 0; frame < 300; ++frame) {
        body.Update(kFrameTimeStep);
        other.body->Update(kFrameTimeStep);
        const CVector3& at = body.GetPosition();
        ASSERT_TRUE(IsNear(other.body->GetPosition(), {-at.x, at.y, at.z}, 5)) << frame;
    }
    EXPECT_EQ(body.GetStateId(), kPhysicsGrind);
    // One rider wraps past the end of the ring and the other past its start, which gives one event
    // with 0 and one with the length. Their order doesn't matter.
    EXPECT_THAT(EventValues(CLASS_GRIND, GRIND_EVENT_WRAP), testing::UnorderedElementsAre(0, ring->GetLength()));
}

TEST_F(Park, AMovingRailCarriesItsRiderAndLeavesNoGhost) {
    const auto rail = AddRail("bus", {{-600, 10, -900}, {-600, 10, 900}});
    Place(rider, {-600, kRestingHeight, -800}, {0, 0, 900});
    ASSERT_TRUE(rider.Grind());
    for (int frame = 0; frame < 60; ++frame) {
        // The rail moves before the body steps, so the rider ends exactly on it: -600 plus 60
        // moves of 20 is 600.
        rail->Translate({20, 0, 0});
        Run(kFrameTimeStep);
    }
    EXPECT_NEAR(body.GetPosition().x, 600, 0.01f);

    const auto countPieces = [&] {
        GrindPieces pieces;
        grinds->GatherEdges({}, 10000, pieces);
        return std::ranges::count(pieces, "bus", [](CGrindLine* piece) { return piece->GetRoot()->GetName(); });
    };
    // Inserting a line that is already filed must not list its piece twice, and moving a removed
    // line must not file it again.
    rail->InsertInTree(*tree);
    EXPECT_EQ(countPieces(), 1);
    rail->RemoveFromTree();
    rail->Translate({20, 0, 0});
    EXPECT_EQ(countPieces(), 0);
}

TEST_F(Park, SteeringPicksTheNeighbouringRailOverTheNearerOne) {
    const auto middle = AddRail("middle", {{0, 10, -900}, {0, 10, 900}});
    AddRail("left", {{70, 10, -900}, {70, 10, 900}});
    AddRail("right", {{-60, 10, -900}, {-60, 10, 900}});
    Place(rider, {5, kRestingHeight, 0}, {0, 0, 900});
    ASSERT_TRUE(rider.Grind());
    // For a rider facing +Z, left is +X. Holding a side wins over the middle rail although that
    // one is nearest; with no steering the nearest wins again.
    for (const RiderInput& input : {RiderInput{.left = true}, RiderInput{.right = true}, RiderInput{}}) {
        rider.input = input;
        body.FindGrind();
    }
    EXPECT_THAT(rider.edgeNames, ElementsAre("middle", "left", "right", "middle"));
}

TEST_F(Park, ALipTrickHoldsOnTheCopingAndDropsBackIn) {
    Place(rider, {-500, kRestingHeight, 1500}, {0, 0, 900});
    ASSERT_TRUE(RunUntil([&] { return body.FindLip() != kNoEdge; }));
    EXPECT_THAT(body.GetEdgeApproach(), testing::AnyOf(kAcrossEdgeA, kAcrossEdgeB));
    // Read before the lip state takes over, because it is needed below to put the body back on the
    // ramp face.
    const CVector3 rampNormal = body.GetSurfaceNormal();
    body.ChangeState(kPhysicsLip);
    Run(1);
    EXPECT_TRUE(IsNear(body.GetPosition(), {-500, kCopingHeight + 8, kCopingZ}, 0.1f));
    EXPECT_THAT(rider.camera, testing::AnyOf(kCameraLipLeft, kCameraLipRight));

    body.ChangeState(kPhysicsSkate);
    EXPECT_EQ(rider.camera, kCameraChase);
    body.SetPosition({-500, kCopingHeight - 20, kCopingZ - 12});
    body.SetSurfaceNormal(rampNormal);
    body.SetVelocity({0, -400, 0});
    ASSERT_TRUE(RunUntil([&] { return body.GetPosition().z < 1800; }));
    EXPECT_TRUE(IsNear(body.GetForward(), -kAxisZ, 0.01f));
    EXPECT_EQ(rider.state, kSkaterStateSkating);
}

TEST_F(Park, AnEdgeStateWithoutAnEdgeGoesBackToSkating) {
    for (const PhysicsStateId state : {kPhysicsGrind, kPhysicsLip, kPhysicsTrickAir}) {
        Place(rider, {-2000, kRestingHeight, -1000}, {0, 0, 900});
        body.ChangeState(state);
        Run(kFrameTimeStep);
        EXPECT_EQ(body.GetStateId(), kPhysicsSkate) << state;
    }
}

}  // namespace
}  // namespace zb_skateboarding
