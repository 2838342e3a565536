// The chase camera in each level: stopped against a wall, a fence or in a corner it stays off the skater's back, and in
// the air above a half pipe it keeps the horizon level.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/collision/icoll_data.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/iframe.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/data/trick_ids.h"
#include "game/base/options/display_options.h"
#include "game/challenge/npc/npc.h"
#include "game/physics/skater_physics.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/player_skater.h"
#include "game/world/game_object_mgr.h"
#include "tests/support/challenge_player.h"

namespace test {
namespace {

using namespace zb_skateboarding;

CPlayerSkater& Skater() {
    return *App().GetPlayerSkater();
}

CCamera& Camera() {
    return *App().GetPlayerCamera();
}

CVector3 Ahead(float facing) {
    return {std::sin(Degrees(facing)), 0, std::cos(Degrees(facing))};
}

/// Stands him there and sets him rolling.
void Roll(CChallengePlayer& game, const CVector3& ground, float facing, float speed) {
    game.PutSkater(ground, facing);
    Skater().ChangeState(kSkaterStateSkating);
    game.Play(0.5f);
    Skater().GetPhysics().SetVelocity(Ahead(facing) * speed);
}

enum class Obstacle { kWall, kFence, kCorner };

const char* GetName(Obstacle obstacle) {
    constexpr const char* kNames[] = {"wall", "fence", "corner"};
    return kNames[static_cast<int>(obstacle)];
}

struct Stop {
    float facing = 0;
    float distance = 0;
};

/// Looks round from `ground` for the nearest of each kind: a fence is what a probe above head height passes over.
std::map<Obstacle, Stop> LookRound(const CVector3& ground) {
    constexpr int kWays = 36;
    constexpr float kNearest = 250, kFurthest = 4000;  // cm
    constexpr float kKnee = 40, kAboveHead = 230;      // cm
    constexpr float kCornerCosine = 0.5f;              // between two faces' normals
    struct Look {
        bool hit = false;
        float distance = 0;
        CVector3 normal;
        bool low = false;
    };
    CSkaterPhysics& body = Skater().GetPhysics();
    std::vector<Look> looks(kWays);
    for (int way = 0; way < kWays; ++way) {
        const CVector3 ahead = Ahead(360.0f * way / kWays);
        const CVector3 knee = ground + kAxisY * kKnee;
        const auto low = body.Probe(knee, knee + ahead * kFurthest);
        if (!low || low->GetPositionA().Distance(knee) < kNearest) continue;
        const float distance = low->GetPositionA().Distance(knee);
        const CVector3 head = ground + kAxisY * kAboveHead;
        const auto high = body.Probe(head, head + ahead * (distance + 60));
        looks[way] = {true, distance, low->GetContactPoint(), !high};
    }
    std::map<Obstacle, Stop> nearest;
    const auto consider = [&](Obstacle obstacle, float facing, float distance) {
        const auto found = nearest.find(obstacle);
        if (found == nearest.end() || found->second.distance > distance) nearest[obstacle] = {facing, distance};
    };
    for (int way = 0; way < kWays; ++way) {
        const Look& look = looks[way];
        const Look& next = looks[(way + 1) % kWays];
        if (!look.hit) continue;
        consider(look.low ? Obstacle::kFence : Obstacle::kWall, 360.0f * way / kWays, look.distance);
        if (next.hit && look.normal.Dot(next.normal) < kCornerCosine)
            consider(Obstacle::kCorner, 360.0f * (way + 0.5f) / kWays, std::max(look.distance, next.distance));
    }
    return nearest;
}

/// Under `place`, or a little above it.
CVector3 FindGround(const CVector3& place) {
    constexpr float kAbove = 150, kBelow = 300;  // cm
    const auto ground = Skater().GetPhysics().Probe(place + kAxisY * kAbove, place - kAxisY * kBelow);
    return ground ? ground->GetPositionA() : place;
}

struct Level {
    const char* name;
    int number;
    CVector3 halfPipe;               ///< The middle of its flat, or the foot of the level's tallest quarter pipe.
    float facing;                    ///< Towards a wall of it.
    std::vector<CVector3> lookouts;  ///< Open ground, from which walls, fences and corners can be ridden into.
};

void PrintTo(const Level& level, std::ostream* out) {
    *out << level.name;
}

const Level kLevels[] = {
    {"Neighborhood", 0, {-4850, 0, 2800}, 0, {{-2500, 0, 0}, {2500, 0, 3000}}},
    {"Boardwalk", 1, {-3300, 0, -3500}, 90, {{0, 0, 0}, {-3300, 0, -3500}}},
    {"Rooftops", 2, {-3750, 0, -2575}, 180, {{-3750, 0, -1875}, {500, 0, 1000}}},
    {"Castle", 3, {0, 0, 4000}, 0, {{0, 0, 0}, {0, 0, 4000}}},
    {"Skatepark", 4, {2900, 0, 0}, 0, {{0, 0, 0}, {1000, 0, 2500}}},
    {"Plywood", 5, {-3800, 0, 0}, 0, {{0, 0, 0}, {-480, 0, -2600}}},
};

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
    constexpr float kRideSpeed = 400;  // cm/s
    constexpr float kRunUp = 300;      // cm
    constexpr float kThere = 60;       // cm: from the obstacle
    constexpr float kReached =
        200;  // cm: the body's middle, from where a probe at knee height met it; a corner keeps him further
    const float shortest = Camera().GetTunables().m_fShortestDistance;
    std::map<Obstacle, Stop> stops;
    std::map<Obstacle, CVector3> from;
    for (const CVector3& lookout : GetParam().lookouts) {
        Roll(*m_game, lookout, 0, 0);
        for (const auto& [obstacle, stop] : LookRound(lookout)) {
            if (stops.contains(obstacle) && stops[obstacle].distance <= stop.distance) continue;
            stops[obstacle] = stop;
            from[obstacle] = lookout;
        }
    }
    for (const Obstacle obstacle : {Obstacle::kWall, Obstacle::kFence, Obstacle::kCorner}) {
        SCOPED_TRACE(GetName(obstacle));
        if (!stops.contains(obstacle)) {
            ADD_FAILURE() << "none seen";
            continue;
        }
        const Stop& stop = stops[obstacle];
        const CVector3 ahead = Ahead(stop.facing);
        const CVector3 obstacleAt = from[obstacle] + ahead * stop.distance;
        Roll(*m_game, FindGround(obstacleAt - ahead * kRunUp), stop.facing, kRideSpeed);
        float nearest = DistanceFromTheBack();
        const auto closeIn = [&] {
            nearest = std::min(nearest, DistanceFromTheBack());
            return false;
        };
        // Up to it, or back off it, and then he stands there.
        float closest = kRunUp;
        const auto there = [&] {
            const CVector3 left = obstacleAt - Skater().GetPhysics().GetPosition();
            closest = std::min(closest, std::hypot(left.x, left.z));
            return closest < kThere || Skater().GetPhysics().GetVelocity().Dot(ahead) < 0;
        };
        m_game->PlayUntil([&] { return closeIn() || there(); }, 3);
        Skater().GetPhysics().SetVelocity({});
        m_game->PlayUntil(closeIn, 2);
        m_game->Capture(std::string("camera_") + GetParam().name + "_" + GetName(obstacle));
        EXPECT_LT(closest, kReached) << "he never came up to it";
        EXPECT_GE(nearest, shortest - 1) << "stopped " << stop.distance << " cm away at " << stop.facing;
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
    const auto giver = QueryPtr<CSkateObject>(App().GetLevel().objects->GetNPCByIndex(0));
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

INSTANTIATE_TEST_SUITE_P(Levels, ChaseCamera, testing::ValuesIn(kLevels), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
