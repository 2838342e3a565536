// The HUD in the running game, in the tutorial level. Set ZELBRINK_CAPTURES to see the pictures.

#include "game/hud/hud.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/core/icamera.h"
#include "engine/render/core/iframe.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/options/menu_options.h"
#include "game/base/util/game_util.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc_base.h"
#include "game/hud/hud_widget.h"
#include "game/hud/overlay/manipulators.h"
#include "game/hud/overlay/scene_manager_2d.h"
#include "game/hud/talkies_manager.h"
#include "game/hud/widgets/parts.h"
#include "game/physics/skater_physics.h"
#include "game/save/unlockables_mgr.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/player_skater.h"
#include "game/speech/dialog_script.h"
#include "game/world/level_access.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/game/challenge_player.h"
#include "tests/support/game/player_moves.h"
#include "tests/support/platform/broken_contract.h"

namespace zb_skateboarding {
namespace {

// Looks the element up in the level in play at the moment of the call. Take it anew after Start,
// which replaces the game.
COverlayElement& Element(OverlayLayer layer, std::string_view name) {
    return App().GetLevelInPlay().overlays->GetLayer(layer)[name];
}

class Hud : public testing::Test {
protected:
    // The half second played here counts towards whatever runs from the start, such as the time a
    // key card stays.
    void Start(std::string_view switches = "") {
        m_game = nullptr;  // one game at a time
        m_game = CreateObject<test::CChallengePlayer>("/NOMENUS /NOINTRO " + std::string(switches));
        m_game->Play(0.5f);
    }
    // Plays two frames after posting, so that the HUD can answer before the test looks. Tests that
    // add up time have to count these frames too.
    void Post(uint32_t eventClass, uint32_t type, float value = 1, IObject* payload = nullptr) {
        PostGameEvent(*m_game, eventClass, type, value, payload);
        m_game->Play(2 * kFrameTimeStep);
    }
    // For the commands that carry two numbers; they travel as the payload, while the value stays
    // 1.
    void Command(HudCommand command, uint32_t first, uint32_t second) {
        Post(CLASS_HUD, command, 1, MakePayload(WordPair(first, second)));
    }

