/*
 * Tries the conditions that win or lose a challenge, such as scores, tricks, grinds, pickups and
 * races. The fixture offers two ways to act: Perform puts tricks straight into the skater's score,
 * and the Roll helpers and GetOnTheRail press real keys and wait for the game to answer. Most
 * tests begin a challenge, do something that must not count, check that it is still undecided, and
 * then do what settles it. Where a mistake sends the player back, AwaitRespawn watches for the
 * restart event before the next attempt.
 */
#include "engine/render/core/iframe.h"
#include "engine/scene/object/igame_object.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/pickups/pickup.h"
#include "game/physics/physics_manager.h"
#include "game/skater/npc_skater.h"
#include "game/skater/npc_skater_mgr.h"
#include "tests/game/challenge/test_yard.h"
#include "tools/datagen/levels/kit/pieces.h"

namespace test {
namespace {

// Adds to the yard the moves that the conditions watch for. The helpers that assert end just
// themselves when they fail, not the test that called them.
class Conditions : public CYardTest {
protected:
    /// One combo, straight into the skater's score.
    void Perform(std::initializer_list<int32_t> tricks, bool landed = true, float points = 0) {
        // Each trick gets a frame of its own, so that the game sees them one after another and in
        // the order given. An empty list adds nothing and closes a combo that is already open.
        for (const int32_t trick : tricks) {
            Skater().GetScore().AddTrick(trick, {}, points);
            m_game->Play(kFrameTimeStep);
        }
        // The break has to come before the close, which would otherwise bank the combo as landed.
        // The three frames afterwards give the conditions time to notice.
        if (!landed) Skater().GetScore().BreakCombo();
        Skater().GetScore().CloseCombo();
        m_game->Play(3 * kFrameTimeStep);
    }

