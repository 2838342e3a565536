/*
 * Runs the body through skating, jumping, falling, hitting walls and riding the quarter pipe, and
 * ends with a long random ride. Tests set the rider's input and starting velocity, step the body
 * with Run or RunUntil, and compare motion, flags and the events collected by the probe. Some
 * replace the collision world with a small mesh of their own or add a second rider to the same
 * park. The order of calls matters: Place comes before Ollie or Grind, which act on where the body
 * is at that moment.
 */
#include <gmock/gmock.h>

#include <random>

#include "game/base/game_events.h"
#include "game/physics/body/bumper.h"
#include "tests/game/physics/test_park.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/engine/test_mesh.h"

namespace zb_skateboarding {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(Park, TheDataFileSetsEveryTunable) {
// The macro is applied to every name in the scalar list, so a tunable added there is covered
// without a change here. A value of exactly 0 fails, even one set on purpose.
#define ZB_EXPECT_SET(name) EXPECT_NE(tunables->name, 0) << #name;
    ZB_PHYSICS_SCALARS(ZB_EXPECT_SET)
#undef ZB_EXPECT_SET
    EXPECT_FALSE(tunables->m_vGrindSnapToOffset.IsZero());
}

TEST_F(Park, PushesUpToCruisingSpeedCoastsAndBrakesToAStop) {
    Place(rider, {-2800, 0, 0}, kAxisX);
    rider.input.forward = true;
    Run(3.5f);
    EXPECT_NEAR(body.GetSpeed(), 990, 20);
    EXPECT_NEAR(body.GetPosition().y, kRestingHeight, 0.01f) << "although it started in the floor";
    EXPECT_TRUE(body.IsGrounded() && !body.IsInAir());
    EXPECT_EQ(body.GetSurfaceName(), "concrete");

    const float cruising = body.GetSpeed();
    rider.input = {};
    Run(0.5f);
    EXPECT_NEAR(body.GetSpeed(), cruising, 0.1f);
    rider.input = {.back = true, .braking = true};
    Run(1);
    // An exact comparison: braking has to reach zero and not just approach it. The facing must
    // also survive, although there is no velocity left to take it from.
    EXPECT_EQ(body.GetSpeed(), 0);
    EXPECT_TRUE(IsNear(body.GetForward(), kAxisX));
}

TEST_F(Park, ABrakeHoldsTheBoardStillOnABankUntilItIsLetGo) {
    // 14 degrees, rising towards +X.
    const float rise = std::tan(Degrees(14));
    CTestMesh bank;
    // The quad passes through the origin, so a point at kRestingHeight along its normal is a body
    // resting on the bank.
    bank.Surface("concrete")
        .Quad({-1500, -1500 * rise, -500}, {-1500, -1500 * rise, 500}, {1500, 1500 * rise, 500},
              {1500, 1500 * rise, -500});
    collision->SetCollisionWorld(bank.MakeWorld());
    const CVector3 normal = Normalized(CVector3(-rise, 1, 0));
    const CVector3 upTheBank = Normalized(CVector3(1, rise, 0));

    for (const float facing : {-1.0f, 1.0f}) {
        // At walking pace, down the bank and up it.
        Place(rider, normal * kRestingHeight, upTheBank * (60 * facing));
        rider.input = {.back = true, .braking = true};
        Run(0.5f);
        // The position is taken once the board has stopped and compared two seconds later, which
        // catches a slow creep that a speed reading of 0 would not show.
        const CVector3 standing = body.GetPosition();
        Run(2);
        EXPECT_EQ(body.GetSpeed(), 0) << facing;
        EXPECT_TRUE(IsNear(body.GetPosition(), standing, 0.01f)) << facing;
        EXPECT_TRUE(IsNear(body.GetForward(), upTheBank * facing)) << "it has not turned round";
        EXPECT_TRUE(body.IsGrounded() && !body.IsInAir());

        rider.input = {};
        Run(0.5f);
        EXPECT_GT(body.GetVelocity().Dot(-upTheBank), 100) << facing;
    }
}

TEST_F(Park, GroundWithoutATextureKeepsTheSurfaceRiddenBefore) {
    // Concrete where x < 0 and an untextured floor beyond it.
    CTestMesh floor;
    // This quad is added before Surface is called, so it has no surface name. The name applies to
    // the quads that follow, which makes the order of these two lines matter.
    floor.Quad({0, 0, -500}, {0, 0, 500}, {1500, 0, 500}, {1500, 0, -500});
    floor.Surface("concrete").Quad({-1500, 0, -500}, {-1500, 0, 500}, {0, 0, 500}, {0, 0, -500});
    collision->SetCollisionWorld(floor.MakeWorld());

    Place(rider, {-300, kRestingHeight, 0}, {500, 0, 0});
    // At 500 a second the board gets from -300 to -50 at most within this limit, so the name is
    // read while it is still on the concrete.
    ASSERT_TRUE(RunUntil([&] { return body.GetSurfaceName() == "concrete"; }, 0.5f));
    ASSERT_TRUE(RunUntil([&] { return body.GetPosition().x > 300; }, 2));
    EXPECT_TRUE(body.IsGrounded());
    EXPECT_EQ(body.GetSurfaceName(), "concrete");
}

TEST_F(Park, AnOllieLandsClosesTheComboAndTurnsABackwardsBoardRound) {
    Place(rider, {0, kRestingHeight, -1000}, {0, 0, 900});
    rider.Ollie();
    rider.comboOpen = true;
    rider.animation = ANIMATION_OLLIE_IDLE;
    rider.queuedState = kSkaterStateLanding;
    ASSERT_TRUE(RunUntil([&] { return body.GetVelocity().y < 0; }));
    EXPECT_NEAR(body.GetPosition().y, kRestingHeight + 120, 8);
    EXPECT_TRUE(body.IsInAir() && rider.comboOpen);
    // Half a turn in the air leaves the board facing -Z while it still moves along +Z. On landing
    // the facing is turned back to the direction of travel and headingReversed records that it
    // happened.
    body.Rotate(kPi);
    EXPECT_FLOAT_EQ(body.GetAirSpin(), kPi);

    ASSERT_TRUE(RunUntil([&] { return body.IsGrounded(); }));
    EXPECT_TRUE(IsNear(body.GetVelocity(), {0, 0, 900}, 5));
    EXPECT_TRUE(IsNear(body.GetForward(), kAxisZ));
    EXPECT_TRUE(body.GetFlags().headingReversed && body.GetFlags().ollieLanded);
    EXPECT_FALSE(body.IsInAir() || body.GetFlags().launched || body.IsHardLanding() || rider.comboOpen);
    EXPECT_EQ(rider.state, kSkaterStateLanding);
    EXPECT_THAT(EventValues(CLASS_HUD, kHudPerfectLanding), ElementsAre(1));
}

TEST_F(Park, RollsOffAPlatformAndFallsAllTheWay) {
    Place(rider, {-2000, 100 + kRestingHeight, -1600}, {0, 0, 600});
    ASSERT_TRUE(RunUntil([&] { return body.IsInAir(); }));
    EXPECT_TRUE(RunUntil([&] { return body.IsGrounded(); }, 0.4f));
    EXPECT_NEAR(body.GetPosition().y, kRestingHeight, 0.01f);
}

TEST_F(Park, GlancesOffAWallHardOrSoftByTheTargetSpeed) {
    for (const bool crouched : {false, true}) {
        // Reset on each pass, so the animation left by the first collision cannot stand in for the
        // second.
        rider.animation = ANIMATION_STAND;
        rider.input.crouch = crouched;
        Place(rider, {2900, kRestingHeight, 0}, {400, 0, 800});
        Run(0.5f);
        EXPECT_NEAR(body.GetPosition().x, kHalfSize - 30, 1);
        EXPECT_TRUE(IsNear(body.GetForward(), kAxisZ));
        // The wall takes the 400 heading into it and leaves the 800 along it, hence a speed just
        // under 800 from a start of about 894.
        EXPECT_GT(body.GetSpeed(), 790);
        EXPECT_EQ(rider.animation, crouched ? ANIMATION_COLLIDE_HARD_LEFT : ANIMATION_COLLIDE_SOFT_LEFT);
    }
    // One event per pass: 0 for the soft contact, then 1 for the hard one. Sliding along the wall
    // for the rest of the run must not post more.
    EXPECT_THAT(EventValues(CLASS_SKATER, SKATER_EVENT_COLLIDE), ElementsAre(0, 1));
}

TEST_F(Park, StandingItStepsAwayFromAWallUntilWhatItHoldsIsClearOfIt) {
    Place(rider, {kHalfSize - 30, kRestingHeight, 0}, {});
    body.ChangeState(kPhysicsReady);
    Run(1);
    EXPECT_TRUE(IsNear(body.GetPosition(), {kHalfSize - CSkaterPhysics::kStandingReach, kRestingHeight, 0}, 1));
    // Counting starts after the body has settled, so it covers the steady state of standing beside
    // a wall.
    CAllocationCounter allocations;
    Run(0.5f);
    EXPECT_EQ(allocations.Take(), 0u);
}

TEST_F(Park, BailsWhenItMeetsTheFloorOnItsSide) {
    const CVector3 high(0, 600, 0);
    // Passing +X as the surface normal lays the board on its side.
    body.Reset(&high, nullptr, &kAxisX);
    // The launched flag is what separates this from the next test: a body that jumped keeps its
    // tilt and bails, while one that merely fell levels out before it lands.
    body.GetFlags().launched = true;
    ASSERT_TRUE(RunUntil([&] { return rider.state == kSkaterStateFallDown; }));
    EXPECT_TRUE(rider.comboFailed);
    EXPECT_THAT(EventValues(CLASS_SKATER, SKATER_EVENT_FALL_DOWN), ElementsAre(1));
    EXPECT_TRUE(IsNear(body.GetSurfaceNormal(), kAxisY));
}

TEST_F(Park, LevelsOutInTheAirUnlessItJumped) {
    const CVector3 high(0, 900, 0);
    body.Reset(&high, nullptr, &kAxisX);
    ASSERT_TRUE(RunUntil([&] { return body.IsGrounded(); }));
    EXPECT_EQ(rider.state, kSkaterStateSkating);
}

TEST_F(Park, FallsOutOfTheLevelAndRespawns) {
    Place(rider, {5000, 0, 0}, {});
    ASSERT_TRUE(RunUntil([&] { return rider.respawns == 1; }));
    EXPECT_EQ(rider.animation, ANIMATION_STAND) << "after the falling animation, with ground below again";
    EXPECT_TRUE(IsNear(body.GetPosition(), {0, 20, 0}));
    // The capsule's previous position is moved along with it, so the jump from outside the level
    // to the respawn point does not sweep through the triggers between them.
    EXPECT_EQ(body.GetCapsule()->GetPrevPosition(), body.GetCapsule()->GetPosition()) << "no trigger on the way fires";
    EXPECT_THAT(EventValues(CLASS_SKATER, SKATER_EVENT_FALL_OFF_WORLD), ElementsAre(1));
}

TEST_F(Park, FliesAboveAQuarterPipeAlongTheCopingAndComesBackDown) {
    Place(rider, {-250, kRestingHeight, 1500}, {300, 0, 940});
    ASSERT_TRUE(RunUntil([&] { return body.IsInTrickAir(); }));
    EXPECT_LT(body.GetPosition().x, 200);

    float peak = 0;
    // The condition is evaluated as the body steps, so it also serves to record the peak and to
    // check that z stays near the coping for the whole flight.
    ASSERT_TRUE(RunUntil([&] {
        peak = std::max(peak, body.GetPosition().y);
        EXPECT_NEAR(body.GetPosition().z, kCopingZ - CSkaterPhysics::kGroundReach, 3);
        return !body.IsInTrickAir();
    }));
    EXPECT_GT(peak, kCopingHeight + 180);
    EXPECT_GT(body.GetPosition().x, 250) << "on the second stretch of coping";
    EXPECT_EQ(body.GetSurfaceName(), "wood");

    ASSERT_TRUE(RunUntil([&] { return body.GetPosition().z < 1800; }));
    // The body left the ramp heading +Z and must come down heading -Z, keeping its sideways speed
    // and facing the way it moves.
    EXPECT_LT(body.GetVelocity().z, -900);
    EXPECT_GT(body.GetVelocity().x, 200);
    EXPECT_GT(body.GetForward().Dot(body.GetVelocity()), 0);
    EXPECT_EQ(rider.state, kSkaterStateSkating);
    EXPECT_THAT(EventValues(CLASS_SKATER, SKATER_EVENT_COLLIDE), IsEmpty());
}

TEST_F(Park, HoldingForwardCarriesItOverTheCopingOntoTheDeck) {
    Place(rider, {0, kRestingHeight, 1500}, {0, 0, 900});
    // Held forward is what changes the outcome: without it the board flies above the coping and
    // returns to the ramp, as in the test before.
    rider.input.forward = true;
    ASSERT_TRUE(RunUntil([&] { return body.IsGrounded() && body.GetPosition().z > kCopingZ + 20; }));
    EXPECT_NEAR(body.GetPosition().y, kCopingHeight + kRestingHeight, 0.1f);
}

TEST_F(Park, ABumpTurnsItAsideUnlessTheStepHasNoUseForIt) {
    CTestRider other;
    AddRider(other);
    Place(other, {40, kRestingHeight, 40}, {});
    Place(rider, {0, kRestingHeight, 0}, {0, 0, 900});
    body.AddCollisionRecord(CreateObject<CSkaterCollData>(body, *other.body));
    Run(kFrameTimeStep);
    // The other rider is ahead on the +X side, so the heading turns a thirty-second of pi towards
    // -X. From a heading of 0 that wraps to just under two pi.
    EXPECT_NEAR(body.GetHeading(), 2 * kPi - kPi / 32, 1e-3f);

    body.AddCollisionRecord(CreateObject<CSkaterCollData>(body, *other.body));
    // The ready state has no use for the record, and its step must discard it. Were it kept, the
    // return to skating would act on an old bump and post a second event.
    body.ChangeState(kPhysicsReady);
    Run(kFrameTimeStep);
    body.ChangeState(kPhysicsSkate);
    Run(kFrameTimeStep);
    EXPECT_THAT(EventValues(CLASS_SKATER, SKATER_EVENT_COLLIDE), ElementsAre(0));
}

TEST_F(Park, WhatTheStatesOfABodyPostNamesItsRiderAndNoOther) {
    // Two at once, as in a two-player game: one lands a grab perfectly, the other glances off a wall.
    CTestRider other;
    AddRider(other);
    Place(rider, {0, kRestingHeight, -1000}, {0, 0, 900});
    rider.Ollie();
    rider.comboOpen = true;
    Place(other, {2900, kRestingHeight, 0}, {400, 0, 800});
    // Rounded, because the quotient of two floats may fall just short of a whole number of frames.
    // Both bodies step in the same loop, so their events are interleaved in the probe.
    for (long frame = std::lround(1 / kFrameTimeStep); frame > 0; --frame) {
        body.Update(kFrameTimeStep);
        other.body->Update(kFrameTimeStep);
    }
    // These also make sure that the loop below finds events to check; without them it could pass
    // on an empty list.
    ASSERT_THAT(EventValues(CLASS_HUD, kHudPerfectLanding), ElementsAre(1));
    ASSERT_THAT(EventValues(CLASS_SKATER, SKATER_EVENT_COLLIDE), ElementsAre(0));
    const struct {
        uint32_t eventClass, type;
        const CTestRider& whose;
        const CTestRider& notWhose;
    } kEvents[] = {{CLASS_HUD, kHudPerfectLanding, rider, other}, {CLASS_SKATER, SKATER_EVENT_COLLIDE, other, rider}};
    for (const auto& [eventClass, type, whose, notWhose] : kEvents) {
        SCOPED_TRACE(type);
        for (const Event& event : probe->events) {
            if (!event.Is(eventClass, type)) continue;
            EXPECT_EQ(event.word1, whose.GetRiderIdentity());
            EXPECT_TRUE(IsEventOf(event, *whose.body) && !IsEventOf(event, *notWhose.body));
            EXPECT_NE(event.deviceID, whose.GetRiderIdentity()) << "its device is the state that posted it";
        }
    }
}

TEST_F(Park, TheHeadingWrapsHoweverLargeItIs) {
    // Both ends of the range are accepted: two pi stays as it is instead of becoming 0, while
    // seven pi loses three full turns and becomes pi.
    for (const auto& [heading, wrapped] : {std::pair{-0.1f, 2 * kPi - 0.1f}, {2 * kPi, 2 * kPi}, {7 * kPi, kPi}}) {
        body.SetHeading(heading);
        EXPECT_NEAR(body.GetHeading(), wrapped, 1e-5f);
    }
    // At this size neighbouring floats lie much further apart than a full turn, so a loop adding
    // two pi would leave the value unchanged and never end.
    body.SetHeading(-1e30f);
    EXPECT_TRUE(body.GetHeading() >= 0 && body.GetHeading() <= 2 * kPi);
}

TEST_F(Park, WarmUpdatesAllocateNothing) {
    const auto lap = [&] {
        Place(rider, {800, kRestingHeight, -1000}, {0, 0, -900});
        rider.Grind();
        rider.Ollie();
        Run(1.5f);
    };
    // The first lap lets buffers grow to the size they need. The second repeats the same moves and
    // may not allocate at all.
    lap();
    CAllocationCounter allocations;
    lap();
    EXPECT_EQ(allocations.Take(), 0u);
}

TEST_F(Park, TenMinutesOfRandomInputStayInThePark) {
    AddRail("grind_platform", {{-2500, 100, -1500}, {-1500, 100, -1500}, {-1500, 100, -2500}});
    AddRail("grind_slope", {{800, 190, -1900}, {800, 40, -1300}, {800, 40, 0}});
    // A fixed seed makes a failure repeatable. The draws depend on order and on short-circuiting,
    // so adding or moving a call to chance changes the whole ride from there on.
    std::mt19937 random(1);
    const auto chance = [&](float share) { return std::uniform_real_distribution<float>()(random) < share; };
    // Indexed by state id, so kPhysicsSpineTransfer has to remain the highest id.
    std::array<int, kPhysicsSpineTransfer + 1> framesInState{};
    int slowFrames = 0;

    for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
        if (chance(0.04f)) {
            // Steering is off in 60 percent of the draws and goes to either side in 20 percent
            // each.
            rider.input = {.forward = chance(0.5f),
                           .crouch = chance(0.5f),
                           .steering = chance(0.6f)   ? 0.0f
                                       : chance(0.5f) ? 1
                                                      : -1};
            rider.boosted = chance(0.05f);
            // A fallen rider is put back to skating, so that a bail does not leave the rest of the
            // run without movement.
            if (rider.state == kSkaterStateFallDown) rider.state = kSkaterStateSkating;
        }
        const bool grinding = body.GetStateId() == kPhysicsGrind;
        if (!grinding) body.Rotate(rider.input.steering * tunables->m_fRotateSpeed * kFrameTimeStep);
        if (chance(0.01f) && (grinding || body.IsGrounded())) {
            rider.state = kSkaterStateSkating;
            rider.Ollie();
        } else if (!grinding && chance(0.05f)) {
            grinds->ClearLastFound();
            rider.Grind();
        }
        // About one frame in a hundred is ten times as long, to try the collision steps with a
        // hitch in the frame rate.
        body.Update(chance(0.01f) ? 1.0f / 6 : kFrameTimeStep);
        ++framesInState[body.GetStateId()];
        slowFrames = body.GetSpeed() < 20 ? slowFrames + 1 : 0;
        // Fires after 120 slow frames in a row, about two seconds, and again every 120 while the
        // body remains slow.
        if (slowFrames % 120 == 119) body.Rotate(kPi);  // As a player would in a dead end.

        const CVector3& at = body.GetPosition();
        // The limits lie 10 inside the solid shapes, so touching or slightly entering a surface is
        // allowed and ending up within it is not.
        const bool inPipe = std::abs(at.x) < 1490 && at.z > kCopingZ + 10 && at.y < kCopingHeight - 10;
        const bool inPlatform = IsInsideCube({-2000, -400, -2000}, at, 490);
        ASSERT_TRUE(at.y > 0 && std::abs(at.x) < kHalfSize && std::abs(at.z) < kHalfSize && !inPipe && !inPlatform)
            << at << " in frame " << frame;
        // The sum is finite only if each part is, so a single check covers speed, heading and up
        // vector.
        ASSERT_TRUE(std::isfinite(body.GetSpeed() + body.GetHeading() + body.GetUp().y)) << frame;
    }
    EXPECT_EQ(rider.resets, 0);
    // The bounds above would also hold for a rider who hardly moved. These counts show that the
    // run did reach grinding and trick air.
    EXPECT_GT(framesInState[kPhysicsGrind], 0);
    EXPECT_GT(framesInState[kPhysicsTrickAir], 0);
}

}  // namespace
}  // namespace zb_skateboarding
