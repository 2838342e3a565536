// The races against the clock, ridden with the keys along the way that a player who knows the level would take. Their
// time limits must leave such a rider time to spare.
#include <gtest/gtest.h>

#include "game/menu/options/display_options.h"
#include "game/save/save_load.h"
#include "game/save/unlockables_mgr.h"
#include "tests/support/challenge_player.h"

namespace test {
namespace {

using namespace zb_skateboarding;

struct TimedChallenge {
    const char* id;
    int level;
    float seconds;  ///< Its time limit.
    std::vector<CVector3> way;
};

void PrintTo(const TimedChallenge& challenge, std::ostream* out) {
    *out << challenge.id;
}

const TimedChallenge kChallenges[] = {
    // Down the west side of the way round the keep, and east along the wall to the gate.
    {"CAS_R_4", 3, 20, {{-3500, 0, -2300}, {-2700, 0, -3400}, {0, 0, -3500}, {0, 0, -4500}}},
    // Over the gangways from roof to roof, and up to the helipad.
    {"ROO_P_2", 2, 25, {{-2000, 0, -1875}, {0, 0, -1875}, {3200, 120, -1875}, {3750, 120, -1000}, {3750, 240, 1875}}},
};

class TimedChallenges : public testing::TestWithParam<TimedChallenge> {};

TEST_P(TimedChallenges, AreWonWithAThirdOfTheTimeToSpare) {
    const TimedChallenge& challenge = GetParam();
    const auto game = CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /LEVEL=" + std::to_string(challenge.level));
    DisplayOptions().SetShadowsOn(false);
    ASSERT_TRUE(SaveLoad().NewUnsavedTour("tour"));
    Unlockables().UnlockAll();
    ASSERT_TRUE(game->TakeOn(challenge.id));
    const auto won = [&] { return game->Count(CHALLENGE_EVENT_SUCCESS) > 0; };
    EXPECT_TRUE(game->RideThrough(challenge.way, challenge.seconds * 2 / 3, won));
    EXPECT_TRUE(won());
}

INSTANTIATE_TEST_SUITE_P(Tour, TimedChallenges, testing::ValuesIn(kChallenges), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