    // Gives false when the time runs out first. The key is released in both cases, so no later
    // step starts with the skater still pushing.
    bool RollUntil(const std::function<bool()>& done, float seconds = 10) {
        m_game->Press(kKeyUp);
        const bool happened = m_game->PlayUntil(done, seconds);
        m_game->Release(kKeyUp);
        return happened;
    }
    void RollTo(float z) {
        ASSERT_TRUE(RollUntil([z] { return GetSkaterPosition().z > z; }));
    }
    /// One that begins ten metres ahead.
    void GetOnTheRail() {
        // Jumps about three metres before the rail and holds the grind key until the skater is on
        // it.
        RollTo(700);
        m_game->Tap({kJumpKey});
        m_game->Press(kGrindKey);
        ASSERT_TRUE(m_game->PlayUntil([] { return Skater().IsGrindingOrLipping(); }, 2));
        m_game->Release(kGrindKey);
    }
    // Has to be called before the restart happens: it waits for the count to rise above what it
    // finds, so an earlier restart would be missed.
    bool AwaitRespawn() {
        const size_t before = m_game->Count(CHALLENGE_EVENT_RESTART);
        return m_game->PlayUntil([&] { return m_game->Count(CHALLENGE_EVENT_RESTART) > before; }) && IsUndecided();
    }
    size_t CountTicks() const { return GetHudPairs(kHudMarkRequiredTrick).size(); }
};

// SKATER_ALL_GRAB stands for any grab; the tests below meet it with a nose grab or a melon.
const std::vector<Trick> kThreeTricks{{"SKATER_KICK_FLIP"}, {"SKATER_ALL_GRAB"}, {"SKATER_HEEL_FLIP"}};
// Well apart from each other and off the straight line, so that touching one place doesn't collect
// another.
const std::vector<datagen::Vec3> kThreePlaces{{0, 0, 700}, {-600, 0, 1400}, {600, 0, 2100}};

CVector3 GetPlace(size_t index) {
    return {kThreePlaces[index].x, kThreePlaces[index].y, kThreePlaces[index].z};
}

// The 5000 points made before the start don't count, nor do the 999 of the broken combo. The
// landed 999 fall one short; one more makes 1000, and reaching the number exactly is enough.
TEST_F(Conditions, AScoreCountsFromTheStart) {
    Offer({.task = Score{1000}, .seconds = 20});
    Perform({SKATER_KICK_FLIP}, true, 5000);
    ASSERT_TRUE(m_game->TakeOn(kRookie));
    Perform({SKATER_KICK_FLIP}, true, 999);
    Perform({SKATER_KICK_FLIP}, false, 999);
    EXPECT_TRUE(IsUndecided());
    Perform({SKATER_KICK_FLIP}, true, 1);
    EXPECT_TRUE(IsWon());
}

// The same variable that loses in a fail group wins in a win group: staying for four seconds is
// the task. On the second attempt the skater rolls out of the area before that time is up.
TEST_F(Conditions, TimeInAWinGroupIsLastedOutAndLeavingTheAreaLoses) {
    Begin({.task = [](const ChallengeParts& parts) { parts.win.SetVariable("time", 4.0f, "seconds"); },
           .area = Area{{{0, -100, 0}}, {1000, 600, 1000}}});
    EXPECT_TRUE(IsWon());
    ASSERT_TRUE(m_game->TakeOn(kRookie));
    RollUntil([] { return !IsUndecided(); });
    EXPECT_TRUE(IsLost());
}

TEST_F(Conditions, OnlyRollingOnRedLoses) {
    Begin({.task = Score{1000, /*stopOnRed=*/true}});
    // Looks the signal up at each call, so it always asks the challenge that is engaged at that
    // moment.
    const auto isRed = [] { return FindEngagedChallenge()->FindByName("object_signal_red")->IsShown(); };
    RollTo(300);
    // Braking goes on until the light is red, so the skater stands when it changes. A second of
    // standing on red must leave the challenge open.
    m_game->Press(kKeyDown);
    ASSERT_TRUE(m_game->PlayUntil(isRed, 20));
    m_game->Release(kKeyDown);
    m_game->Play(1);
    m_game->Capture("challenge_red_light");
    EXPECT_TRUE(IsUndecided());
    // Just one second is allowed here, so that the loss comes from moving on this red light.
    RollUntil([] { return !IsUndecided(); }, 1);
    EXPECT_TRUE(IsLost());
}

TEST_F(Conditions, ListedTricksCountInTheirTurnAndOnlyWhenLanded) {
    Begin({.task = Tricks{kThreeTricks, Order::kListed}});
    // A grab is on the list, but second, and the kickflip before it hasn't been done. The kickflip
    // that follows has its turn but isn't landed, so there is still no tick.
    Perform({SKATER_TAIL_GRAB});
    Perform({SKATER_KICK_FLIP}, false);
    EXPECT_EQ(CountTicks(), 0u);

    RollTo(200);
    // The first trick is done with real keys, which shows that the condition doesn't depend on
    // Perform feeding the score.
    m_game->Tap({kJumpKey, kFlipKey});
    ASSERT_TRUE(m_game->PlayUntil([&] { return CountTicks() == 1; }, 2)) << "a real kickflip";
    m_game->Capture("challenge_tricks");
    m_game->PutSkater({});
    // Two turns of the list can be met in one combo as long as they come in order.
    Perform({SKATER_NOSE_GRAB, SKATER_HEEL_FLIP});
    EXPECT_TRUE(IsWon());
}

// Five pairs of flips and one grab with a half turn make eleven tricks, one more than the list
// shows at once.
TEST_F(Conditions, TricksInAnyOrderShowTenAtATimeAndMindTheSpin) {
    std::vector<Trick> tricks;
    for (int pair = 0; pair < 5; ++pair) tricks.insert(tricks.end(), {{"SKATER_KICK_FLIP"}, {"SKATER_HEEL_FLIP"}});
    tricks.push_back({"SKATER_ALL_GRAB", 180});
    Begin({.task = Tricks{tricks}});
    EXPECT_EQ(GetHudPairs(kHudAddRequiredTrick).size(), 10u);
    // Each flip ticks all five of its entries, so a combo of two tricks gives ten ticks and makes
    // room for the eleventh trick on the screen.
    Perform({SKATER_HEEL_FLIP, SKATER_KICK_FLIP});
    EXPECT_EQ(GetHudPairs(kHudAddRequiredTrick).back(), WordPair(SKATER_ALL_GRAB, 180));
    // A melon is a grab but has no spin here, so the ticks stay at ten.
    Perform({SKATER_MELON});
    EXPECT_EQ(CountTicks(), 10u);

    Skater().GetScore().AddTrick(SKATER_MELON);
    m_game->Play(kFrameTimeStep);
    // The half turn is added while the combo is still open and thus belongs to the melon, giving
    // it the 180 it needs. The empty Perform then lands it.
    Skater().GetScore().AddHalfTurn();
    m_game->Play(kFrameTimeStep);
    Perform({});
    EXPECT_TRUE(IsWon());
}

TEST_F(Conditions, RandomTricksAreRevealedOneByOneEvenWithoutTheHud) {
    Begin({.task = [](const ChallengeParts& parts) {
        CSceneObject& list =
            parts.win.AddChild("tricks").SetVariable("order", "RANDOM_ORDER").SetVariable("DisplayHUD", "false");
        for (int number = 0; const Trick& trick : kThreeTricks)
            list.SetVariable("trick" + std::to_string(++number), trick.name);
    }});
    // All three tricks are in this combo, but a trick that hasn't been revealed yet can't count,
    // so the challenge stays open.
    Perform({SKATER_KICK_FLIP, SKATER_MELON, SKATER_HEEL_FLIP});
    EXPECT_TRUE(IsUndecided());
    // One trick is known from the start and two are still hidden, hence two update times, with a
    // second to spare. The order is random, so the whole combo is done again.
    m_game->Play(2 * App().Get<CPhysicsManager>().m_fTrickListHUDUpdateTime + 1);
    Perform({SKATER_KICK_FLIP, SKATER_MELON, SKATER_HEEL_FLIP});
    EXPECT_TRUE(IsWon());
    EXPECT_TRUE(GetHudPairs(kHudAddRequiredTrick).empty());
}

TEST_F(Conditions, ABrokenGrindRespawnsAndAWholeOneWins) {
    Begin({.task = Hold{Move::kGrind, {0, 55, 1700}, {0, 55, 2600}}}, [](CLevel& level) {
        level.Add(Rail(kit::kWhite, Straight(2000)), {{0, 0, 2000}, 90}, "rail");
    });
    // One metre beside the rail at the height of the ground: being near the flag isn't enough
    // without the grind.
    Touch({100, 0, 1700});
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_PICKUP_ITEM), 0u) << "rolling past a flag";
    m_game->Tap({kResetKey});

