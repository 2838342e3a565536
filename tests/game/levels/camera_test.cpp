// The chase camera in each level: stopped against a wall, a fence or in a corner it stays off the skater's back, and in
// the air above a half pipe it keeps the horizon level. Over a fun box, or from behind a ramp, it keeps his head and
// his hips in sight, and sliding along a wall into its corner with a ramp it never holds its lens into the wall. Under
// a tree it keeps out of the crown, which stops no probe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/render/core/icamera.h"
#include "engine/render/core/iframe.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/data/trick_ids.h"
#include "game/base/options/display_options.h"
#include "game/challenge/npc/npc.h"
#include "game/physics/skater_physics.h"
#include "game/skater/camera/game_camera.h"
#include "game/world/game_object_mgr.h"
#include "tests/game/levels/obstacles.h"

namespace test {
namespace {

using namespace zb_skateboarding;

CCamera& Camera() {
    return App().Get<CCamera>();
}

class ChaseCamera : public testing::TestWithParam<Level> {
protected:
    ChaseCamera() { DisplayOptions().SetShadowsOn(false); }

    /// The point the camera looks at on the skater: his upper back.
    float DistanceFromTheBack() const {
        return Camera().GetViewVectors().position.Distance(Camera().GetChaseOrbit(Skater()).focus);
    }

    OrmoPtr<CChallengePlayer> m_game =
        CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=" + std::to_string(GetParam().number));
};

TEST_P(ChaseCamera, StaysOffTheSkatersBackWhenHeStopsAtAWallAFenceOrInACorner) {
    constexpr float kThere = 60;  // cm: from the obstacle
    constexpr float kReached =
        200;  // cm: the body's middle, from where a probe at knee height met it; a corner keeps him further
    const float shortest = Camera().GetTunables().m_fShortestDistance;
    const std::map<Obstacle, Spot> spots = FindObstacles(*m_game, GetParam().lookouts);
    for (const Obstacle obstacle : {Obstacle::kWall, Obstacle::kFence, Obstacle::kCorner}) {
        SCOPED_TRACE(GetName(obstacle));
        if (!spots.contains(obstacle)) {
            ADD_FAILURE() << "none seen";
            continue;
        }
        const Spot& spot = spots.at(obstacle);
        float nearest = std::numeric_limits<float>::max();
        const auto closeIn = [&] {
            nearest = std::min(nearest, DistanceFromTheBack());
            return false;
        };
        const float closest = RideUpTo(*m_game, spot, kThere, closeIn);
        m_game->PlayUntil(closeIn, 2);
        m_game->Capture(std::string("camera_") + GetParam().name + "_" + GetName(obstacle));
        EXPECT_LT(closest, kReached) << "he never came up to it";
        EXPECT_GE(nearest, shortest - 1) << "stopped " << spot.distance << " cm away at " << spot.facing;
    }
}

TEST_P(ChaseCamera, KeepsTheHorizonLevelInTheAirAboveAHalfPipe) {
    constexpr float kLevelEnough = Degrees(3);
    constexpr float kSteepest = Degrees(45);      // looking down
    constexpr float kNoHigherThanHisMiddle = 20;  // cm
    Roll(*m_game, GetParam().halfPipe, GetParam().facing, 1100);
    m_game->Press(' ');
    ASSERT_TRUE(m_game->PlayUntil([] { return Skater().GetPhysics().IsSteep(); }, 3));
    m_game->Release(' ');
    ASSERT_TRUE(m_game->PlayUntil([] { return Skater().GetPhysics().IsInTrickAir(); }, 2));

    float tilt = 0, downwards = 0, highest = 0;
    bool captured = false;
    m_game->PlayUntil(
        [&] {
            const CMatrix frame = Camera().GetEngineCamera()->GetFrame()->GetMatrix();
            tilt = std::max(tilt, std::asin(std::min(std::abs(Normalized(frame.GetRight()).y), 1.0f)));
            const ViewVectors& view = Camera().GetViewVectors();
            const CVector3 look = Normalized(view.lookAt - view.position);
            downwards = std::max(downwards, std::asin(std::clamp(-look.y, -1.0f, 1.0f)));
            // Seen from higher than his middle, his head, which points back at the camera, shows at the bottom. From
            // the top of his flight the camera has had the time to come down to him.
            const CSkaterPhysics& body = Skater().GetPhysics();
            if (body.IsInTrickAir() && body.GetVelocity().y < 0)
                highest = std::max(highest, view.position.y - body.GetPosition().y);
            if (!captured && body.GetVelocity().y < 0) {
                m_game->Capture(std::string("camera_") + GetParam().name + "_vert_air");
                captured = true;
            }
            return false;
        },
        2.5f);
    EXPECT_LT(tilt, kLevelEnough);
    EXPECT_LT(downwards, kSteepest);
    EXPECT_LT(highest, kNoHigherThanHisMiddle);
}

TEST_P(ChaseCamera, SeesTheSkaterThroughACharacterWhoStandsInBetween) {
    constexpr float kInFront = 160;  // cm: the skater stands that far before him, with his back to him
    const auto giver = QueryPtr<CSkateObject>(GetNPCByIndex(*App().GetLevelInPlay().objects, 0));
    ASSERT_TRUE(giver);
    const CVector3 home = giver->GetGameObject()->GetFrame()->GetWorldMatrix().GetPos();
    const auto isDrawn = [&] { return giver->GetGameObject()->IsVisible(); };
    int inBetweenCount = 0;
    for (const float facing : {0, 90, 180, 270}) {
        SCOPED_TRACE(facing);
        m_game->PutSkater(FindGround(home + Ahead(facing) * kInFront), facing);
        m_game->Play(1);
        const ViewVectors& view = Camera().GetViewVectors();
        const CVector3 sight = view.lookAt - view.position;
        const float along = (home - view.position).Dot(sight) / sight.Dot(sight);
        const CVector3 nearest = view.position + sight * along;
        const bool inBetween = along > 0 && along < 1 && std::hypot(nearest.x - home.x, nearest.z - home.z) < 40;
        if (inBetween) {
            ++inBetweenCount;
            m_game->Capture(std::string("camera_") + GetParam().name + "_through_a_character");
            EXPECT_FALSE(isDrawn());
        }
    }
    EXPECT_GT(inBetweenCount, 0) << "the camera never looked through him";
    m_game->PutSkater(FindGround(home + Ahead(0) * 3 * kInFront), 0);
    m_game->Play(1);
    EXPECT_TRUE(isDrawn()) << "in the clear again";
}

/// Ridden from `ground` at `facing`, while the camera watches.
struct Ride {
    const char* what;
    int level;
    CVector3 ground;
    float facing;
    float speed;  ///< cm/s
    float seconds;
};

void PrintTo(const Ride& ride, std::ostream* out) {
    *out << ride.what;
}

const Ride kRides[] = {
    {"PlywoodFunBox", 5, {-200, 0, -1300}, 0, 700, 3},
    {"BoardwalkFunBox", 1, {1000, 0, -3600}, 90, 700, 3},
    {"BoardwalkFromBehindTheHalfPipe", 1, {-2500, 0, -3300}, 90, 700, 3},
    // Along the brick wall into its corner with the side of a quarter pipe.
    {"PlywoodIntoTheStartRampsWestCorner", 5, {-1600, 0, -3100}, 120, 400, 3},
    {"PlywoodIntoTheStartRampsEastCorner", 5, {1690, 0, -3360}, 260, 800, 3},
    {"PlywoodIntoTheBigRampsWestCorner", 5, {-1990, 0, 3360}, 80, 400, 3},
};

class ChaseCameraOnARide : public testing::TestWithParam<Ride> {
protected:
    ChaseCameraOnARide() { DisplayOptions().SetShadowsOn(false); }

