/*
 * Runs the speech of the game end to end: how a line is picked from the dialog scripts, how voices
 * queue, pause and stop, and who remarks on a combo or a fall. Most tests start a whole game
 * through the fixture, post events or press keys, let it play on for a moment, and then ask the
 * talkies manager what is being said. The script tests load small files of their own instead,
 * written after the game has started, because writing them also points the game's paths at the
 * working folder. Expected silence counts as much as expected speech here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/container/sequence.h"
#include "engine/render/animation/iexpression_anim.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc.h"
#include "game/hud/talkies_manager.h"
#include "game/skater/player_skater.h"
#include "game/speech/dialog_script.h"
#include "game/speech/voice.h"
#include "tests/support/game/challenge_player.h"

namespace zb_skateboarding {
namespace {

/// The three files of a dialog script in the working folder, each with `prefix` before its name, and the clips of their
/// lines in its "Talkies/", which a script needs there as it loads. The game reads both from the working folder.
void WriteScripts(const std::string& prefix) {
    DataPaths& paths = const_cast<DataPaths&>(App().GetPaths());
    paths.m_strXMLPath = paths.m_strAudioPath = "./";
    std::filesystem::create_directory("Talkies");
    // A clip is named after the speaker and the id of the line, so a line shared by two speakers
    // needs two clips: line "a" of "lusa,quim" needs lusa_a and quim_a.
    for (const char* clip : {"marrek_e", "lusa_a", "quim_a", "lusa_b", "quim_b", "lusa_c", "anyone_d"})
        std::ofstream("Talkies/" + std::string(clip) + ".mp3");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before a script loads them.
    std::ofstream(prefix + "sound_conditions.xml") << R"(<conditions>
        <condition event="SKATER_EVENT_LAND_TRICK_COMBO" minValue="1" voice="commentator" key="Combo" chance="0"
                   pause="0"/></conditions>)";
    std::ofstream(prefix + "skater_dialog.xml") << R"(<dialog>
        <speaker names="marrek"><line id="e" key="Later" text=""/></speaker></dialog>)";
    std::ofstream(prefix + "challenge_dialog.xml") << R"(<dialog>
        <speaker names="lusa,quim"><line id="a" key="Hi" text=""/><line id="b" key="Hi" text=""/></speaker>
        <speaker names="lusa"><line id="c" key="Hi" name="ONE" text=""/></speaker>
        <speaker names="anyone"><line id="d" key="Bye" text=""/></speaker></dialog>)";
}

class Speech : public testing::Test {
protected:
    void Start(std::string_view switches = "") {
        m_game = CreateObject<test::CChallengePlayer>("/NOMENUS /NOINTRO " + std::string(switches));
        m_game->Play(0.1f);
    }
    void PostTalkie(std::string_view name) {
        const auto bytes = CreateObject<CByteSeq>();
        CopyStringToByteSeq(name, *bytes);
        PostGameEvent(*m_game, CLASS_CHALLENGE, CHALLENGE_EVENT_TALKIE, 1, bytes);
        m_game->Play(0.1f);
    }
    static CTalkiesManager& Talkies() { return App().Get<CTalkiesManager>(); }
    // Gives an empty string when no line is subtitled, so a test can compare silence like any
    // other key.
    static std::string GetSpokenKey() { return Talkies().GetSubtitledLine() ? Talkies().GetSubtitledLine()->key : ""; }

    OrmoPtr<test::CChallengePlayer> m_game;
};

TEST_F(Speech, PicksTheLeastPlayedLineAndPrefersANamedOne) {
    Start("/QUIET");
    WriteScripts("my_");
    const auto script = CreateObject<CDialogScript>();
    script->Load("my_");
    const int32_t lusa = GetCharacterIndex("lusa");
    const int32_t quim = GetCharacterIndex("quim");

    // Lines a and b tie at no plays and the first pick takes a. Its count is raised by hand, as
    // picking alone does not count as playing. With a at 1 and b at 0, all ten draws below must
    // give b, whatever the case of the key.
    ++script->PickLine(lusa, "HI", "", false)->playCount;
    for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(script->PickLine(lusa, "hi", "", true)->clip, "lusa_b.mp3");
    EXPECT_EQ(script->PickLine(lusa, "Hi", "one", false)->clip, "lusa_c.mp3");
    // Quim has no line of that name, so he falls back to an unnamed one. It is a, not b, because
    // the play counted above was Lusa's: counts are kept for each speaker.
    EXPECT_EQ(script->PickLine(quim, "Hi", "one", false)->clip, "quim_a.mp3");
    EXPECT_EQ(script->PickLine(quim, "Bye", "", false), nullptr);
    EXPECT_EQ(script->PickLineOrStandIn(quim, "Bye", "one")->clip, "anyone_d.mp3");
}

TEST_F(Speech, AScriptCutDownToItsRootIsNamedAndEndsTheGame) {
    // In this style the child process runs the test again from its start up to the statement that
    // should exit, so the setup before it must bear repeating.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fresh process that runs this test again starts in the folder where the tests were started, and must not
    // write there.
    std::filesystem::current_path(std::getenv("HOME"));
    Start("/QUIET");
    for (const char* cut : {"sound_conditions.xml", "challenge_dialog.xml", "skater_dialog.xml"}) {
        for (const char* root : {"<dialog/>", "<dialog>\n  <!-- nothing yet -->\n</dialog>"}) {
            SCOPED_TRACE(std::string(cut) + ' ' + root);
            WriteScripts("cut_");
            // Overwrites just one of the three files. They are all written anew on each round, so
            // the file cut before is whole again and the message can name only this one.
            std::ofstream(std::string("cut_") + cut) << root;
            EXPECT_EXIT(CreateObject<CDialogScript>()->Load("cut_"), testing::ExitedWithCode(1),
                        std::string("cut_") + cut + " error: the file holds nothing inside its root element");
        }
    }
}

TEST_F(Speech, EverySkaterHasItsLinesAndTheirFiles) {
    Start("/QUIET");
    for (int32_t character = kPlayableCharacters.first; character <= kPlayableCharacters.last; ++character) {
        if (character == kCustomSkater) continue;
        for (const char* key : {"Greeting", "Introduction", "Story", "Idle", "Cheer", "Bail"}) {
            const DialogLine* line = App().Get<CDialogScript>().PickLine(character, key, "", false);
            // Must stop the test when there is no line, because the pointer is used right below.
            ASSERT_TRUE(line) << character << ' ' << key;
            std::filesystem::path clip = "assets/Talkies/" + line->clip;
            // The extension is changed in place and only if the first file exists, so the message
            // shows the file that is missing: the clip itself or its evt file.
            EXPECT_TRUE(exists(clip) && exists(clip.replace_extension("evt"))) << clip;
        }
    }
    EXPECT_FALSE(Talkies().IsSecondVoicePlaying()) << "the welcome must heed the sound switch";
}

TEST_F(Speech, QueuesPausesAndStops) {
    Start();
    EXPECT_EQ(GetSpokenKey(), "Welcome");
    Talkies().PauseVoices(true);
    m_game->Play(0.1f);
    EXPECT_FALSE(Talkies().IsSecondVoicePlaying());
    Talkies().PauseVoices(false);
    EXPECT_TRUE(Talkies().IsSecondVoicePlaying());

    // The unknown name must not hold up the rest. Go is heard first while Win and Lose wait behind
    // it.
    for (const char* name : {"NoSuchLine", "Go", "Win", "Lose"}) PostTalkie(name);
    EXPECT_EQ(GetSpokenKey(), "Go");
    // Clips play in real time.
    m_game->PlayUntil([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Silence ends the wait too, so the check that follows tells a queue that moved on from
        // one that was lost.
        return GetSpokenKey() != "Go";
    });
    EXPECT_EQ(GetSpokenKey(), "Win");

    // Lose is still waiting here, so the silence expected below shows that the queue is emptied
    // along with the voice.
    Talkies().StopAll();
    m_game->Play(0.1f);
    EXPECT_EQ(GetSpokenKey(), "");
}

TEST_F(Speech, TheCommentatorRemarksOnEitherPlayersComboButNotOnAComputerSkaters) {
    Start("/HD2HD_PICKUPS");
    Talkies().StopAll();
    m_game->Play(16);  // the commentator's rest after the welcome
    // The silent case comes first on purpose: nothing stops the voices between the two, and a
    // remark from the player's combo would still be heard in the other case.
    const struct {
        const char* who;
        const IObject* rider;
        const char* remark;
    } kRiders[] = {{"a computer skater", m_game.Get(), ""},
                   {"the second player", &App().Get<CPlayerSkater>(1), "HugeCombo"}};
    for (const auto& [who, rider, remark] : kRiders) {
        SCOPED_TRACE(who);
        PostGameEvent(*rider, CLASS_SKATER, SKATER_EVENT_LAND_TRICK_COMBO, 9000);
        m_game->Play(0.1f);
        EXPECT_EQ(GetSpokenKey(), remark);
    }
}

TEST_F(Speech, AFallIsRemarkedInTheVoiceOfThePlayerWhoFellAndAComputerSkatersNotAtAll) {
    Start("/HD2HD_PICKUPS");
    // As the state of a body posts it: the state is the device, and the skater is named.
    const auto fall = [&](uint32_t skater) {
        Talkies().StopAll();
        m_game->Play(7);  // longer than a voice's rest between remarks
        PostSkaterEvent(*m_game, skater, CLASS_SKATER, SKATER_EVENT_FALL_DOWN);
        m_game->Play(0.1f);
        const DialogLine* line = Talkies().GetSpokenLine(kVoiceSkater);
        return line ? line : Talkies().GetSpokenLine(kVoiceCommentator);
    };
    // A fall need not bring a remark every time, so one silent fall would prove little.
    for (int tries = 0; tries < 5; ++tries) {
        EXPECT_EQ(fall(m_game->GetIdentity()), nullptr) << "a computer skater's fall";
    }
    const CPlayerSkater& second = App().Get<CPlayerSkater>(1);
    // Starts as the commentator so that the loop goes on through silent falls and his remarks
    // alike. If the player's own voice is not heard within 40 falls, the check below fails.
    int32_t speaker = kCommentator;
    for (int tries = 0; tries < 40 && speaker == kCommentator; ++tries) {
        const DialogLine* line = fall(second.GetIdentity());
        if (line) speaker = line->speaker;
    }
    EXPECT_EQ(speaker, GetSpeaker(second.GetCharacter())) << "the second player's own voice";
    EXPECT_NE(speaker, GetSpeaker(App().Get<CPlayerSkater>(0).GetCharacter()));
}

TEST_F(Speech, ACharacterMovesItsMouthUntilItIsAnswered) {
    Start();
    ASSERT_TRUE(m_game->TalkTo("npc_PLY_R_1"));
    m_game->Play(0.1f);
    // Fetched while the talk is on and kept, so that the last check does not depend on anyone
    // still being engaged after the answer.
    const auto mouth = QueryPtr<CNPC>(GetEngagedNPC())->GetTalkieHead()->FindExpression("talkie");
    EXPECT_TRUE(Talkies().IsFirstVoicePlaying());
    EXPECT_TRUE(mouth->IsRunning());

    m_game->Tap({test::kFlipKey});
    EXPECT_FALSE(Talkies().IsFirstVoicePlaying());
    EXPECT_FALSE(mouth->IsRunning());
}

}  // namespace
}  // namespace zb_skateboarding