    GetOnTheRail();
    m_game->Capture("challenge_grind");
    // The fall comes as soon as the grind has begun, so it can't have reached the second flag.
    Skater().Bail();
    ASSERT_TRUE(AwaitRespawn());
    EXPECT_LT(GetSkaterPosition().Length(), 50);
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_TALKIE), 0u) << "the fail scene never starts";
    GetOnTheRail();
    EXPECT_TRUE(IsWon());
}

TEST_F(Conditions, ANamedRailMustBeTheOneThatIsRidden) {
    Begin({.task =
               [](const ChallengeParts& parts) {
                   parts.win.AddChild("tricks").SetVariable("grind1", "ref__grind_wanted.spl");
               }},
          [](CLevel& level) {
              level.Add(Rail(kit::kWhite, Straight(600)), {{0, 0, 1300}, 90}, "other");
              level.Add(Rail(kit::kWhite, Straight(600)), {{900, 0, 1300}, 90}, "wanted");
          });
    // The wrong rail comes first. The check at the top of the second round is what shows that
    // riding it counted for nothing.
    for (const float x : {0, 900}) {
        ASSERT_TRUE(IsUndecided());
        m_game->PutSkater({x, 0, 0});
        GetOnTheRail();
        m_game->Play(2);
    }
    EXPECT_TRUE(IsWon());
}

// The skater starts inside the goal and stays there, but the goal waits for an object that is 30
// metres away. The trap's own object lies one metre from its centre, so the challenge is lost
// without a move.
TEST_F(Conditions, ATouchCanWaitForAnObjectInPlaceOfTheSkater) {
    Begin({.task =
               [](const ChallengeParts& parts) {
                   SetSphereTrigger(parts.win.AddChild("touch_goal"), {}, 200).SetVariable("touchObject", "object_far");
                   SetSphereTrigger(parts.fail.AddChild("touch_trap"), {3000, 0, 0}, 200)
                       .SetVariable("touchObject", "object_near");
               }},
          [](CLevel& level) {
              SetSphereTrigger(level.GetObjects(Game::kOnePlayer).AddChild("object_far"), {0, 0, 3000}, 100);
              SetSphereTrigger(level.GetObjects(Game::kOnePlayer).AddChild("object_near"), {3100, 0, 0}, 100);
          });
    EXPECT_TRUE(IsLost());
}

