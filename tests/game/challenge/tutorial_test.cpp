/*
 * Plays level 5 in two ways: one test talks to the characters and info spots and starts the
 * lessons, the other wins two challenges by steering through fixed points. Both open an unsaved
 * tutorial tour before they take on a challenge. Within a test the challenges share one game, so
 * one must be over before the next begins, and counts of events run on from one to the next.
 */
#include <gtest/gtest.h>

#include "game/base/options/menu_options.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc_base.h"
#include "game/save/save_load.h"
#include "game/world/game_object_mgr.h"
#include "game/world/level_access.h"
#include "tests/support/game/challenge_player.h"

namespace test {
namespace {

using namespace zb_skateboarding;

TEST(TutorialPark, EveryoneTalksAndEveryLessonStarts) {
    const auto game = CreateObject<CChallengePlayer>("/NOMENUS /LEVEL=5");
    for (int shot = 0; shot < 4; ++shot) {
        // The pictures fall at 2, 5.1, 8.2 and 11.3 seconds.
        game->Play(shot == 0 ? 2 : 3.1f);
        game->Capture("plywood_intro_" + std::to_string(shot));
    }
    ASSERT_TRUE(game->PlayUntil([&] { return game->CountEvents(CLASS_LEVEL, LEVEL_EVENT_WELCOME) == 1; }));
    ASSERT_TRUE(SaveLoad().NewUnsavedTour("tutorial"));
    game->Play(1);
    game->Capture("plywood_start");

    uint32_t lessons = 0;
    for (const auto& [name, object] : QueryPtr<CSkateObjectMgr>(FindLevelObject("objects"))->GetChildren()) {
        const auto talker = QueryPtr<CNPCBase>(object);
        if (!talker) continue;
        SCOPED_TRACE(name);
        EXPECT_TRUE(MenuOptions().FindChallengeInfo(talker->GetChallengeName()));
        ASSERT_TRUE(game->TalkTo(name));
        game->Play(talker->IsInfoSpot() ? 0.5f : 4);
        game->Capture("plywood_" + name);
        game->Tap({kJumpKey});
        if (talker->IsInfoSpot()) continue;

        ++lessons;
        EXPECT_EQ(GetTourLockState(talker->GetChallengeName()), kLockSelectable);
        game->Play(1);
        ASSERT_TRUE(FindEngagedChallenge() && FindEngagedChallenge()->IsActive());
        // The lesson is broken off instead of ridden; the end is then played out so that the next
        // talk does not start inside it.
        FindEngagedChallenge()->SetActive(false);
        ASSERT_TRUE(game->PlayToTheEnd());
    }
    // Ties the characters in the level to the tour: a lock without a lesson giver, or the reverse,
    // makes the numbers differ.
    EXPECT_EQ(lessons, SaveLoad().GetCurrentTour()->CountLocksWithPrefix("PLY_"));
}

TEST(TutorialPark, TheStarsAndTheRailCanBeWonByRiding) {
    const auto game = CreateObject<CChallengePlayer>("/NOMENUS /NOINTRO /LEVEL=5");
    ASSERT_TRUE(SaveLoad().NewUnsavedTour("tutorial"));
    // Counts the wins of the whole game, so the second challenge waits for 2.
    const auto hasWon = [&](size_t wins) { return game->Count(CHALLENGE_EVENT_SUCCESS) == wins; };
    const auto rideAndJump = [&](std::vector<CVector3> line) {
        EXPECT_TRUE(game->RideThrough(line, 15));
        game->Press(kKeyUp);
        game->Play(0.9f);
        game->Release(kKeyUp);
    };

    ASSERT_TRUE(game->TakeOn("PLY_R_1"));
    rideAndJump({{0, 0, -1400}, {210, 0, -700}, {210, 0, -200}});
    game->PutSkater({-1400, 0, -1500});
    rideAndJump({{-1400, 0, -280}});
    // The ride's own result is left aside here, since the count of wins below is what decides.
    game->RideThrough(std::vector<CVector3>{{-1400, 0, 1300}, {-2100, 0, 1750}, {-2650, 0, 1100}, {-2650, 0, 300}}, 15);
    ASSERT_TRUE(hasWon(1)) << game->Count(CHALLENGE_EVENT_PICKUP_ITEM) << " stars";
    ASSERT_TRUE(game->PlayToTheEnd());

    ASSERT_TRUE(game->TakeOn("PLY_R_3"));
    game->RideThrough(std::vector<CVector3>{{-2050, 0, -950}}, 5);
    game->Press(kGrindKey);
    EXPECT_TRUE(game->PlayUntil([&] { return hasWon(2); }, 3));
}

}  // namespace
}  // namespace test
