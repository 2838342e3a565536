// The races and the collecting against the clock, ridden with the keys along the way that a player who knows the level
// would take, round what stands between one item and the next. Their time limits must leave such a rider time to spare.
#include <gtest/gtest.h>

#include "game/base/options/display_options.h"
#include "game/save/save_load.h"
#include "game/save/unlockables_mgr.h"
#include "tests/support/game/challenge_player.h"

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
    // West past the first cottage, back east along the street, up on to the fun box from the south, west past the
    // pool and the second cottage, round to the garage's north bank, and down its south bank into the pool.
    {"NEI_R_2",
     0,
     75,
     {{-1700, 0, -2200},
      {-2300, 0, -2900},
      {-1500, 0, -3300},
      {1000, 0, -3200},
      {1850, 0, -2400},
      {1850, 70, -1200},
      {1850, 0, -300},
      {700, 0, 100},
      {-900, 0, 250},
      {-3200, 0, 0},
      {-3300, 0, 2600},
      {-2000, 0, 3000},
      {-1500, 0, 2700},
      {-1500, 150, 1400},
      {-1500, 0, 300},
      {-900, -170, -700}}},
    // East along the promenade, and back west by the beach.
    {"BOA_R_1",
     1,
     75,
     {{1700, 0, -400}, {4400, 0, -400}, {3000, 0, 900}, {800, 0, 3600}, {-2200, 0, 900}, {-4800, 0, -450}}},
    // Across the gangways round the ring of roofs: site, solar farm, back to the site, lido, garden and home.
    {"ROO_R_1",
     2,
     90,
     {{1100, 0, -1875},
      {3200, 120, -1875},
      {3950, 120, -2075},
      {1500, 0, -1875},
      {0, 0, -700},
      {0, 0, 1075},
      {-1000, 0, 1875},
      {-2650, -120, 1375},
      {-3750, -120, 600},
      {-3750, 0, -1375}}},
    // Round the yard and down the lane between the tilt rails, along the rampart from its north bank, and down its
    // south bank into the moat.
    {"CAS_R_1",
     3,
     90,
     {{1400, 0, -1700},
      {2350, 0, -900},
      {2350, 0, 1300},
      {2350, 0, 2000},
      {300, 0, 3200},
      {-1900, 0, 1200},
      {-3000, 0, 3900},
      {-4000, 0, 4300},
      {-4650, 0, 3600},
      {-4650, 180, 2000},
      {-4650, 180, 600},
      {-4650, 180, -2600},
      {-4650, 0, -3500},
      {-4000, 0, -4400},
      {-2900, 0, -3800},
      {-2100, 0, -3100},
      {-2100, -180, -1850}}},
    // Over the fun box, round the track to the half pipe, up the podium's bank and down its stairs, west to the far
    // end, and into the bowl from the north.
    {"SKA_R_2",
     4,
     90,
     {{250, 0, -1300},
      {250, 80, 0},
      {250, 0, 1000},
      {2000, 0, 2700},
      {3150, 0, 0},
      {4300, 0, -1000},
      {3000, 0, -2200},
      {1450, 0, -1600},
      {1450, 120, 0},
      {1450, 0, 1300},
      {-700, 0, 1700},
      {-4300, 0, 800},
      {-2200, 0, 1800},
      {-2600, 0, 1300},
      {-2600, -200, -750}}},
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