TEST_F(Conditions, ABrokenManualRespawnsAndAWholeOneWins) {
    Begin({.task = Hold{Move::kManual, {0, 0, 1200}, {0, 0, 2000}}});
    // Used for both attempts: it gets up speed first, then taps up and down and waits until the
    // manual is really being held.
    const auto startManual = [&] {
        RollTo(600);
        m_game->Tap({kKeyUp, kKeyDown});
        ASSERT_TRUE(m_game->PlayUntil([] { return Skater().IsManualAnimationPlaying(); }, 1));
    };
    startManual();
    // Jumping ends the manual early, which must send the skater back once and leave the challenge
    // open for the second try.
    m_game->Tap({kJumpKey});
    m_game->Play(0.2f);
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_RESTART), 1u);
    startManual();
    EXPECT_TRUE(IsWon());
}

TEST_F(Conditions, LettingGoOfAVehicleRespawnsAndHoldingOnWins) {
    const Path road = Circle(2000);
    Begin({.task = Hold{Move::kSkitch, road.GetPointAt(3500), road.GetPointAt(4500)}},
          [&](CLevel& level) { AddVehicle(level, "van", kit::kWhite, road); });
    const auto catchTheVan = [&] {
        // The van keeps moving, so its place is read anew at each attempt. The skater is put 2.3
        // metres behind it, against the direction in which it faces.
        const CMatrix van = FindLevelObject("skitch_van")->GetGameObject()->GetFrame()->GetWorldMatrix();
        m_game->PutSkater(van.GetPos() - van.GetAt() * 230);
        m_game->Press(kGrabKey);
        ASSERT_TRUE(m_game->PlayUntil([] { return Skater().IsSkitching(); }, 1));
    };
    catchTheVan();
    m_game->Play(0.5f);
    // Letting go of the key lets go of the van, half a second into the ride and before the stretch
    // is done.
    m_game->Release(kGrabKey);
    ASSERT_TRUE(AwaitRespawn());
    catchTheVan();
    m_game->PlayUntil([] { return !IsUndecided(); }, 20);
    EXPECT_TRUE(IsWon());
}

// The first pickup is the nearest in a straight line, about 608 away against 900, but it hangs six
// metres up. The arrow passes it over until nothing is left on the skater's own floor.
TEST_F(Conditions, TheArrowPointsToTheNearestPickupOnThePlayersFloor) {
    Begin({.task = Collect{"pickup_trophy", {{0, 600, 100}, {0, 0, 900}, {0, 0, 1800}}}});
    // Searches from the back for the latest arrow. It relies on one having been sent, so the game
    // has to play for a while before the first call.
    const auto getArrow = [&] {
        const auto& events = m_game->GetEvents();
        return *GetPayload<CVector3>(*std::find_if(events.rbegin(), events.rend(),
                                                   [](const Event& event) { return event.Is(CLASS_HUD, kHudArrow); }));
    };
    m_game->Play(1.1f);
    m_game->Capture("challenge_pickups");
    EXPECT_EQ(getArrow().z, 900);
    Touch({0, 0, 900});
    EXPECT_EQ(getArrow().z, 1800);
    Touch({0, 0, 1800});
    EXPECT_EQ(getArrow().z, 100);
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_ONE_ITEM_LEFT), 1u);
    m_game->PutSkater({0, 600, 100});
    EXPECT_TRUE(IsWon());
}

// The turn follows the order in which the pickups were added and not their names, which run
// backwards from c to a on purpose of the check.
TEST_F(Conditions, APickupOutOfItsTurnLoses) {
    Begin({.task = [](const ChallengeParts& parts) {
        CSceneObject& list = parts.win.AddChild("pickups").SetVariable("order", "INORDER");
        AddCollectable(list, "pickup_c", "pickup_gem", kThreePlaces[0]).SetVariable("stayVisible", "true");
        AddCollectable(list, "pickup_b", "pickup_gem", kThreePlaces[1]);
        AddCollectable(list, "pickup_a", "pickup_gem", kThreePlaces[2]).SetVariable("inAirOnly", "true");
    }});
    Touch(GetPlace(1));
    EXPECT_TRUE(IsLost());

    ASSERT_TRUE(m_game->TakeOn(kRookie));
    // The third place is touched on the ground, where a pickup marked inAirOnly can't be taken, so
    // the challenge is still open. The jump on the spot below then takes it.
    for (const size_t index : {0, 1, 2}) Touch(GetPlace(index));
    ASSERT_TRUE(IsUndecided());
    EXPECT_TRUE(FindEngagedChallenge()->FindByName("pickup_c")->IsShown());
    EXPECT_FALSE(FindEngagedChallenge()->FindByName("pickup_b")->IsShown());
    m_game->Tap({kJumpKey});
    EXPECT_TRUE(IsWon());
}