    OrmoPtr<test::CChallengePlayer> m_game;
};

TEST(HudText, GroupsThousands) {
    EXPECT_EQ(FormatPoints(999), "999");
    EXPECT_EQ(FormatPoints(1000), "1,000");
    EXPECT_EQ(FormatPoints(4294967295), "4,294,967,295");
}

TEST_F(Hud, ACallerThatBreaksTheHudsNeedsIsCaught) {
    Start();
    C2DSceneManager& overlays = *App().GetLevelInPlay().overlays;
    const HudSettings settings;
    const HudContext context{*m_game, settings, overlays};
    // Each entry breaks one rule and names a part of the message it must bring. The limits are
    // tried with the first number past the end, such as layer 9 where 0 to 8 exist.
    const struct {
        std::function<void()> breach;
        const char* text;
    } kBreaches[] = {
        {[&] { (void)CreateObject<CHUD>()->Init(&overlays); }, "does not hold this HUD"},
        {[] { CreateObject<C2DSceneManager>()->GetLayer(kLayerPlayer1); }, "before Init"},
        {[&] { overlays.GetLayer(kLayerCount); }, "layer 9 of 9"},
        {[&] { context.GetOfPlayer(kMaxPlayers, "score"); }, "player 2 of 2"},
        {[] { (void)Env().Get<CTalkiesManager>().IsVoicePlaying(kVoiceCount); }, "voice 3 of 3"},
    };
    for (const auto& [breach, text] : kBreaches) EXPECT_BROKEN_CONTRACT(breach(), text);
}

TEST_F(Hud, WelcomesANewcomerWithTheKeysForAWhile) {
    Start();
    m_game->Capture("hud_welcome");
    EXPECT_TRUE(Element(kLayerNotices, "key_card").IsVisible());
    EXPECT_EQ(Element(kLayerNotices, "row4")["keys"].GetText(), "C");
    // With the half second of Start the card has had 13.5 seconds, and that is enough for it to
    // go.
    m_game->Play(13);
    EXPECT_FALSE(Element(kLayerNotices, "key_card").IsVisible());
}

TEST_F(Hud, KeyCardTellsEveryMoveWithTheKeysOfTheControlSet) {
    Start();  // the player's options, which the next game keeps
    for (uint32_t set = 0; set < kControlSetCount; ++set) {
        SCOPED_TRACE(set);
        // The option is set before the game starts anew, so the card is read from a game that
        // began with this set of keys.
        MenuOptions().SetControlSet(set);
        Start();
        if (set == kControlSetCvb) m_game->Capture("hud_key_card");
        COverlayElement& card = Element(kLayerNotices, "key_card");
        EXPECT_TRUE(card.IsVisible());
        for (const test::PlayerMove& move : test::GetPlayerMoves()) {
            SCOPED_TRACE(move.what);
            // A row that shows the keys of one of the move's actions.
            bool told = false;
            // Walks row0, row1 and so on until a name is not found, so a gap in the numbering
            // would hide the rows behind it.
            for (int index = 0; COverlayElement* row = card.Find("row" + std::to_string(index)); ++index) {
                const std::string& keys = (*row)["keys"].GetText();
                told = told || std::ranges::any_of(move.actions, [&](ActionId action) {
                           const std::string wanted = GetKeys(action);
                           // The test for an empty text matters: find returns 0 for an empty
                           // string, so an action without a key would seem told by the first
                           // labelled row.
                           return !wanted.empty() && keys.find(wanted) != std::string::npos &&
                                  !(*row)["label"].GetText().empty();
                       });
            }
            EXPECT_TRUE(told);
        }
    }
    // The set must be put back, or the next game would start with the last one tried.
    MenuOptions().SetControlSet(kControlSetCvb);
}

TEST_F(Hud, ShowsAComboAndThenCountsUpTheScore) {
    Start();
    m_game->Press(kKeyUp);
    m_game->Press(test::kJumpKey);
    // Holding jump crouches and the release jumps, so the ollie display is looked for before the
    // key comes up.
    m_game->Play(0.7f);
    m_game->Release(kKeyUp);
    m_game->Capture("hud_crouch");
    EXPECT_TRUE(Element(kLayerPlayer1, "ollie").IsVisible());

    m_game->Release(test::kJumpKey);
    m_game->Play(0.05f);
    m_game->Tap({test::kFlipKey});
    m_game->Play(0.25f);
    m_game->Capture("hud_combo");
    EXPECT_EQ(Element(kLayerPlayer1, "tricks").GetText(), "Kickflip");
    // The trick is named at once, but no points are in the score yet.
    EXPECT_EQ(App().GetHUD()->GetScore(), 0);

    ASSERT_TRUE(m_game->PlayUntil([&] { return m_game->CountEvents(CLASS_HUD, HUD_EVENT_SPINNER_DONE) == 1; }));
    const std::string won = FormatPoints(App().GetHUD()->GetScore());
    EXPECT_NE(won, "0");
    EXPECT_EQ(Element(kLayerPlayer1, "score").GetText(), won);
    // The first combo starts from a score of 0, so the points it won and the new score are the
    // same number.
    EXPECT_EQ(Element(kLayerPlayer1, "points").GetText(), '+' + won);
}

TEST_F(Hud, TimerSkipsItsPausesAndEndsOnce) {
    Start();
    const CHUD& hud = *App().GetHUD();
    Post(CLASS_CHALLENGE, CHALLENGE_EVENT_PAUSE_TIMER);
    Post(CLASS_CHALLENGE, CHALLENGE_EVENT_START_TIMER, 12);
    // This second counts: starting the timer drops the pause that was posted before it.
    m_game->Play(1);
    Post(CLASS_CHALLENGE, CHALLENGE_EVENT_RESUME_TIMER);
    // Two pauses and one resume: the 5 seconds between them stay out, and a single resume is
    // enough, since the timer reaches its end further down.
    for (const auto type : {CHALLENGE_EVENT_PAUSE_TIMER, CHALLENGE_EVENT_PAUSE_TIMER, CHALLENGE_EVENT_RESUME_TIMER}) {
        m_game->Play(type == CHALLENGE_EVENT_RESUME_TIMER ? 5 : 0);
        Post(CLASS_CHALLENGE, type);
    }
    App().GetFlags().paused = true;
    m_game->Play(5);
    App().GetFlags().paused = false;
    EXPECT_NEAR(hud.GetTimerElapsed(), 1.1f, 0.1f);
    // About 10.9 of 12 seconds are left and the digits say 0:11, so they round up.
    EXPECT_EQ(Element(kLayerGoals, "digits").GetText(), "0:11");

    m_game->Play(15);
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_COUNTDOWN), 1u);
    EXPECT_EQ(m_game->CountEvents(CLASS_HUD, HUD_EVENT_TIMER_END), 1u);
    Post(CLASS_CHALLENGE, CHALLENGE_EVENT_STOP_TIMER);
    // The elapsed time stops at the limit: 15 more seconds would otherwise have made it about 16.
    EXPECT_EQ(hud.GetTimerElapsed(), 12);

