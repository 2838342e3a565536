/*
 * Plays challenges from the offer to their result in levels that the tests build themselves. A
 * task fills in the win and fail conditions and their results as scene objects; the game is then
 * started, the skater is rolled or put where a condition waits, and the outcome is read from the
 * challenge's state, the recorded events and the saved tour. Offer leaves the challenge to be
 * taken on with TakeOn, while the tests that use Begin go straight on to playing. Several tests
 * call StartGame a second time to see what outlives a game. The last ones cover tokens, which are
 * collected outside any challenge.
 */
#include "game/challenge/challenge.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/audio/isound.h"
#include "engine/core/object/iresource.h"
#include "engine/render/model/iclump.h"
#include "game/audio/music_manager.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc.h"
#include "game/challenge/pickups/token.h"
#include "game/hud/hud.h"
#include "game/hud/talkies_manager.h"
#include "game/save/hall_of_fame.h"
#include "game/save/tokens.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/camera/game_camera.h"
#include "game/world/game_object_mgr.h"
#include "tests/game/challenge/test_yard.h"
#include "tests/support/engine/sound_bench.h"
#include "tests/support/platform/broken_contract.h"

namespace test {
namespace {

using ChallengeFlow = CYardTest;

// Straight ahead of the start along z, 15 metres away. The triggers are built here and Touch is
// aimed here, so both have to move together.
constexpr CVector3 kGoal{0, 0, 1500};
// The same point in the level builder's vector type, taken from kGoal so that the two can't drift
// apart.
const Reach kReachGoal{{kGoal.x, kGoal.y, kGoal.z}};

// Follows one challenge through locked, declined, won, reloaded and won again, since the rewards
// belong to the first win alone.
TEST_F(ChallengeFlow, AProWinIsStampedRewardedAndStillThereAfterARestart) {
    constexpr const char* kPro = "NEI_P_1";
    // Two rewards hang on the win: one names its item, the other gives just the kind GEAR. The
    // checks after the restart expect an item unlocked for each of them, zuvek and newtstep.
    const CustomTask task = [](const ChallengeParts& parts) {
        SetSphereTrigger(parts.win.AddChild("touch_goal"), kReachGoal.goal, 150);
        parts.winResult.SetVariable("unlockableType", "UNLOCKABLE_SKATER").SetVariable("unlockableName", "zuvek");
        parts.winResult.SetVariable("unlockableType2", "GEAR");
    };
    Offer({.id = kPro, .giver = "shopkeeper", .task = task, .seconds = 30, .hints = {"ACTION_SKATER_STATE_GRIND"}});
    EXPECT_FALSE(m_game->TakeOn(kPro)) << "while it is locked";
    m_game->Tap({kFlipKey});
    // The locked challenge has just refused TakeOn, so it has to be opened before its giver will
    // talk business.
    SaveLoad().GetCurrentTour()->SetLockState(kPro, kLockSelectable);

    ASSERT_TRUE(m_game->TalkTo("npc_NEI_P_1"));
    m_game->Play(1);
    m_game->Capture("challenge_talk");
    EXPECT_FALSE(HasControl());
    // Here the flip key turns the offer down, which must give back both the control and the chase
    // camera.
    m_game->Tap({kFlipKey});
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_DECLINE), 1u);
    EXPECT_TRUE(HasControl());
    EXPECT_EQ(App().Get<CCamera>().GetStateId(), kCameraChase);

