// The drained pools, and the castle's dry moat, have walls that end in a short vertical top. A rider who crouches and
// pushes across the floor and up a wall must roll out over its lip onto the deck, whichever way he heads. One who
// ollies at the top of a wall flies up out of the pool, stands up over the board where the camera sees him whole, and
// comes back down onto the wall.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "game/base/options/display_options.h"
#include "game/physics/skater_physics.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/player_skater.h"
#include "tests/game/levels/obstacles.h"

namespace test {
namespace {

using namespace zb_skateboarding;

struct Pool {
    const char* level;
    int number;
    CVector3 floor;  ///< The middle of its floor. Its deck is the level's ground, at y = 0.
};

void PrintTo(const Pool& pool, std::ostream* out) {
    *out << pool.level;
}

const Pool kPools[] = {
    {"Neighborhood", 0, {-900, -170, -700}}, {"Rooftops", 2, {500, -170, 2475}},  {"Castle", 3, {-2100, -180, -2100}},
    {"Skatepark", 4, {-2600, -200, 0}},      {"Plywood", 5, {3650, -170, -2550}},
};

/// On the level top of the ground beside the pool, not on its floor or its walls, nor back at the level's start.
bool IsOnTheDeck(const Pool& pool) {
    constexpr float kLevel = 0.99f;  // cosine
    constexpr float kNearby = 2000;  // cm from the middle: a little more than the largest pool's half diagonal
    constexpr float kOnTop = -5;     // cm: the body's middle stands higher than the ground
    const CSkaterPhysics& body = App().Get<CPlayerSkater>().GetPhysics();
    const CVector3 from = body.GetPosition() - pool.floor;
    return !body.IsInAir() && body.IsGrounded() && body.GetSurfaceNormal().y > kLevel &&
           body.GetPosition().y > kOnTop && std::hypot(from.x, from.z) < kNearby;
}

class Pools : public testing::TestWithParam<Pool> {};

TEST_P(Pools, AreLeftOverTheLipByARiderWhoPushes) {
    constexpr float kSeconds = 4;
    constexpr float kBeyond = 3000;  // cm: where he steers for, well past the far side
    const Pool& pool = GetParam();
    const auto game = CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /LEVEL=" + std::to_string(pool.number));
    DisplayOptions().SetShadowsOn(false);

    // Across, along, back the other ways, and into a round corner.
    for (const float facing : {0, 90, 180, 270, 45}) {
        SCOPED_TRACE(facing);
        game->PutSkater(pool.floor, facing);
        const CVector3 ahead(std::sin(Degrees(facing)), 0, std::cos(Degrees(facing)));
        const CVector3 away = CVector3(pool.floor.x, 0, pool.floor.z) + ahead * kBeyond;
        EXPECT_TRUE(game->RideThrough(
            {{away}}, kSeconds, [&] { return IsOnTheDeck(pool); }, /*pushing=*/true));
        if (facing == 45) game->Capture(std::string("pool_") + pool.level);
    }
}

TEST_P(Pools, AnAirOutOfThePoolStandsTheSkaterUpOverTheBoardInSight) {
    constexpr float kSpeed = 1100;                // cm/s, across the floor
    constexpr float kRunUp = 300;                 // cm: from the floor's middle, where a power-up may lie
    constexpr float kStandingUp = Degrees(30);    // the drawn body, from upright, at the top of the air
    constexpr float kBackOnTheWall = Degrees(5);  // and from the face's normal, just before the board meets it
    constexpr float kInView = Degrees(26);        // from the middle of the view: the picture's edge is at 29.6
    constexpr float kHead = 160;                  // cm: along the drawn body, from the board
    const Pool& pool = GetParam();
    const auto game = CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=" + std::to_string(pool.number));
    DisplayOptions().SetShadowsOn(false);
    CSkaterPhysics& body = Skater().GetPhysics();
    const auto drawnUp = [&] { return Normalized(body.GetModel()->GetFrame()->GetMatrix().GetUp()); };

    Roll(*game, pool.floor - Ahead(90) * kRunUp, 90, kSpeed);
    game->Press(' ');
    ASSERT_TRUE(game->PlayUntil([&] { return body.IsSteep(); }, 3));
    game->Release(' ');
    ASSERT_TRUE(game->PlayUntil([&] { return body.IsInTrickAir(); }, 1)) << "no air out of the pool";

    std::optional<float> atTheTop;
    float offTheFace = 0, offTheView = 0;
    ASSERT_TRUE(game->PlayUntil(
        [&] {
            if (!body.IsInTrickAir()) return true;
            if (!atTheTop && body.GetVelocity().y <= 0) {
                atTheTop = drawnUp().AngleTo(kAxisY);
                game->Capture(std::string("pool_air_") + pool.level);
            }
            offTheFace = drawnUp().AngleTo(body.GetSurfaceNormal());
            const ViewVectors& view = App().Get<CCamera>().GetViewVectors();
            const CVector3 look = Normalized(view.lookAt - view.position);
            for (const CVector3& part : {body.GetPosition(), body.GetPosition() + drawnUp() * kHead})
                offTheView = std::max(offTheView, Normalized(part - view.position).AngleTo(look));
            return false;
        },
        3));
    EXPECT_LT(atTheTop.value_or(kPi), kStandingUp) << "lies out from the wall";
    EXPECT_LT(offTheFace, kBackOnTheWall) << "as he came down to the coping";
    EXPECT_LT(offTheView, kInView) << "his head or his board near the picture's edge";
    EXPECT_TRUE(game->PlayUntil([&] { return !body.IsSteep() && body.GetPosition().y < pool.floor.y + 20; }, 3));
    EXPECT_EQ(game->CountEvents(CLASS_SKATER, SKATER_EVENT_FALL_DOWN), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, Pools, testing::ValuesIn(kPools), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