TEST_F(Conditions, AJoustOffersAMissedGateAgain) {
    Begin({.task = Joust{{{kThreePlaces[0]}, {kThreePlaces[1]}, {kThreePlaces[2]}}}});
    const auto getOpenGate = [] {
        const auto joust = FindEngagedChallenge()->Find<CSkateObjectMgr>("lancesaurus");
        EXPECT_EQ(joust->CountChildren(kTypePickUp, true), 1);
        // The search has no other end than an active gate, so it rests on exactly one being open,
        // which the line above checks.
        uint32_t index = 0;
        while (!joust->GetChildByType(kTypePickUp, index)->IsActive()) ++index;
        return index;
    };
    ASSERT_EQ(getOpenGate(), 0u);
    m_game->Capture("challenge_joust");
    IGameObject& gate = *FindEngagedChallenge()->FindByName("object_joustandgate")->GetGameObject();
    // Stopping and running the gate's object again stands for a gate that the skater let pass;
    // another one must then open.
    gate.Stop();
    gate.Run();
    m_game->Play(0.1f);
    EXPECT_NE(getOpenGate(), 0u);
    // Three passes are still needed, because the missed gate comes round again. The open gate is
    // asked for each time, since its place in the list isn't known beforehand.
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(IsUndecided());
        Touch(GetPlace(getOpenGate()));
    }
    EXPECT_TRUE(IsWon());
}

TEST_F(Conditions, ARaceGoesToWhoeverRidesTheLapFirst) {
    const Path lap =
        Rounded({{{0, 0, -1000}, {0, 0, 4000}, {4500, 0, 4000}, {4500, 0, -3000}, {0, 0, -3000}}, true}, 900);
    Begin({.task = Race{lap, {{0, 0, 1500}}}});
    // Held just to watch him jump, and let go below before the race ends, so that the test itself
    // doesn't keep him alive.
    OrmoPtr<CNPCSkater> opponent = App().Get<CNPCSkaterMgr>().GetSkaters().begin()->second;
    EXPECT_TRUE(m_game->PlayUntil([&] { return opponent->GetPhysics().GetPosition().y > 80; }, 6))
        << "he jumps at his marker";
    opponent.Reset();
    // The player stands still, so the opponent finishes the lap alone and the race is lost.
    m_game->PlayUntil([] { return !IsUndecided(); }, 30);
    ASSERT_TRUE(IsLost());
    EXPECT_EQ(App().Get<CNPCSkaterMgr>().GetSkaters().Size(), 0u);

    ASSERT_TRUE(m_game->TakeOn(kRookie));
    m_game->Play(0.5f);
    m_game->Capture("challenge_race");
    std::vector<CVector3> line;
    // The line runs 500 past a full lap to be sure of crossing the finish. The remainder folds the
    // distance back onto the path: a length plus 100 gives the point at 100.
    for (float distance = 1800; distance < lap.GetLength() + 500; distance += 400) {
        const datagen::Vec3 point = lap.GetPointAt(std::fmod(distance, lap.GetLength()));
        line.push_back({point.x, point.y, point.z});
    }
    m_game->RideThrough(line, 30, [] { return !IsUndecided(); });
    EXPECT_TRUE(IsWon());
}

TEST_F(Conditions, TwoPlayersAreEachCreditedWithTheirPickups) {
    BuildYard([](CLevel& level) { AddTwoPlayerPickups(level, kThreePlaces); });
    StartGame("/HD2HD_PICKUPS");
    // The second argument is the player, counted from zero. Index 1 takes two pickups and index 0
    // one, which the events below report for player 2 and player 1.
    Touch(GetPlace(0), 1);
    Touch(GetPlace(1), 0);
    m_game->Capture("challenge_two_players");
    Touch(GetPlace(2), 1);
    m_game->Play(0.5f);
    m_game->Capture("challenge_two_players_end");
    EXPECT_EQ(m_game->CountEvents(CLASS_CHALLENGE, kChallengePlayer1Pickup), 1u);
    EXPECT_EQ(m_game->CountEvents(CLASS_CHALLENGE, kChallengePlayer2Pickup), 2u);
    EXPECT_TRUE(IsWon());
    // A game between two players can be won, but it earns no stamp.
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_GET_STAMP), 0u);
}

}  // namespace
}  // namespace test