    // A challenge without a limit must not inherit that time.
    Post(CLASS_CHALLENGE, CHALLENGE_EVENT_ACCEPT);
    m_game->Play(3);
    EXPECT_NEAR(hud.GetTimerElapsed(), 3, 0.1f);
    EXPECT_FALSE(Element(kLayerGoals, "timer").IsVisible());
}

TEST_F(Hud, ItemCounterReportsItsTotalOnce) {
    Start();
    // Counts below the total report nothing, even when one is repeated; the total sent twice below
    // reports once.
    for (const uint32_t collected : {0, 2, 2}) Command(kHudItemCounter, collected, 3);
    EXPECT_EQ(m_game->CountEvents(CLASS_HUD, HUD_EVENT_ITEM_COUNTER_COLLECTED_ALL), 0u);
    for (const uint32_t collected : {3, 3}) Command(kHudItemCounter, collected, 3);
    EXPECT_EQ(m_game->CountEvents(CLASS_HUD, HUD_EVENT_ITEM_COUNTER_COLLECTED_ALL), 1u);
}

TEST_F(Hud, TheItemCounterShowsWhatItsChallengeCountsAsTheWorldShowsIt) {
    struct Count {
        int level;
        const char* challenge;
        const char* icon;
        const char* line;
    };
    constexpr Count kCounts[] = {
        {0, "NEI_R_2", "newspaper", "newspapers"},
        {5, "PLY_R_1", "star", "stars"},
        {3, "CAS_R_1", "goblet", "royal goblets"},
        {1, "BOA_R_3", "board", "flip tricks"},
    };
    for (const Count& count : kCounts) {
        SCOPED_TRACE(count.challenge);
        Start("/LEVEL=" + std::to_string(count.level));
        ASSERT_TRUE(m_game->TakeOn(count.challenge));
        // Sets the counter itself to 0 of 5, so that its picture and words show without anything
        // being collected.
        Command(kHudItemCounter, 0, 5);
        m_game->Play(0.5f);
        m_game->Capture(std::string("hud_counter_") + count.icon);
        EXPECT_TRUE(Element(kLayerGoals, "items")["icon"].IsVisible());
        EXPECT_TRUE(Element(kLayerGoals, "items")["icon"].ShowsSprite(count.icon));
        EXPECT_EQ(Element(kLayerGoals, "items")["line1"].GetText(), count.line);
    }
    // Both halves of the two-player game count the stars that lie in the world.
    Start("/HD2HD_PICKUPS");
    for (const OverlayLayer half : {kLayerPlayer1, kLayerPlayer2})
        EXPECT_TRUE(Element(half, "duel_count")["icon"].ShowsSprite("star"));
}