    OrmoPtr<CChallengePlayer> m_game =
        CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=" + std::to_string(GetParam().level));
};

TEST_P(ChaseCameraOnARide, SeesHisHeadAndHisHips) {
    constexpr float kHead = 160, kHips = 75;  // cm: above the board
    const Ride& ride = GetParam();
    Roll(*m_game, FindGround(ride.ground), ride.facing, ride.speed);
    int hiddenCount = 0;
    const auto watch = [&] {
        CSkaterPhysics& body = Skater().GetPhysics();
        const CVector3 eye = Camera().GetViewVectors().position;
        for (const float height : {kHead, kHips}) {
            const CVector3 part = body.GetPosition() + body.GetUp() * height;
            if (!body.Probe(eye, part)) continue;
            if (hiddenCount++ == 0) m_game->Capture(std::string("camera_hidden_") + ride.what);
        }
        return false;
    };
    m_game->PlayUntil(watch, ride.seconds / 2);
    m_game->Capture(std::string("camera_ride_") + ride.what);
    m_game->PlayUntil(watch, ride.seconds / 2);
    EXPECT_EQ(hiddenCount, 0);
}

TEST_P(ChaseCameraOnARide, KeepsItsLensOutOfTheWalls) {
    const Ride& ride = GetParam();
    Roll(*m_game, FindGround(ride.ground), ride.facing, ride.speed);
    m_game->DrawFrame();  // which sets the lens
    const ICamera& lens = *Camera().GetEngineCamera();
    const float nearClip = lens.GetNearClip();
    const ViewWindow window = lens.GetViewWindow();
    int throughCount = 0;
    m_game->PlayUntil(
        [&] {
            // A corner of the near clip plane that lies behind one of the level's faces, seen from the eye, shows what
            // is behind that face.
            CSkaterPhysics& body = Skater().GetPhysics();
            const CMatrix frame = lens.GetFrame()->GetMatrix();
            const CVector3 eye = frame.GetPos();
            for (const float across : {-window.x, window.x}) {
                for (const float up : {-window.y, window.y}) {
                    const CVector3 corner =
                        eye + (frame.GetAt() + frame.GetRight() * across + frame.GetUp() * up) * nearClip;
                    if (!body.ProbeWorld(eye, corner) && !body.ProbeWorld(corner, eye)) continue;
                    if (throughCount++ == 0) m_game->Capture(std::string("camera_through_") + ride.what);
                }
            }
            return false;
        },
        ride.seconds);
    EXPECT_EQ(throughCount, 0);
}

/// How far into the nearest of the level's crowns the eye stands; negative outside them all.
float DepthInCrowns(const CVector3& eye) {
    float depth = -std::numeric_limits<float>::max();
    for (const Crown& crown : App().GetLevel().crowns)
        depth = std::max(depth, crown.radius - eye.Distance(crown.centre));
    return depth;
}

TEST(ChaseCameraUnderATree, KeepsOutOfItsCrown) {
    DisplayOptions().SetShadowsOn(false);
    const auto game = CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=0");
    std::vector<Crown>& crowns = App().GetLevel().crowns;

    // The lowest crown inside the barrier, with the skater stopped where his chase spot lies under its middle, facing
    // away from it towards the middle of the level.
    constexpr float kInside = 5300, kInsideAlongZ = 4300;  // cm
    const Crown* lowest = nullptr;
    for (const Crown& crown : crowns) {
        if (std::abs(crown.centre.x) > kInside || std::abs(crown.centre.z) > kInsideAlongZ) continue;
        if (!lowest || crown.centre.y - crown.radius < lowest->centre.y - lowest->radius) lowest = &crown;
    }
    ASSERT_TRUE(lowest) << "the level's file gives its trees no crowns";
    const Crown tree = *lowest;
    const float facing = std::atan2(-tree.centre.x, -tree.centre.z) / Degrees(1);
    const Orbit chase = Camera().GetChaseOrbit(Skater());
    const float behind = chase.distance * std::cos(chase.pitch);
    game->PutSkater(FindGround(CVector3(tree.centre.x, 0, tree.centre.z) + Ahead(facing) * behind), facing);
    game->Play(1.0f / 60);
    const Orbit wanted = Camera().GetChaseOrbit(Skater());
    const CVector3 spot =
        wanted.focus + CVector3(-std::sin(wanted.heading) * std::cos(wanted.pitch), std::sin(wanted.pitch),
                                -std::cos(wanted.heading) * std::cos(wanted.pitch)) *
                           wanted.distance;
    ASSERT_LT(spot.Distance(tree.centre), tree.radius) << "the chase spot misses the crown";
    game->PlayUntil(
        [] {
            const float depth = DepthInCrowns(Camera().GetViewVectors().position);
            EXPECT_LT(depth, 0) << "in a crown by " << depth << " cm";
            return depth >= 0;
        },
        1.5f);
    game->Capture("camera_under_a_tree");

    // A crown hung round the spot where the camera stands behind him, nearer to it than to him, moves it out at once.
    game->PutSkater(FindGround({2500, 0, 3000}), 0);
    game->Play(1);
    const CVector3 eye = Camera().GetViewVectors().position;
    const CVector3 focus = Camera().GetChaseOrbit(Skater()).focus;
    const Crown made{eye + Normalized(eye - focus) * 40, 120};
    ASSERT_GT(focus.Distance(made.centre), made.radius + 100);
    crowns.push_back(made);
    game->Play(1.0f / 60);
    float nearest = std::numeric_limits<float>::max();
    game->PlayUntil(
        [&] {
            nearest = std::min(nearest, Camera().GetViewVectors().position.Distance(made.centre));
            return false;
        },
        1);
    game->Capture("camera_out_of_a_made_crown");
    EXPECT_GE(nearest, made.radius);
    EXPECT_GT(Camera().GetViewVectors().position.Distance(focus), 50) << "it stays behind him";
}

INSTANTIATE_TEST_SUITE_P(Rides, ChaseCameraOnARide, testing::ValuesIn(kRides), testing::PrintToStringParamName());

INSTANTIATE_TEST_SUITE_P(Levels, ChaseCamera, testing::ValuesIn(kLevels), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
