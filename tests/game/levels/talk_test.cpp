// Every challenge giver of every level talks to a player who rolls slowly up to him and presses the talk key, and
// again after his challenge has been lost. A giver is solid from every side, stays in sight of one who stops at her,
// and the talk key acts whenever the prompt shows. Beside every spine stands a signpost that a player can talk to, and
// it tells of the spine and of the key that flies over it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/collision/icoll_data.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/data/trick_ids.h"
#include "game/base/input/key_names.h"
#include "game/base/options/display_options.h"
#include "game/base/tricks/trick_table.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc.h"
#include "game/hud/hud.h"
#include "game/hud/overlay/scene_manager_2d.h"
#include "game/hud/widgets/parts.h"
#include "game/physics/skater_physics.h"
#include "game/save/save_load.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/player_skater.h"
#include "game/world/game_object_mgr.h"
#include "game/world/level_access.h"
#include "tests/game/levels/obstacles.h"

namespace test {
namespace {

using namespace zb_skateboarding;

constexpr float kSlowRoll = 250;  // cm/s

float DistanceFrom(const CNPCBase& giver) {
    const CVector3 way = giver.GetHome() - Skater().GetPhysics().GetPosition();
    return std::hypot(way.x, way.z);
}

/// Rolls slowly at him and presses the talk key once he is near. A run-up where something stops him is left for the
/// next.
bool RollUpAndTalk(CChallengePlayer& game, const CNPCBase& giver) {
    constexpr float kNear = 150;  // cm
    for (const RunUp& runUp : FindRunUps(giver.GetHome())) {
        game.PutSkater(runUp.start, runUp.facing);
        game.Play(0.1f);
        // A push or two, and then he rolls.
        game.Press(kKeyUp);
        game.PlayUntil([] { return Skater().GetPhysics().GetVelocity().Length() > kSlowRoll; }, 1);
        game.Release(kKeyUp);
        if (!game.PlayUntil([&] { return DistanceFrom(giver) < kNear; }, 2 * kLongRunUp / kSlowRoll)) continue;
        game.Tap({kGrabKey});
        game.Play(0.2f);
        return App().GetHUD()->IsChallengeDialogActive() && GetEngagedNPC().Get() == &giver;
    }
    ADD_FAILURE() << "no way up to " << giver.GetChallengeName();
    return false;
}

struct TalkLevel {
    const char* name;
    int number;
    const char* timed;  ///< A challenge that is lost when its time runs out.
};

void PrintTo(const TalkLevel& level, std::ostream* out) {
    *out << level.name;
}

const TalkLevel kTalkLevels[] = {{"Neighborhood", 0, "NEI_R_2"}, {"Boardwalk", 1, "BOA_R_1"},
                                 {"Rooftops", 2, "ROO_P_2"},     {"Castle", 3, "CAS_R_4"},
                                 {"Skatepark", 4, "SKA_R_2"},    {"Plywood", 5, "PLY_R_4"}};

class Givers : public testing::TestWithParam<TalkLevel> {
protected:
    Givers() {
        DisplayOptions().SetShadowsOn(false);
        EXPECT_TRUE(SaveLoad().NewUnsavedTour("tour"));
        Unlockables().UnlockAll();
    }