TEST_F(Hud, APictureForTheItemCounterThatTheHudLacksIsNamedAndEndsTheGame) {
    // In this style the death test runs the test binary again and repeats the body up to
    // EXPECT_EXIT, so the steps before it happen in both processes and have to work when repeated.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fresh process that runs this test again starts in the folder where the tests were started.
    std::filesystem::current_path(std::getenv("HOME"));
    Start("/QUIET");
    // The game's own settings, but for the one file.
    std::filesystem::create_directory("xml");
    // Files of an earlier pass may lie in the folder, hence the overwriting; create_directory does
    // not mind a folder that exists.
    for (const auto& file : std::filesystem::directory_iterator(App().GetPaths().m_strXMLPath)) {
        if (file.path().extension() == ".xml")
            std::filesystem::copy_file(file, "xml" / file.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a HUD reads it. It replaces the copy made above.
    std::ofstream("xml/pickups.xml")
        << "<pickups>\n  <pickup_line challenge=\"NEI_R_2\" line1=\"newspapers\" line2=\"found\""
           " icon=\"diamond\"/>\n</pickups>\n";
    // Changed after Start, so the game itself begins with its own files and the new HUD reads
    // these.
    const_cast<DataPaths&>(App().GetPaths()).m_strXMLPath = "xml/";
    // A new HUD of the level, as its start makes one: the application holds it before it reads its files.
    const auto startHud = [] {
        LevelInPlay& level = App().GetLevelInPlay();
        // The level must hold the HUD before Init runs, as Init refuses one that the application
        // does not hold.
        level.hud = CreateObject<CHUD>();
        return level.hud->Init(level.overlays);
    };
    // The second argument asks for an ordinary exit with code 1, not a crash; the third is a
    // pattern searched in what the process wrote to stderr.
    EXPECT_EXIT((void)startHud(), testing::ExitedWithCode(1),
                "pickups.xml.*\"icon\" \"diamond\" names no picture of the HUD");
}

TEST_F(Hud, TrickListTicksOffAndDropsWhatIsDone) {
    Start();
    // The hint and the first requirement name the same trick and must not take two rows: the grab
    // comes in row1, and row2 stays hidden.
    Post(CLASS_HUD, kHudAddTrickHint, SKATER_KICK_FLIP);
    Command(kHudAddRequiredTrick, SKATER_KICK_FLIP, 0);
    // The second number is the spin in degrees, which the label puts before the name of the trick.
    Command(kHudAddRequiredTrick, SKATER_ALL_GRAB, 360);
    EXPECT_EQ(Element(kLayerChallenge, "row1")["label"].GetText(), "360 Any grab");
    EXPECT_FALSE(Element(kLayerChallenge, "row2").IsVisible());

    Command(kHudMarkRequiredTrick, SKATER_KICK_FLIP, 0);
    m_game->Play(2);
    EXPECT_EQ(Element(kLayerChallenge, "row0")["label"].GetText(), "360 Any grab");
    Post(CLASS_HUD, kHudClearTrickList);
    m_game->Play(1);
    EXPECT_FALSE(Element(kLayerChallenge, "trick_list").IsVisible());
}

TEST_F(Hud, ArrowPointsAsThePlayerSeesIt) {
    Start();
    // A camera's right row points to the left of its picture.
    const CVector3 right = -App().Get<CCamera>().GetEngineCamera()->GetFrame()->GetWorldMatrix().GetRight();
    Post(CLASS_HUD, kHudArrow, 1, MakePayload(App().Get<CPlayerSkater>().GetPhysics().GetPosition() + right * 1000));
    m_game->Play(1);
    // A quarter turn for a target at the right of the picture. Taking the camera's right row as it
    // stands would give the opposite sign.
    EXPECT_NEAR(Element(kLayerPlayer1, "pointer").GetAngle(), kPi / 2, 0.05f);
}

TEST_F(Hud, AllocatesNothingWithEverythingOnShow) {
    Start("/SCREENRES=2");
    Post(CLASS_CHALLENGE, CHALLENGE_EVENT_ISSUE);
    Post(CLASS_CHALLENGE, CHALLENGE_EVENT_ACCEPT);
    Post(CLASS_CHALLENGE, CHALLENGE_EVENT_START_TIMER, 75);
    Post(CLASS_CHALLENGE, CHALLENGE_EVENT_LIGHT_CHANGE, 2);
    Post(CLASS_HUD, kHudArrow, 1, MakePayload(CVector3(2000, 0, 0)));
    Post(CLASS_HUD, kHudAddInputHint, ACTION_SKATER_STATE_CROUCH_JUMP);
    Post(CLASS_SKATER, SKATER_EVENT_UNLOCK_ITEM, UNLOCKABLE_SKATER, MakePayload(std::string("lusa")));
    Command(kHudItemCounter, 2, 5);
    Command(kHudScoreTarget, 4000, 0);
    for (const TrickId trick : {SKATER_KICK_FLIP, SKATER_TAIL_GRAB, SKATER_UNIQUE_GRAB}) {
        Command(kHudAddRequiredTrick, trick, 0);
    }
    Command(kHudMarkRequiredTrick, SKATER_KICK_FLIP, 0);
    App().GetHUD()->ShowMusicTrack("The Kerbs", "Downhill All Day");
    App().Get<CPlayerSkater>().GetPowerUps().Give(POWER_MEGA_OLLIE);
    App().Get<CPlayerSkater>().GetScore().SetJuiceUp(true);
    m_game->Press(kKeyUp);
    m_game->Play(0.4f);
    m_game->Tap({kKeyUp, kKeyDown});
    m_game->Play(0.4f);
    m_game->Capture("hud_everything");

    // Counted from here on, after the displays have been brought up and captured, so what they
    // allocate at first stays out.
    CAllocationCounter allocations;
    for (int frame = 0; frame < 10; ++frame) {
        // Steps the clock, the HUD and the overlays directly instead of through Play, so that
        // allocations of the rest of the game are not counted.
        App().AdvanceClock(kFrameTimeStep);
        App().GetHUD()->Update(kFrameTimeStep);
        App().GetLevelInPlay().overlays->Update(kFrameTimeStep);
        App().GetLevelInPlay().overlays->Render();
    }
    EXPECT_EQ(allocations.Take(), 0u);
}

TEST_F(Hud, IntroTakesThePlaceOfThePlayingDisplays) {
    Start();
    m_game->Play(13);
    Post(CLASS_HUD, kHudShow, 0);
    Post(CLASS_HUD, kHudIntroTexts, 1);
    EXPECT_TRUE(App().GetHUD()->IsIntroShowing());
    EXPECT_FALSE(Element(kLayerPlayer1, "player").IsVisible());
    // What is said meanwhile stands above the intro's texts, until they have faded out.
    DialogLine* line =
        App().Get<CDialogScript>().PickLine(kCommentator, "Welcome", MenuOptions().GetCurrentLevelName(), false);
    ASSERT_TRUE(line);
    App().Get<CTalkiesManager>().Say(kVoiceCommentator, *line);
    m_game->Play(0.5f);
    m_game->Capture("hud_intro");
    const COverlayElement& plate = Element(kLayerSubtitles, "subtitle")["plate"];
    ASSERT_TRUE(Element(kLayerSubtitles, "subtitle").IsVisible());
    // Smaller y is higher up, so an offset below -50 means the plate has moved up by more than 50.
    const float lifted = plate.GetOffset().y;
    EXPECT_LT(lifted, -50);

    Post(CLASS_HUD, kHudShow, 1);
    Post(CLASS_HUD, kHudIntroTexts, 0);
    // The state changes at once, while the layer still fades; the plate must stay exactly where it
    // was until the fade has ended, or the two texts would overlap.
    EXPECT_FALSE(App().GetHUD()->IsIntroShowing());
    EXPECT_TRUE(Element(kLayerPlayer1, "player").IsVisible());
    EXPECT_FALSE(Element(kLayerPlayer2, "player").IsVisible());
    EXPECT_TRUE(App().GetLevelInPlay().overlays->GetLayer(kLayerIntro).IsVisible()) << "fading out";
    EXPECT_EQ(plate.GetOffset().y, lifted) << "the texts are fading out over it";
    m_game->Play(0.5f);
    EXPECT_EQ(plate.GetOffset().y, 0) << "they have gone";
}

TEST_F(Hud, DialogClosesOnAnAnswerAndThePromptOnLeaving) {
    Start();
    const CHUD& hud = *App().GetHUD();
    const CVector3 start = App().Get<CPlayerSkater>().GetPhysics().GetPosition();
    ASSERT_TRUE(m_game->TalkTo("npc_PLY_R_1"));
    m_game->Play(0.6f);
    m_game->Capture("hud_dialog");
    EXPECT_FALSE(hud.IsChallengePromptShown());

    m_game->Tap({test::kFlipKey});
    EXPECT_FALSE(hud.IsChallengeDialogActive());
    // Having answered, he rolls up to the character again from 200 before its place and gets the
    // prompt.
    m_game->PutSkater(QueryPtr<CNPCBase>(FindLevelObject("npc_PLY_R_1"))->GetHome() + CVector3(0, 0, -200));
    m_game->Press(kKeyUp);
    ASSERT_TRUE(m_game->PlayUntil([&] { return hud.IsChallengePromptShown(); }));
    m_game->Release(kKeyUp);
    m_game->Play(0.2f);
    EXPECT_TRUE(hud.IsChallengePromptShown());
    m_game->Capture("hud_prompt");

    // Taken just before he leaves, since earlier steps may have counted too; one more is expected
    // after.
    const size_t leaves = m_game->Count(CHALLENGE_EVENT_LEAVE_NPC);
    m_game->PutSkater({start.x, 0, start.z});
    m_game->Play(2);  // the talk stays open a moment after he has left the ring, and then the prompt fades
    EXPECT_FALSE(hud.IsChallengePromptShown());
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_LEAVE_NPC), leaves + 1);
}