    // Read before the win, so that the check measures the gain and doesn't depend on what a fresh
    // tour starts with.
    const uint32_t points = SaveLoad().GetCurrentTour()->GetSkillPoints();
    ASSERT_TRUE(m_game->TakeOn(kPro));
    EXPECT_LT(GetSkaterPosition().Length(), 50);
    EXPECT_EQ(m_game->CountEvents(CLASS_HUD, kHudAddInputHint), 1u);
    m_game->Press(kKeyUp);
    m_game->PlayUntil([] { return !IsUndecided(); });
    m_game->Release(kKeyUp);
    // Read as soon as the challenge is decided and before any more play. The time in the hall of
    // fame is compared with it further down, to a tenth of a second.
    const float time = App().GetHUD()->GetTimerElapsed();
    m_game->Play(1);
    m_game->Capture("challenge_cutback");
    ASSERT_TRUE(IsWon());
    m_game->Play(0.5f);
    m_game->Capture("challenge_won");
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_GET_STAMP), 1u);
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_CUTBACK), 2u);
    EXPECT_TRUE(HasControl());

    // Nothing here calls SaveTour, unlike in the token test below, so the win has to reach the new
    // game without the test's help.
    StartGame();
    EXPECT_EQ(GetTourLockState(kPro), kLockCompleted);
    EXPECT_EQ(SaveLoad().GetCurrentTour()->GetSkillPoints(), points + 1);
    EXPECT_EQ(Unlockables().GetItemState("zuvek"), kLockSelectable);
    EXPECT_EQ(Unlockables().GetItemState("newtstep"), kLockSelectable);
    EXPECT_GT(time, 1);
    EXPECT_NEAR(HallOfFame().GetTime(kPro, 0).value, time, 0.1f);

    ASSERT_TRUE(m_game->TakeOn(kPro));
    Touch(kGoal);
    ASSERT_TRUE(IsWon());
    // The events counted are those of the new game. The sum is zero just when neither a stamp nor
    // a cut-back came, as suits a challenge that was completed before.
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_GET_STAMP) + m_game->Count(CHALLENGE_EVENT_CUTBACK), 0u)
        << "the second time";
    EXPECT_EQ(SaveLoad().GetCurrentTour()->GetSkillPoints(), points + 1);
}

// A win's scene gives the giver an animation of its own, and he must be back in his usual one when
// it's over.
TEST_F(ChallengeFlow, TheGiverMovesAgainAfterAWinThatIsSaved) {
    const CustomTask task = [](const ChallengeParts& parts) {
        SetSphereTrigger(parts.win.AddChild("touch_goal"), kReachGoal.goal, 150);
        parts.winResult.AddChild("cut_scenes_nod").AddChild("cut_nod").SetVariable("anim", "shake_head.anm");
    };
    Offer({.task = task});
    // Won before, so that no cut-back plays, which would set the giver going itself.
    SaveLoad().GetCurrentTour()->SetLockState(kRookie, kLockCompleted);
    ASSERT_TRUE(m_game->TakeOn(kRookie));
    // Fetched while the challenge is being played, so that the same character can be looked at
    // after the win.
    const OrmoPtr<CNPCBase> giver = GetEngagedNPC();
    ASSERT_TRUE(giver);
    Touch(kGoal);
    ASSERT_TRUE(IsWon());
    m_game->Play(3);
    const OrmoPtr<IAnimationData> shown = giver->GetModel()->GetAnimationData();
    // Putting him in his active state by hand must change nothing. Were the scene's pose still on
    // him, this call would swap his animation and the two pointers would differ.
    giver->ApplyActiveState();
    EXPECT_EQ(giver->GetModel()->GetAnimationData(), shown) << "still in the pose of the win's scene";
}