    OrmoPtr<CChallengePlayer> m_game =
        CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=" + std::to_string(GetParam().number));
};

TEST_P(Givers, TalkToAPlayerWhoRollsSlowlyUpAndPressesTheTalkKey) {
    const std::vector<OrmoPtr<CNPC>> givers = GetGivers();
    EXPECT_FALSE(givers.empty());
    for (const OrmoPtr<CNPC>& giver : givers) {
        SCOPED_TRACE(giver->GetChallengeName());
        EXPECT_TRUE(RollUpAndTalk(*m_game, *giver));
        m_game->Tap({kFlipKey});  // no, thanks
        ASSERT_TRUE(m_game->PlayToTheEnd());
        m_game->Play(2);
    }
}

TEST_P(Givers, TalkAgainAfterTheirChallengeIsLost) {
    constexpr float kLongestChallenge = 150;  // s
    constexpr float kStandingBeside = 120;    // cm
    const auto objects = QueryPtr<CSkateObjectMgr>(FindLevelObject("objects"));
    ASSERT_TRUE(objects);
    const auto giver = QueryPtr<CNPC>(objects->FindNPCByName(GetParam().timed));
    ASSERT_TRUE(giver);
    ASSERT_TRUE(m_game->TakeOn(giver->GetChallengeName()));
    // He stands and waits for the time to run out.
    ASSERT_TRUE(m_game->PlayUntil([&] { return m_game->Count(CHALLENGE_EVENT_FAILURE) > 0; }, kLongestChallenge));
    ASSERT_TRUE(m_game->PlayToTheEnd(20));
    m_game->Play(2);
    // Put down in his reach, standing still, as a spawn may leave him.
    const std::vector<RunUp> runUps = FindRunUps(giver->GetHome());
    ASSERT_FALSE(runUps.empty());
    m_game->PutSkater(giver->GetHome() - runUps.front().ahead * kStandingBeside, runUps.front().facing);
    m_game->Play(0.5f);
    m_game->Tap({kGrabKey});
    m_game->Play(0.2f);
    EXPECT_TRUE(App().GetHUD()->IsChallengeDialogActive()) << "standing beside him";
    m_game->Tap({kFlipKey});
    ASSERT_TRUE(m_game->PlayToTheEnd());
    m_game->Play(2);
    EXPECT_TRUE(RollUpAndTalk(*m_game, *giver));
}

INSTANTIATE_TEST_SUITE_P(Levels, Givers, testing::ValuesIn(kTalkLevels), testing::PrintToStringParamName());

/// The tutorial's, whom a newcomer meets first.
class TutorialGivers : public testing::Test {
protected:
    TutorialGivers() {
        DisplayOptions().SetShadowsOn(false);
        EXPECT_TRUE(SaveLoad().NewUnsavedTour("tour"));
        Unlockables().UnlockAll();
    }

    OrmoPtr<CNPC> Find(std::string_view challenge) const {
        return QueryPtr<CNPC>(FindLevelObject("npc_" + std::string(challenge)));
    }