TEST_F(Hud, EveryFaceFillsTheDialogWithoutStretching) {
    Start();
    COverlayElement& portrait = Element(kLayerChallenge, "dialog")["portrait"];
    // Starts at kNoCharacter, so the picture for nobody is checked too. A picture at least as
    // large as its frame in both directions can be cropped to fit; a smaller one would have to be
    // stretched or leave a gap.
    for (int32_t character = kNoCharacter; character < kCharacterCount; ++character) {
        SCOPED_TRACE(character);
        SetPortrait(portrait, character);
        EXPECT_GE(portrait.GetSpriteSize().x, portrait.GetSize().x);
        EXPECT_GE(portrait.GetSpriteSize().y, portrait.GetSize().y);
    }
}

TEST_F(Hud, ALongDialogScrollsOnceItHasBeenRead) {
    Start();
    MenuOptions().SetChallengeInfo("LONG", {"one\ntwo\nthree\nfour", "Somebody"});
    App().GetHUD()->ShowChallengeDialog(false, "LONG");
    const COverlayElement& text = Element(kLayerChallenge, "dialog")["text"];
    // The seconds add up: at 9 the first line still stands, at 9.2 and 9.9 the text has moved by
    // one and two, and at 12.9 it has stopped, with lines three and four left in view.
    for (const auto& [seconds, firstLine] : {std::pair{9.0f, 0u}, {0.2f, 1u}, {0.7f, 2u}, {3.0f, 2u}}) {
        m_game->Play(seconds);
        EXPECT_EQ(text.GetFirstLine(), firstLine);
    }
}