// A character is looked up by the id of its challenge and not by its own name, which has "npc_" in
// front. Both challenges share the giver "vosker", so the giver couldn't tell the two apart.
TEST_F(ChallengeFlow, CharactersAreFoundByTheirChallengeAndCountedThroughTheObjectGroups) {
    BuildYard([](CLevel& level) {
        AddChallenge(level, {.id = "NEI_R_1", .giver = "vosker", .place = kGiverPlace, .task = kReachGoal});
        AddChallenge(level, {.id = "NEI_P_1", .giver = "vosker", .place = {{3000, 0, -3000}}, .task = kReachGoal});
        AddInfoSpot(level, "PLY_INFO_OLLIE", {{0, 0, 900}, 180});
    });
    StartGame();
    // Two managers are compared: the root, whose children are the groups, and the group "objects",
    // which holds the characters.
    const CGameObjectMgr& root = *App().GetLevelInPlay().objects;
    const auto objects = QueryPtr<CSkateObjectMgr>(FindLevelObject("objects"));
    ASSERT_TRUE(objects);

    const struct {
        const char* challenge;
        std::string character;
    } kLookups[] = {
        {"NEI_P_1", "npc_NEI_P_1"},
        {"NEI_R_1", "npc_NEI_R_1"},
        {"PLY_INFO_OLLIE", ""},  // an info spot gives no challenge
        {"NEI_B_1", ""},
        {"", ""},
    };
    for (const auto& [challenge, character] : kLookups) {
        SCOPED_TRACE(challenge);
        // An unknown id, an empty one and that of an info spot each give null, which the table
        // writes as an empty name.
        const OrmoPtr<CNPC> found = QueryPtr<CNPC>(objects->FindNPCByName(challenge));
        EXPECT_EQ(found ? found->GetName() : "", character);
    }
    EXPECT_FALSE(root.FindNPCByName("NEI_R_1")) << "the root holds the groups, and no character";

    // The root's own children are the scene's groups, so the characters are counted inside them, in name order.
    const OrmoPtr<CNPC> first = GetNPCByIndex(root, 0);
    // NEI_R_1 was added to the level first, yet it comes second: the index follows the names, and
    // P sorts before R.
    const OrmoPtr<CNPC> second = GetNPCByIndex(root, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetName(), "npc_NEI_P_1");
    EXPECT_EQ(second->GetName(), "npc_NEI_R_1");
    EXPECT_FALSE(GetNPCByIndex(root, 2)) << "the info spot is not counted";
}

// The score of 1000 is there to be missed: nobody does a trick, so the two seconds run out. The
// failResult has respawnNoFail set, and the challenge is lost nevertheless, whereas the forgiven
// slip further down starts again.
TEST_F(ChallengeFlow, RunningOutOfTimePlaysTheFailSceneAndCompletesNothing) {
    const CustomTask task = [](const ChallengeParts& parts) {
        parts.win.SetVariable("score", 1000);
        parts.failResult.SetVariable("respawnNoFail", "true");
    };
    Begin({.task = task, .seconds = 2});
    m_game->Play(3);
    m_game->Capture("challenge_lost");
    // The camera and the talkie are checked before IsLost, while the scene still has the view; by
    // the end of the test the control is back.
    EXPECT_EQ(App().Get<CCamera>().GetStateId(), kCameraFollowData);
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_TALKIE), 1u);
    ASSERT_TRUE(IsLost());
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_FAILURE), 1u);
    EXPECT_EQ(GetTourLockState(kRookie), kLockSelectable);
    EXPECT_TRUE(HasControl());
    // A lost challenge stays selectable, so it can be taken on again at once.
    EXPECT_TRUE(m_game->TakeOn(kRookie));
}

