// The drained pools, and the castle's dry moat, have walls that end in a short vertical top. A rider who crouches and
// pushes across the floor and up a wall must roll out over its lip onto the deck, whichever way he heads.
#include <gtest/gtest.h>

#include <cmath>

#include "game/base/options/display_options.h"
#include "game/physics/skater_physics.h"
#include "game/skater/player_skater.h"
#include "tests/support/challenge_player.h"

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
    const CSkaterPhysics& body = App().GetPlayerSkater()->GetPhysics();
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

INSTANTIATE_TEST_SUITE_P(Levels, Pools, testing::ValuesIn(kPools), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