TEST_F(Hud, PointerFollowsTheMouseWhileItSteers) {
    Start("/SCREENRES=2");
    App().GetInputMgr()->SetMouseActive(true);
    App().GetInputMgr()->OnMouseMove({MakeEngineEvent(CLASS_MOUSE, 0, 0, 500)});
    m_game->Capture("hud_pointer");
    EXPECT_TRUE(Element(kLayerPointer, kMouseElement).IsVisible());
    // Screen pixels are converted to the overlay's 640 units: 500 on a screen 800 wide becomes
    // 400.
    EXPECT_FLOAT_EQ(Element(kLayerPointer, kMouseElement).GetPosition().x, 500 * 640 / 800);

    App().GetInputMgr()->SetMouseActive(false);
    m_game->DrawFrame();
    EXPECT_FALSE(Element(kLayerPointer, kMouseElement).IsVisible());
}

TEST_F(Hud, StampLetsGoOfTheCharacter) {
    Start();
    ASSERT_TRUE(m_game->TakeOn("PLY_R_1"));
    // Makes sure there is someone to let go of, or the last check would prove nothing.
    EXPECT_TRUE(GetEngagedNPC());
    Command(kHudStamp, 1, 1);
    m_game->Play(0.5f);
    m_game->Capture("hud_stamp");
    EXPECT_FALSE(GetEngagedNPC());
}

TEST_F(Hud, SaysSoWhenTheResetKeyStartsATimedChallengeAgain) {
    Start();
    // Where the keys are told, so that the restart comes as no surprise.
    bool told = false;
    COverlayElement& card = Element(kLayerNotices, "key_card");
    for (int index = 0; COverlayElement* row = card.Find("row" + std::to_string(index)); ++index) {
        told = told || ((*row)["keys"].GetText() == GetKeys(ACTION_SPECIAL_RESPAWN) &&
                        (*row)["label"].GetText().find("restart a challenge") != std::string::npos);
    }
    EXPECT_TRUE(told) << "the key card tells what the reset key does to a challenge";

    m_game->Tap({test::kResetKey});
    m_game->Play(0.5f);
    EXPECT_FALSE(Element(kLayerNotices, "notice").IsVisible()) << "no challenge to restart";

    ASSERT_TRUE(m_game->TakeOn("PLY_R_4"));
    // Three seconds go by first, so a clock that had not been reset would stand above 3 and fail
    // the check below 1.
    m_game->Play(3);
    m_game->Tap({test::kResetKey});
    m_game->Play(0.5f);
    m_game->Capture("hud_restarted");
    EXPECT_EQ(m_game->Count(CHALLENGE_EVENT_RESTART), 1);
    EXPECT_TRUE(Element(kLayerNotices, "notice").IsVisible());
    EXPECT_EQ(Element(kLayerNotices, "notice")["text"].GetText(), "Challenge restarted");
    EXPECT_LT(App().GetHUD()->GetTimerElapsed(), 1) << "a new clock";
}

TEST_F(Hud, TwoPlayersRideTwoSkatersAndSeeATimeLimit) {
    // The second start names a character, so the two must differ with the choice left to the game
    // and with one made by a switch.
    for (const std::string_view switches : {"/HD2HD_PICKUPS", "/HD2HD_PICKUPS /SKATER=lusa"}) {
        SCOPED_TRACE(switches);
        Start(switches);
        EXPECT_NE(App().Get<CPlayerSkater>(1).GetCharacter(), App().Get<CPlayerSkater>(0).GetCharacter());
    }
    // The last game of the loop still runs here. Of 90 seconds about half a one is gone, and 89.5
    // rounds up to 1:30.
    Post(CLASS_CHALLENGE, CHALLENGE_EVENT_START_TIMER, 90);
    m_game->Play(0.5f);
    m_game->Capture("hud_two_players_timer");
    EXPECT_TRUE(Element(kLayerGoals, "timer").IsVisible());
    EXPECT_EQ(Element(kLayerGoals, "timer")["digits"].GetText(), "1:30");
    EXPECT_EQ(Element(kLayerGoals, "timer").GetPosition().y, 240) << "on the line between the two views";
}