TEST_F(ChallengeFlow, TheMusicChangesWithTheChallengeAndDipsWhileTheGiverSpeaks) {
    Offer({.task = kReachGoal, .seconds = 1});
    const test::CSoundBench stoppedDevice;  // Clips play in real time, and would end early on a slow machine.
    // Asks for the stream anew each time, because the manager changes it during the test. It is
    // null while the giver makes his offer, so getTrack, which follows the pointer without a
    // check, may be called just while music plays.
    const auto getMusic = [] { return OrmoPtr<ISound>(App().Get<CMusicManager>().GetStream()); };
    const auto getTrack = [&] { return std::string(QueryPtr<IResource>(getMusic())->GetName()); };
    const std::string freeSkating = getTrack();
    ASSERT_TRUE(m_game->TalkTo("npc_NEI_R_1"));
    EXPECT_FALSE(getMusic());
    m_game->Tap({kJumpKey});
    ASSERT_TRUE(getMusic());
    EXPECT_NE(getTrack(), freeSkating);

    // The limit of one second runs out and the fail scene takes the control away, which is when
    // the giver speaks.
    ASSERT_TRUE(m_game->PlayUntil([] { return !HasControl(); }));
    m_game->Play(1);
    EXPECT_TRUE(App().Get<CTalkiesManager>().IsVoicePlaying(kVoiceChallenge));
    // Measured while the voice is heard. Stopping the voices and waiting a second must bring a
    // higher volume; no exact level is asked for.
    const float dipped = getMusic()->GetVolume();
    App().Get<CTalkiesManager>().StopAll();
    m_game->Play(1);
    EXPECT_GT(getMusic()->GetVolume(), dipped);

    // Named before the loss is settled, so the comparison shows another change of track and not
    // merely a return to the one of free skating.
    const std::string duringChallenge = getTrack();
    ASSERT_TRUE(IsLost());
    EXPECT_NE(getTrack(), duringChallenge);
}

// Restarts twice: by the key in the middle of play, then during the scene that follows when the
// two seconds are up.
TEST_F(ChallengeFlow, RestartingWorksInPlayAndOutOfTheFailScene) {
    Begin({.task = Collect{"pickup_gem", {{0, 0, 600}, {0, 0, 1500}}}, .seconds = 2});
    Touch({0, 0, 600});
    // The pair is the number collected and the number wanted. It reads 1 of 2 here and 0 of 2
    // after the reset.
    EXPECT_EQ(GetHudPairs(kHudItemCounter).back(), WordPair(1, 2));
    m_game->Tap({kResetKey});
    EXPECT_EQ(GetHudPairs(kHudItemCounter).back(), WordPair(0, 2));
    EXPECT_LT(GetSkaterPosition().Length(), 50);

    ASSERT_TRUE(m_game->PlayUntil([] { return !HasControl(); }));
    // Called on the skater directly, as control has been taken from the player at this point. The
    // restart has to end the scene, return the control and bring back the chase camera.
    Skater().OnResetAction();
    EXPECT_TRUE(HasControl());
    EXPECT_EQ(App().Get<CCamera>().GetStateId(), kCameraChase);
    // The first gem has to be there again: without it the second alone would make 1 of 2 and no
    // win.
    Touch({0, 0, 600});
    Touch(kGoal);
    EXPECT_TRUE(IsWon());
}

// Both triggers sit at the same place, so one touch meets the win and the fail condition together.
// The forgiven failure has the last word and the challenge begins again.
TEST_F(ChallengeFlow, AWinInTheFrameOfAForgivenSlipStartsTheChallengeAgain) {
    Begin({.task = [](const ChallengeParts& parts) {
        SetSphereTrigger(parts.win.AddChild("touch_goal"), kReachGoal.goal, 150);
        SetSphereTrigger(parts.fail.AddChild("touch_trap"), kReachGoal.goal, 150);
        parts.failResult.SetVariable("respawnNoFail", "true");
    }});
    Touch(kGoal);
    m_game->Play(0.5f);
    EXPECT_TRUE(IsUndecided());
    EXPECT_EQ(GetTourLockState(kRookie), kLockSelectable) << "the win's result never ran";
    const std::vector<Event>& events = m_game->GetEvents();
    // The recorded events are in the order in which they were sent, so comparing the two positions
    // shows which came first.
    const auto success =
        std::ranges::find_if(events, [](const Event& e) { return e.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_SUCCESS); });
    const auto restart =
        std::ranges::find_if(events, [](const Event& e) { return e.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_RESTART); });
    ASSERT_NE(success, events.end());
    EXPECT_GT(restart, success);
    // This also covers a restart that was never sent: its search would give end(), which lies
    // behind the success and would pass the comparison above.
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_RESTART), 1u);
}

