// What looks solid stops a skater who rides at it, or turns him aside, in every level: the props listed below and each
// challenge giver, who then talks to him standing clear of him. Rails are not among them: they are ridden past
// (rails_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/base/options/display_options.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc.h"
#include "game/physics/skater_physics.h"
#include "game/save/save_load.h"
#include "game/save/unlockables_mgr.h"
#include "game/world/game_object_mgr.h"
#include "game/world/level_access.h"
#include "tests/game/levels/obstacles.h"

namespace test {
namespace {

using namespace zb_skateboarding;

/// Ridden at from `facing`, along the ground.
struct Prop {
    const char* what;
    CVector3 foot;
    float facing;
    float radius;  ///< cm: what the body's middle never reaches
};

struct PropLevel {
    const char* name;
    int number;
    std::vector<Prop> props;
};

void PrintTo(const PropLevel& level, std::ostream* out) {
    *out << level.name;
}

const PropLevel kPropLevels[] = {
    {"Neighborhood",
     0,
     {{"the hedge, from its end", {2900, 0, -3620}, 180, 40},
      {"the hedge, from the kicker", {2900, 0, -3750}, 90, 40},
      {"a lamp", {1800, 0, 700}, 0, 6}}},
    {"Castle", 3, {{"a pole of the bunting", {1700, 0, 2400}, 180, 7}}},
    {"Plywood",
     5,
     {{"the bin, from the front", {1900, 0, -3465}, 180, 29},
      {"the bin, along the wall", {1900, 0, -3465}, 90, 29},
      {"a lamp", {1050, 0, 2200}, 90, 6}}},
};

class SolidProps : public testing::TestWithParam<PropLevel> {
protected:
    SolidProps() { DisplayOptions().SetShadowsOn(false); }

    OrmoPtr<CChallengePlayer> m_game =
        CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=" + std::to_string(GetParam().number));
};

TEST_P(SolidProps, StopTheSkaterOrTurnHimAside) {
    for (const Prop& prop : GetParam().props) {
        SCOPED_TRACE(prop.what);
        const float closest = RideUpTo(*m_game, {prop.foot, prop.facing, 0}, 0, [] { return false; });
        m_game->Capture(std::string("solid_") + GetParam().name + "_" + prop.what);
        EXPECT_GT(closest, prop.radius);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SolidProps, testing::ValuesIn(kPropLevels), testing::PrintToStringParamName());

class SolidCharacters : public testing::TestWithParam<Level> {
protected:
    SolidCharacters() {
        DisplayOptions().SetShadowsOn(false);
        EXPECT_TRUE(SaveLoad().NewUnsavedTour("tour"));
        Unlockables().UnlockAll();
    }

    OrmoPtr<CChallengePlayer> m_game =
        CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=" + std::to_string(GetParam().number));
};

TEST_P(SolidCharacters, StopTheSkaterAndStandClearOfHimInATalk) {
    constexpr float kInsideHim = 25;   // cm: between their middles
    constexpr float kClearOfHim = 45;  // cm: the skater's body and his side by side
    for (const OrmoPtr<CNPC>& giver : GetGivers()) {
        SCOPED_TRACE(giver->GetChallengeName());
        const std::vector<RunUp> runUps = FindRunUps(giver->GetHome());
        if (runUps.empty()) {
            ADD_FAILURE() << "no way up to him";
            continue;
        }
        const Spot him{giver->GetHome(), runUps.front().facing, 0};
        EXPECT_GT(RideUpTo(*m_game, him, kInsideHim, [] { return false; }), kInsideHim);
        m_game->Tap({kGrabKey});
        m_game->Play(0.2f);
        EXPECT_EQ(FindEngagedCharacter(), giver);
        m_game->Capture(std::string("solid_") + GetParam().name + "_" + giver->GetChallengeName());
        const CVector3 between = giver->GetHome() - Skater().GetPhysics().GetPosition();
        EXPECT_GT(std::hypot(between.x, between.z), kClearOfHim);
        m_game->Tap({kFlipKey});  // no, thanks
        ASSERT_TRUE(m_game->PlayToTheEnd());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SolidCharacters, testing::ValuesIn(kLevels), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