TEST_F(Hud, TwoPlayersCountEachItemOnce) {
    Start("/HD2HD_PICKUPS");
    const auto clearCounters = [&] {
        for (const HudCommand counter : {kHudPlayer1Counter, kHudPlayer2Counter}) Command(counter, 0, 3);
    };
    clearCounters();
    const std::pair<PickupEventType, float> contacts[] = {
        {kChallengePlayer2Pickup, 3}, {kChallengePlayer2Pickup, 3}, {kChallengePlayer1Pickup, 3},
        {kChallengePlayer1Pickup, 2}, {kChallengePlayer2Pickup, 1},
    };
    // The value is the number of items left, which tells one item from the next. At 3 left, player
    // 2 comes first and gets it; his repeat and player 1's contact with the same 3 add nothing.
    // Then 2 goes to player 1 and 1 to player 2, which makes 1 and 2.
    for (const auto& [type, itemsLeft] : contacts) Post(CLASS_CHALLENGE, type, itemsLeft);
    m_game->Play(0.5f);
    m_game->Capture("hud_two_players");
    EXPECT_EQ(Element(kLayerPlayer1, "count").GetText(), "1/3");
    EXPECT_EQ(Element(kLayerPlayer2, "count").GetText(), "2/3");

    // All three items are counted, 1 and 2, so setting the counters to 0 again closes the round
    // and brings up the winner.
    clearCounters();
    m_game->Play(0.5f);
    m_game->Capture("hud_winner");
    EXPECT_EQ(Element(kLayerStamps, "winner").GetText(), "Player 2 wins!");
    EXPECT_EQ(Element(kLayerStamps, "result").GetText(), "1 : 2");
    // The counts that made the winner stay beside his.
    EXPECT_EQ(Element(kLayerPlayer1, "count").GetText(), "1/3");
    EXPECT_EQ(Element(kLayerPlayer2, "count").GetText(), "2/3");
}

TEST_F(Hud, EachOfTwoPlayersStartsWithHisOwnKeysUnderHisNameInHisOwnView) {
    Start("/HD2HD_PICKUPS");
    m_game->Capture("hud_two_players_keys");
    EXPECT_FALSE(Element(kLayerNotices, "key_card").IsVisible()) << "the tutorial's";
    const struct {
        OverlayLayer layer;
        const char* name;
        const char* ollie;
        const char* pause;
    } kPlayers[] = {{kLayerPlayer1, "PLAYER 1", "s", "c"}, {kLayerPlayer2, "PLAYER 2", "H", "b"}};
    for (const auto& [layer, name, ollie, pause] : kPlayers) {
        SCOPED_TRACE(name);
        COverlayElement& card = Element(layer, "key_card");
        EXPECT_TRUE(card.IsVisible());
        EXPECT_EQ(card["name"].GetText(), name);
        EXPECT_EQ(card["row3"]["keys"].GetText(), ollie);
        EXPECT_EQ(card["row12"]["keys"].GetText(), pause);
        EXPECT_EQ(card["row12"]["label"].GetText(), "Pause");
        EXPECT_EQ(card["row11"]["label"].GetText(), "Back to the start") << "no challenge runs in the round";
        // Two columns, side by side.
        EXPECT_EQ(card["row7"].GetPosition().y, card["row0"].GetPosition().y);
        // row7 heads the second column: level with row0, and starting beyond the end of the label
        // there, so the columns do not run into each other.
        EXPECT_GT(card["row7"].GetPosition().x, card["row0"].GetPosition().x + card["row0"]["label"].GetTextSize().x);
    }
    m_game->Play(13);
    EXPECT_FALSE(Element(kLayerPlayer1, "key_card").IsVisible());
    EXPECT_FALSE(Element(kLayerPlayer2, "key_card").IsVisible());
}