TEST_F(ChallengeFlow, AFirstWinIsRememberedUntilTheChallengeIsReset) {
    Offer({.task = kReachGoal});
    ASSERT_TRUE(m_game->TakeOn(kRookie));
    // Held from before the win, so that the very same object can be started and reset afterwards.
    const OrmoPtr<CChallenge> challenge = FindEngagedChallenge();
    Touch(kGoal);
    ASSERT_TRUE(IsWon());
    challenge->SetActive(true);
    EXPECT_TRUE(challenge->IsFirstWin()) << "a new start keeps it";
    challenge->Reset();
    EXPECT_FALSE(challenge->IsFirstWin());
}

// A win result with conditions of its own opens a second stage. Its 1000 points are out of reach,
// and its 500 milliseconds run out instead.
TEST_F(ChallengeFlow, ALaterStageThatIsLostLosesTheChallenge) {
    Begin({.task = [](const ChallengeParts& parts) {
        SetSphereTrigger(parts.win.AddChild("touch_goal"), kReachGoal.goal, 150);
        parts.winResult.AddChild("win_conditions").SetVariable("score", 1000);
        parts.winResult.AddChild("fail_conditions").SetVariable("time", 500.0f, "milliseconds");
    }});
    Touch(kGoal);
    EXPECT_TRUE(IsLost());
    // Winning the first stage alone must not mark the challenge as completed.
    EXPECT_EQ(GetTourLockState(kRookie), kLockSelectable);
}

// Winning the final leads out of the level to the menu state, and the completion must be in the
// tour by then.
TEST_F(ChallengeFlow, TheFirstWinOfTheFinalLeavesTheLevelForTheCredits) {
    constexpr const char* kFinal = "SKA_B_1";
    Offer({.id = kFinal, .task = kReachGoal});
    SaveLoad().GetCurrentTour()->SetLockState(kFinal, kLockSelectable);
    ASSERT_TRUE(m_game->TakeOn(kFinal));
    Touch(kGoal);
    m_game->Press(kJumpKey);
    m_game->Release(kJumpKey);
    // Whole frames, since only those keep a level that is left in their middle alive until their end.
    for (int frame = 0; frame < 5; ++frame) m_game->DrawFrame();
    EXPECT_EQ(App().GetStateId(), kAppStateMenu);
    EXPECT_EQ(GetTourLockState(kFinal), kLockCompleted);
}

// Fills a challenge with names that match nothing, words where numbers belong and empty groups.
// None of it may stop the game, decide the challenge early or block the one real goal.
TEST_F(ChallengeFlow, AFileFullOfMissingObjectsAndBadValuesStillPlays) {
    Begin({.task = [](const ChallengeParts& parts) {
        parts.root.SetVariable("challengeType", 3).SetVariable("trick1", "NO_SUCH_TRICK");
        parts.root.AddChild("loop_scenes");
        parts.root.AddChild("cleanup");
        CSceneObject& cut = parts.root.AddChild("cut_scenes").AddChild("cut_lost");
        for (const char* name : {"camera", "spawnPoint", "object", "objectVisible", "setObjectVisible", "talkie"})
            cut.SetVariable(name, "nothing");
        cut.SetVariable("minTime", "soon");

        // The touchObject names nothing that exists, and the skater's own touch still counts.
        SetSphereTrigger(parts.win.AddChild("touch_goal"), kReachGoal.goal, 150).SetVariable("touchObject", "nothing");
        parts.win.SetVariable("score", 0).AddChild("tricks").SetVariable("order", "SIDEWAYS");
        parts.win.AddChild("lancesaurus");
        parts.win.AddChild("pickups");
        parts.fail.SetVariable("objectVisibleWhileMoving", "nothing").SetVariable("stopGrinding", "TRUE");
        parts.fail.AddChild("time");
        parts.fail.AddChild("race_nowhere").AddChild("npcjump_01");
    }});
    m_game->Play(1);
    // Neither the score of 0 nor the empty conditions on both sides have decided anything after a
    // second of play.
    EXPECT_TRUE(IsUndecided());
    Touch(kGoal);
    EXPECT_TRUE(IsWon());
}