    OrmoPtr<CChallengePlayer> m_game = CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=5");
};

// Her body and his, side by side: what stands nearer stands in her.
constexpr float kBodiesApart = 50 + 28;  // cm

TEST_F(TutorialGivers, RidingAtHerStopsOutsideHerFromEverySideAndKeepsHerInSight) {
    constexpr float kBrakeAt = 200;          // cm
    constexpr float kSpeeds[] = {250, 700};  // cm/s
    const OrmoPtr<CNPC> odrie = Find("PLY_R_3");
    ASSERT_TRUE(odrie);
    const std::vector<RunUp> runUps = FindRunUps(odrie->GetHome());
    ASSERT_GE(runUps.size(), 4u);
    for (const RunUp& runUp : runUps) {
        for (const float speed : kSpeeds) {
            for (const bool brake : {false, true}) {
                SCOPED_TRACE(testing::Message() << "from " << runUp.facing << " degrees at " << speed << " cm/s"
                                                << (brake ? ", braking" : ""));
                Roll(*m_game, runUp.start, runUp.facing, speed);
                float nearest = kLongRunUp;
                m_game->PlayUntil(
                    [&] {
                        nearest = std::min(nearest, DistanceFrom(*odrie));
                        if (brake && DistanceFrom(*odrie) < kBrakeAt) m_game->Press(kKeyDown);
                        return false;
                    },
                    2 * kLongRunUp / speed);
                m_game->Release(kKeyDown);
                EXPECT_GE(nearest, kBodiesApart);
                EXPECT_TRUE(!odrie->IsTouchingSkater() || odrie->GetGameObject()->IsVisible())
                    << "out of the picture while he stands in her ring";
            }
        }
    }
    // And the talk stands them apart.
    ASSERT_TRUE(RollUpAndTalk(*m_game, *odrie));
    m_game->Play(1);
    EXPECT_GE(DistanceFrom(*odrie), kBodiesApart);
    EXPECT_TRUE(odrie->GetGameObject()->IsVisible());
}

// Rolling past, in reach of the ring's edge, or in a manual: the talk key starts the talk whenever the prompt shows,
// and the prompt doesn't show while the key would not.
TEST_F(TutorialGivers, TheTalkKeyActsWheneverThePromptShowsWhileRollingPast) {
    constexpr float kSpeed = 300;              // cm/s
    constexpr float kSides[] = {0, 120, 220};  // cm from his home, across the way
    const OrmoPtr<CNPC> coach = Find("PLY_R_2");
    ASSERT_TRUE(coach);
    const RunUp runUp = FindRunUps(coach->GetHome()).front();
    const CVector3 across(runUp.ahead.z, 0, -runUp.ahead.x);
    for (const float side : kSides) {
        for (const bool manual : {false, true}) {
            SCOPED_TRACE(testing::Message() << side << " cm aside" << (manual ? ", in a manual" : ""));
            Roll(*m_game, runUp.start + across * side, runUp.facing, kSpeed);
            if (manual) m_game->Tap({kKeyUp, kKeyDown});
            const bool shown =
                m_game->PlayUntil([] { return App().GetHUD()->IsChallengePromptShown(); }, 2 * kLongRunUp / kSpeed);
            EXPECT_FALSE(shown && FindTrick(Skater().GetStateId())) << "shown in a trick";
            EXPECT_TRUE(shown || manual) << "rolled past without a prompt";
            if (!shown) continue;
            // Out of a manual he may have met the coach himself, and stopped.
            EXPECT_TRUE(manual || Skater().GetPhysics().GetVelocity().Length() > kSlowRoll / 2)
                << "he was stopped first";
            m_game->Tap({kGrabKey});
            m_game->Play(0.2f);
            EXPECT_TRUE(App().GetHUD()->IsChallengeDialogActive() && GetEngagedNPC().Get() == coach.Get());
            m_game->Tap({kFlipKey});
            ASSERT_TRUE(m_game->PlayToTheEnd());
            m_game->Play(1);
        }
    }
}

// Riding straight at a giver he is steered round her and rolls on through her ring in a moment. A player who presses
// the talk key on seeing the prompt still gets the talk, and so does one who presses it while the prompt fades.
TEST_F(TutorialGivers, ARiderWhoRidesAtHerAndRollsOnHasTheTimeToTalk) {
    constexpr float kSpeed = 700;  // cm/s: a full push
    constexpr float kAside = 60;   // cm: a little off her middle, so that he is steered round her
    constexpr float kFading = -1;
    constexpr float kReactions[] = {0.4f, 1.0f, kFading};  // s after the prompt showed
    const COverlayElement& prompt = App().GetLevelInPlay().overlays->GetLayer(kLayerChallenge)["prompt"];
    for (const char* challenge : {"PLY_R_4", "PLY_R_1"}) {
        const OrmoPtr<CNPC> giver = Find(challenge);
        ASSERT_TRUE(giver);
        const RunUp runUp = FindRunUps(giver->GetHome()).front();
        const CVector3 across(runUp.ahead.z, 0, -runUp.ahead.x);
        for (const float reaction : kReactions) {
            SCOPED_TRACE(testing::Message() << challenge << ", " << reaction << " s after the prompt");
            Roll(*m_game, runUp.start + across * kAside, runUp.facing, kSpeed);
            ASSERT_TRUE(
                m_game->PlayUntil([] { return App().GetHUD()->IsChallengePromptShown(); }, 2 * kLongRunUp / kSpeed));
            EXPECT_GT(Skater().GetPhysics().GetVelocity().Length(), kSlowRoll) << "he was stopped";
            if (reaction == kFading) {
                ASSERT_TRUE(m_game->PlayUntil([&] { return !giver->IsTalkOpen(); }, 5));
                m_game->Play(0.1f);
            } else {
                m_game->Play(reaction);
            }
            EXPECT_TRUE(prompt.IsVisible());
            m_game->Tap({kGrabKey});
            m_game->Play(0.2f);
            EXPECT_TRUE(App().GetHUD()->IsChallengeDialogActive() && GetEngagedNPC().Get() == giver.Get());
            m_game->Tap({kFlipKey});
            ASSERT_TRUE(m_game->PlayToTheEnd());
            m_game->Play(2);
        }
    }
}

// A newcomer reads the first signpost and rides on to Coach: the sign's prompt gives way to his.
TEST_F(TutorialGivers, ASignsPromptGivesWayToTheNextGiversOnTheWay) {
    constexpr float kInReach = 100;  // cm from the sign
    constexpr float kSpeed = 700;    // cm/s: a full push, which is there before the sign's prompt has gone
    OrmoPtr<CNPCBase> sign;
    for (uint32_t index = 0;
         const auto spot = QueryPtr<CNPCBase>(App().GetLevelInPlay().objects->GetObjectByType(kTypeInfoSpot, index));
         ++index) {
        if (spot->GetChallengeName() == "PLY_INFO_OLLIE") sign = spot;
    }
    const OrmoPtr<CNPC> coach = Find("PLY_R_2");
    ASSERT_TRUE(sign && coach);
    CVector3 way = coach->GetHome() - sign->GetHome();
    way.y = 0;
    way = way / way.Length();
    float facing = 0;
    for (float each = 0; each < 360; each += 1) {
        if (Ahead(each).Dot(way) > Ahead(facing).Dot(way)) facing = each;
    }

    Roll(*m_game, FindGround(sign->GetHome() + way * kInReach), facing, 0);
    m_game->Play(0.5f);
    m_game->Tap({kGrabKey});
    m_game->Play(0.2f);
    ASSERT_TRUE(App().GetHUD()->IsChallengeDialogActive() && GetEngagedNPC().Get() == sign.Get());
    m_game->Tap({kFlipKey});
    m_game->Play(0.5f);
    EXPECT_TRUE(App().GetHUD()->IsChallengePromptShown()) << "the sign offers itself again";

    Skater().ChangeState(kSkaterStateSkating);
    Skater().GetPhysics().SetVelocity(Ahead(facing) * kSpeed);
    ASSERT_TRUE(m_game->PlayUntil([&] { return DistanceFrom(*coach) < 250; }, 2 * kLongRunUp / kSpeed));
    m_game->Play(0.1f);
    m_game->Capture("sign_then_coach");
    m_game->Tap({kGrabKey});
    m_game->Play(0.2f);
    EXPECT_TRUE(App().GetHUD()->IsChallengeDialogActive() && GetEngagedNPC().Get() == coach.Get())
        << "the talk key talks to Coach";
}

struct SpineLevel {
    const char* name;
    int number;
    CVector3 spine;  ///< The middle of its top, on the ground.
};

void PrintTo(const SpineLevel& level, std::ostream* out) {
    *out << level.name;
}

const SpineLevel kSpineLevels[] = {
    {"Neighborhood", 0, {1300, 0, -3650}}, {"Skatepark", 4, {-3300, 0, -1750}}, {"Plywood", 5, {3400, 0, 1700}}};

class SpineSigns : public testing::TestWithParam<SpineLevel> {};

TEST_P(SpineSigns, StandWithinReachOfTheSpineAndTellOfIt) {
    constexpr float kWithinReach = 1000;  // cm from the spine's middle: in sight, and a few pushes away
    const SpineLevel& level = GetParam();
    DisplayOptions().SetShadowsOn(false);
    const auto game = CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /QUIET /LEVEL=" + std::to_string(level.number));
    bool told = false;
    for (uint32_t index = 0;
         const auto sign = QueryPtr<CNPCBase>(App().GetLevelInPlay().objects->GetObjectByType(kTypeInfoSpot, index));
         ++index) {
        if (sign->GetHome().Distance(level.spine) > kWithinReach) continue;
        SCOPED_TRACE(sign->GetChallengeName());
        ASSERT_TRUE(RollUpAndTalk(*game, *sign));
        game->Play(0.5f);
        game->Capture(std::string("spine_sign_") + level.name);
        const std::string& text =
            App().GetLevelInPlay().overlays->GetLayer(kLayerChallenge)["dialog"]["text"].GetText();
        // The key as the key card and the other prompts name it, from the player's bindings.
        const std::string key = GetKeyWords(GetKeys(ACTION_SKATER_STATE_SPINE_TRANSFER));
        EXPECT_EQ(key, "A");
        told = told || text.find("spine transfer (" + key + ")") != std::string::npos;
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
        game->Tap({kFlipKey});
        ASSERT_TRUE(game->PlayToTheEnd());
        game->Play(1);
    }
    EXPECT_TRUE(told) << "no signpost near the spine tells of the spine transfer and its key";
}

INSTANTIATE_TEST_SUITE_P(Levels, SpineSigns, testing::ValuesIn(kSpineLevels), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