TEST_F(Hud, EachOfTwoPlayersSeesTheSongAndWhatIsSaidInHisOwnView) {
    Start("/HD2HD_PICKUPS");
    App().GetHUD()->ShowMusicTrack("The Kerbs", "Downhill All Day");
    m_game->Play(0.5f);
    // The line is dereferenced at the end, so the test has to stop if nobody is speaking.
    ASSERT_NE(App().Get<CTalkiesManager>().GetSubtitledLine(), nullptr) << "the welcome";
    m_game->Capture("hud_two_players_heard");
    const std::pair<OverlayLayer, std::string_view> kShared[] = {{kLayerNotices, "music"},
                                                                 {kLayerSubtitles, "subtitle"}};
    for (const auto& [layer, name] : kShared) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Element(kLayerPlayer1, name).IsVisible());
        EXPECT_TRUE(Element(kLayerPlayer2, name).IsVisible());
        EXPECT_FALSE(Element(layer, name).IsVisible()) << "over the whole screen, it would lie in one view";
    }
    EXPECT_EQ(Element(kLayerPlayer2, "title").GetText(), "Downhill All Day");
    EXPECT_EQ(Element(kLayerPlayer2, "subtitle")["text"].GetText(),
              App().Get<CTalkiesManager>().GetSubtitledLine()->text);
}

TEST_F(Hud, APerfectLandingIsPraisedInTheViewOfThePlayerWhoseItIsAndNoOther) {
    for (const std::string_view switches : {"", "/HD2HD_PICKUPS"}) {
        SCOPED_TRACE(switches);
        Start(switches);
        m_game->Play(13);  // until the key cards have gone, which would cover it
        const uint32_t players = Env().GetPlayerCount();
        // Adds the player's number to the first layer, so the two player layers must follow each
        // other in OverlayLayer.
        const auto praised = [](uint32_t view) {
            return Element(static_cast<OverlayLayer>(kLayerPlayer1 + view), "perfect").IsVisible();
        };
        for (uint32_t player = 0; player < players; ++player) {
            SCOPED_TRACE(player);
            // As the state of his body that saw the landing posts it.
            PostSkaterEvent(*m_game, App().Get<CPlayerSkater>(player).GetIdentity(), CLASS_HUD, kHudPerfectLanding);
            m_game->Play(2 * kFrameTimeStep);
            if (player == 1) m_game->Capture("hud_two_players_perfect");
            // Looks at all views, so praise that lands in the wrong half fails as well as praise
            // that is missing.
            for (uint32_t view = 0; view < players; ++view) EXPECT_EQ(praised(view), view == player) << view;
            EXPECT_EQ(Element(static_cast<OverlayLayer>(kLayerPlayer1 + player), "perfect")["text"].GetText(),
                      "Perfect!");
            // The praise must be gone before the next player's turn, or it would show up in his
            // check as well.
            m_game->Play(3);
            EXPECT_FALSE(praised(player)) << "for a while only";
        }
        // Sent without a skater's identity, it must not fall to the first player by default.
        Post(CLASS_HUD, kHudPerfectLanding);
        for (uint32_t view = 0; view < players; ++view) EXPECT_FALSE(praised(view)) << "an event of nobody's";
    }
}

TEST_F(Hud, NothingShowsThroughTheDialogBoxOfAWonChallenge) {
    Start();
    m_game->Press(kKeyUp);
    m_game->Press(test::kJumpKey);
    m_game->Play(0.7f);
    m_game->Release(kKeyUp);
    m_game->Release(test::kJumpKey);
    m_game->Play(0.05f);
    m_game->Tap({test::kGrabKey});
    ASSERT_TRUE(m_game->PlayUntil([&] { return m_game->CountEvents(CLASS_SKATER, SKATER_EVENT_LAND_TRICK_COMBO); }));
    // This and the key card must be on show beforehand, or finding them hidden at the end would
    // prove nothing.
    ASSERT_TRUE(Element(kLayerPlayer1, "combo").IsVisible()) << "what the trick won, held for a moment";
    ASSERT_TRUE(Element(kLayerNotices, "key_card").IsVisible());

    // The trick that wins a challenge brings its dialog box up while its points are still shown.
    Post(CLASS_CHALLENGE, CHALLENGE_EVENT_CUTBACK, 1, MakePayload(std::string("PLY_R_1")));
    m_game->Play(0.5f);
    m_game->Capture("hud_challenge_won");
    EXPECT_TRUE(Element(kLayerChallenge, "dialog").IsVisible());
    EXPECT_FALSE(Element(kLayerPlayer1, "combo").IsVisible());
    EXPECT_FALSE(Element(kLayerNotices, "key_card").IsVisible());
}

}  // namespace
}  // namespace zb_skateboarding