TEST_F(ChallengeFlow, ARaceWhoseRouteIsMissingIsAFatalError) {
    const CustomTask task = [](const ChallengeParts& parts) {
        parts.fail.AddChild("race_lost").SetVariable("spline", "lost.spl");
    };
    // A forked copy of a process that has run a game can't open the display again. A fresh process starts in the
    // folder where the tests were started, and is moved to this test's own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The game is begun inside the death test and nowhere else in this test, so the fatal error
    // ends the child process and the parent just reads its exit code and message.
    const auto beginInOwnFolder = [&] {
        std::filesystem::current_path(std::getenv("HOME"));
        Begin({.task = task});
    };
    EXPECT_EXIT(beginInOwnFolder(), testing::ExitedWithCode(1), "Error loading file .*lost.spl");
}

using Tokens = CYardTest;

// Three tokens are spread from z = 600 to z = 1800, so they stand 1200 / 2 = 600 apart and the
// second one is at 1200.
TEST_F(Tokens, ACollectedOneStaysGoneInALaterGame) {
    BuildYard([](CLevel& level) { AddTokenTrail(level, {{{0, 0, 600}, {0, 0, 1800}}}, 3); });
    StartGame();
    Touch({0, 0, 1200});
    EXPECT_EQ(m_game->CountEvents(CLASS_SKATER, SKATER_EVENT_COLLECT_TOKEN), 1u);
    EXPECT_FALSE(FindLevelObject("pickup_token_02")->IsShown());
    const auto second = QueryPtr<CTokenPickUp>(FindLevelObject("pickup_token_02"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetTokenName(), "NEIGHBORHOOD_2");
    // The name is found in lower case too, although the token spells it in capitals.
    EXPECT_EQ(GetTokenStatus("neighborhood_2"), kTokenCollected);
    // Saved explicitly, since no challenge is won here; the next game then starts from this tour.
    ASSERT_TRUE(SaveLoad().SaveTour());

    StartGame();
    EXPECT_TRUE(FindLevelObject("pickup_token_01")->IsShown());
    EXPECT_FALSE(FindLevelObject("pickup_token_02")->IsShown());
    Touch({0, 0, 1200});
    Touch({0, 0, 1800});
    // Both places are touched again, but just the third token is still there to give an event. The
    // total of two below adds the saved one to it.
    EXPECT_EQ(m_game->CountEvents(CLASS_SKATER, SKATER_EVENT_COLLECT_TOKEN), 1u);
    EXPECT_EQ(CountCollectedTokens(0), 2);
}

// A token gets its number once, when the level is set up, and a challenge refuses a null object.
// Breaking either rule is reported as a broken contract.
TEST_F(Tokens, ATokenIsNumberedOnceAndAChallengeHoldsOnlyObjects) {
    BuildYard([](CLevel& level) { AddTokenTrail(level, {{{0, 0, 600}, {0, 0, 1800}}}, 3); });
    StartGame();
    const auto token = QueryPtr<CTokenPickUp>(FindLevelObject("pickup_token_02"));
    ASSERT_TRUE(token);
    // Created on its own, outside any level, which is enough for the null check.
    const OrmoPtr<CChallenge> challenge = CreateObject<CChallenge>();
    const struct {
        std::function<void()> breach;
        const char* text;
    } kBreaches[] = {
        {[&] { token->AssignTokenName(); }, "token NEIGHBORHOOD_2 is numbered twice"},
        {[&] { challenge->AddObject(nullptr); }, "is given no object to hold"},
    };
    for (const auto& [breach, text] : kBreaches) EXPECT_BROKEN_CONTRACT(breach(), text);
    // The refused second numbering leaves the first name in place.
    EXPECT_EQ(token->GetTokenName(), "NEIGHBORHOOD_2");
}

}  // namespace
}  // namespace test
