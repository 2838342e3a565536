/*
 * Plays generated tones and the game's own files through the sound and music managers and measures
 * what comes out. The fixture registers both managers with a bare application, writes tones whose
 * pitch identifies them, and listens on a sound bench, so that a test can tell from level and
 * hertz which file is playing. Time passes for the sounds as the bench listens, while the music
 * moves to its next track only in Update. The contract test at the end does without the fixture,
 * because the fixture initialises the managers.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/audio/isound.h"
#include "engine/components/audio/isfx_component.h"
#include "engine/core/object/iresource.h"
#include "engine/core/system/random.h"
#include "engine/core/system/system.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/base/options/sound_options.h"
#include "tests/support/engine/sound_bench.h"
#include "tests/support/game/bare_app.h"
#include "tests/support/platform/broken_contract.h"
#include "tests/support/platform/sandbox.h"

namespace zb_skateboarding {
namespace {

using test::WriteTone;

class GameAudio : public testing::Test {
protected:
    // The members exist before this body runs, so the managers are registered with the application
    // first and initialised after that.
    GameAudio() {
        App().GetManagers().sound = m_sounds;
        App().GetManagers().music = m_music;
        EXPECT_TRUE(m_sounds->Init() && m_music->Init());
    }

    void LoadSounds(const std::string& elements) {
        // Names in the elements are looked up below this base path and the assets folder: 'pop' is
        // the file that the tests write as "assets/fx/pop.wav".
        test::WriteFile("sounds.xml", "<sounds><basepath value='fx/'/>" + elements + "</sounds>");
        EXPECT_TRUE(m_sounds->LoadSounds("sounds.xml"));
    }

    /// Tracks are told apart by their hundreds of hertz.
    void AddTrack(int hundreds, TrackList list = kTrackListNormal, std::string_view lock = {}) {
        // Track 3 is a tone of 300 Hz that lasts 0.3 s in "assets/3.mp3", and it is added to the
        // list by the bare name "3".
        WriteTone("assets/" + std::to_string(hundreds) + ".mp3", 0.3f, 100.0f * hundreds);
        m_music->AddTrack("name", "title", std::to_string(hundreds), list, lock);
    }

    std::vector<int> HearTracks(int count) {
        std::vector<int> heard;
        m_music->PlayNextTrack();
        while (std::ssize(heard) < count) {
            // Rounding to whole hundreds turns the measured pitch back into the track's number:
            // 297 Hz is 2.97 and counts as track 3.
            heard.push_back(static_cast<int>(std::lround(m_bench.Listen().hertz / 100)));
            // The result is dropped: this only lets the short track play on, so that the update
            // after it finds it over and starts the next.
            m_bench.Listen();
            m_music->Update(0.4f);
        }
        return heard;
    }

    // The order counts: the application is made first and destroyed last, so it is there for as
    // long as the bench and the managers are.
    test::CBareApp m_app;
    test::CSoundBench m_bench;
    OrmoPtr<CSoundManager> m_sounds = CreateObject<CSoundManager>();
    OrmoPtr<CMusicManager> m_music = CreateObject<CMusicManager>();
};

TEST_F(GameAudio, ARollingLoopFollowsTheSurfaceAndIsNeverDoubled) {
    WriteTone("assets/fx/roll_cement.wav", 1, 300);
    WriteTone("assets/fx/roll_wood.wav", 1, 600);
    // The event lists only the cement file, yet the wood one joins it as the slot for its surface.
    // Brick has a surface but no file, and the third material's type is no known surface, so both
    // fall back on the listed file and its 300 Hz.
    LoadSounds(
        "<event name='ROLL' sound='roll_cement' looping='true'/><material name='deck' soundType='WOOD'/>"
        "<material name='road' soundType='BRICK'/><material name='odd' soundType='RAMPCOARSEWOOD'/>");
    EXPECT_EQ(m_sounds->GetMaterialSurface("odd"), kNoSurface);
    const auto roll = m_sounds->FindSoundData("ROLL");
    EXPECT_EQ(roll->GetSfx().GetSlotCount(), 2u) << "a slot for each file, the listed one not twice";

    for (const auto& [material, hertz] : {std::pair{"deck", 600}, {"road", 300}, {"odd", 300}, {"deck", 600}}) {
        for (int frame = 0; frame < 8; ++frame) {
            m_sounds->PlaySurfaceSound(roll, m_sounds->GetMaterialSurface(material));
            const test::Heard heard = m_bench.Listen(0.1f);
            EXPECT_NEAR(heard.hertz, hertz, 11) << material;
            // One tone is heard at 0.5, so a second copy started by the next call would show as a
            // different level.
            EXPECT_NEAR(heard.left, 0.5f, 0.02f) << material;
        }
    }
    // The last material was played for eight listens of 0.1 s. A restart at each call would leave
    // the time at 0.1 s, and a loop of 1 s that went on from its first turn would stand at 0.6 s.
    EXPECT_NEAR(roll->GetSfx().FindSlot("wood")->GetSound()->GetTime(), 0.8f, 0.01f) << "it was not restarted";
    m_sounds->StopAllSounds();
    EXPECT_EQ(m_bench.Listen().left, 0);
}

TEST_F(GameAudio, NamedSoundsRestartAndObeyTheSwitch) {
    WriteTone("assets/fx/pop.wav", 0.3f);
    // A menu sound may list several files, of which the missing ones are passed over. If none is
    // there, or an event names 'none', playing it does nothing.
    LoadSounds(
        "<event name='OLLIE' sound='pop' looping='false'/><event name='BAIL' sound='none'/>"
        "<menu name='MENU_CLICK1' sound='missing.wav,pop.wav'/><menu name='MENU_BACK1' sound='missing.wav'/>");
    m_sounds->PlayMenuSound("MENU_BACK1");
    m_sounds->PlaySound("BAIL");
    for (int time = 0; time < 2; ++time) {
        m_sounds->PlaySound("OLLIE");
        EXPECT_NEAR(m_bench.Listen().left, 0.5f, 0.02f);
    }
    // Lets the last event sound run on, so that what is heard next comes from the menu sound.
    m_bench.Listen();
    m_sounds->PlayMenuSound("MENU_CLICK1");
    EXPECT_GT(m_bench.Listen(0.4f).left, 0.4f);

    // The 0.4 s just heard outlast the 0.3 s tone, so the silence below is owed to the switch and
    // not to a sound that happened to be over.
    App().GetSwitches().sound = false;
    m_sounds->PlaySound("OLLIE");
    m_sounds->PlayMenuSound("MENU_CLICK1");
    EXPECT_EQ(m_bench.Listen().left, 0);
}

TEST_F(GameAudio, AMissingOrDamagedGameSoundIsFatalAndNamesTheFileAndItsFault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fresh process that runs this test again starts in the folder where the tests were started, and must not
    // write there.
    std::filesystem::current_path(std::getenv("HOME"));
    // A file that isn't there is reported under the name in the list, without an ending; the
    // damaged files below are reported with theirs.
    EXPECT_EXIT(LoadSounds("<event name='A' sound='lost' looping='false'/>"), testing::ExitedWithCode(1),
                "error: the sound \"A\" names the file \"assets/fx/lost\", which isn't there\\.");
    const std::pair<const char*, std::function<void(const std::string&)>> kDamages[] = {
        {"is empty", [](const std::string& file) { test::WriteFile(file, ""); }},
        {"is a folder, not a file", [](const std::string& file) { std::filesystem::create_directories(file); }},
    };
    // A listed file, and one that joins it for another surface.
    WriteTone("assets/fx/roll_cement.wav", 0.3f);
    // For the second element the listed cement file is whole and only roll_wood is damaged, which
    // shows that a file found for a surface is checked as strictly as a listed one.
    const std::pair<const char*, const char*> kFiles[] = {
        {"<event name='A' sound='bail' looping='false'/>", "bail"},
        {"<event name='ROLL' sound='roll_cement' looping='true'/>", "roll_wood"},
    };
    for (const auto& [fault, damage] : kDamages) {
        for (const auto& [element, stem] : kFiles) {
            SCOPED_TRACE(std::string(stem) + " " + fault);
            const std::string file = "assets/fx/" + std::string(stem) + ".wav";
            std::filesystem::remove_all(file);
            damage(file);
            EXPECT_EXIT(LoadSounds(element), testing::ExitedWithCode(1),
                        "Unable to load sound slot '[^']*' resource '[^']*'! '" + file + "' " + fault + "\\.");
            // Takes the damaged file or folder away, so that it can't set off the error of the
            // next case.
            std::filesystem::remove_all(file);
        }
    }
}

TEST_F(GameAudio, LevelsLeaveNoSoundsPilingUp) {
    WriteTone("assets/fx/pop.wav", 0.3f);
    const std::string elements = "<event name='OLLIE' sound='pop' looping='false'/>";
    LoadSounds(elements);
    // Only weak pointers are kept here, so the sounds live just as long as the manager or the
    // sound system holds on to them.
    const OrmoWeakPtr<CSoundData> named = m_sounds->FindSoundData("OLLIE");
    const OrmoWeakPtr<CSoundData> ambient = m_sounds->LoadSoundFile("fx/pop", true);
    m_sounds->SetAmbientSound(ambient.Lock());
    SoundOptions().SetVolume(kAmbient, 2);
    m_sounds->StartAmbientSound();
    // The volume of 2 gives 0.2, two fifths of the 0.5 at which the other tests hear a tone.
    EXPECT_NEAR(m_bench.Listen(1).left, 0.2f, 0.02f);
    SoundOptions().SetVolume(kAmbient, 5);

    m_sounds->ReleaseLevelSounds();
    EXPECT_TRUE(ambient.IsExpired());
    // Loading the same list again is what a next level does. After the second release the sound
    // from the first load must be gone, not kept beside the new one.
    LoadSounds(elements);
    m_sounds->ReleaseLevelSounds();
    EXPECT_TRUE(named.IsExpired());
}

TEST_F(GameAudio, MusicMovesOnWithoutRepeatsAndLockedTracksWait) {
    for (const int track : {3, 4, 5}) AddTrack(track);
    AddTrack(6, kTrackListNormal, "song");
    const std::vector<int> heard = HearTracks(20);
    // No two neighbours may be equal. The set below then shows two things at once: each open track
    // was played, and the locked track 6 was not.
    EXPECT_EQ(std::adjacent_find(heard.begin(), heard.end()), heard.end());
    EXPECT_EQ(std::set(heard.begin(), heard.end()), (std::set{3, 4, 5}));
    m_music->UnlockTrack("song");
    EXPECT_THAT(HearTracks(12), testing::Contains(6));
}

TEST_F(GameAudio, TheShuffleRepeatsFromTheSeedAndLeavesTheGamesNumbersAlone) {
    IRandom& gameRandom = *GetSystemPtr<CSystem>()->GetRandom();
    std::vector<std::vector<int>> orders;
    for (int run = 0; run < 2; ++run) {
        gameRandom.SetSeed(1234);
        // The fixture's pointer and the application's are replaced together, since AddTrack and
        // HearTracks work on the former. Both runs thus begin with a new manager and the same
        // seed.
        m_music = App().GetManagers().music = CreateObject<CMusicManager>();
        ASSERT_TRUE(m_music->Init());
        for (const int track : {3, 4, 5, 6, 7}) AddTrack(track);
        orders.push_back(HearTracks(12));
        // The state still equals the seed after twelve tracks, so the shuffle takes its start from
        // the game's generator without advancing it.
        EXPECT_EQ(gameRandom.GetState(), 1234u) << "the music drew from the game's generator";
    }
    EXPECT_EQ(orders[0], orders[1]);
}

TEST_F(GameAudio, ALoneTrackRepeatsAndTheChallengeListMayBeLonger) {
    AddTrack(3);
    EXPECT_THAT(HearTracks(3), testing::Each(3));
    // The challenge list holds three tracks against one in the normal list, so a position or count
    // carried over from the shorter list would leave some of them unheard.
    for (const int track : {7, 8, 9}) AddTrack(track, kTrackListChallenge);
    m_music->SetTrackList(kTrackListChallenge);
    const std::vector<int> heard = HearTracks(9);
    EXPECT_EQ(std::set(heard.begin(), heard.end()), (std::set{7, 8, 9}));
}

TEST_F(GameAudio, AFileRepeatsAndAPauseIsNotItsEnd) {
    // Gives the music a track to move on to: if the file's end or the pause were taken for the end
    // of a track, 300 Hz would follow instead of 900.
    AddTrack(3);
    WriteTone("theme.mp3", 0.3f, 900);
    m_music->PlayFile("theme.mp3");
    // A second is longer than the 0.3 s file, so it has come to its end and begun again before the
    // pause.
    m_bench.Listen(1);
    m_music->SetPaused(true);
    m_music->Update(1);
    EXPECT_EQ(m_bench.Listen().left, 0);
    m_music->SetPaused(false);
    m_music->Update(1);
    EXPECT_NEAR(m_bench.Listen().hertz, 900, 20);
}

TEST_F(GameAudio, TheGamesOwnSoundsAndTracksAllPlay) {
    test::LinkAssets();
    EXPECT_TRUE(m_sounds->LoadSounds("assets/menu_sounds.xml"));
    EXPECT_TRUE(m_sounds->LoadSounds("assets/sounds.xml"));
    for (const SurfaceRecord& surface : kSurfaces) {
        for (const GameSound name : std::initializer_list<GameSound>{"ROLL", "GRIND", "OLLIE", "LAND"}) {
            EXPECT_TRUE(m_sounds->FindSoundData(name)->GetSfx().FindSlot(surface.name)) << name.Get() << surface.name;
        }
        // The surface's place in the table, found by subtracting pointers, is the number that the
        // manager must give for a material of the same name.
        EXPECT_EQ(m_sounds->GetMaterialSurface(surface.name), &surface - kSurfaces.data());
    }

    EXPECT_TRUE(m_music->LoadTracks("assets/variables.xml"));
    // The locked songs are opened first, as the count of six different tracks at the end includes
    // them.
    for (const char* song : {"song1", "song2"}) m_music->UnlockTrack(song);
    std::set<std::string> played;
    for (const TrackList list : {kTrackListNormal, kTrackListChallenge}) {
        m_music->SetTrackList(list);
        // Fifteen turns for each list give the shuffle room to reach every track; the set keeps
        // each name once, so repeats don't add to the count.
        for (int turn = 0; turn < 15; ++turn) {
            m_music->PlayNextTrack();
            ASSERT_TRUE(m_music->GetStream());
            EXPECT_NEAR(m_music->GetStream()->GetDuration(), 50, 10);
            played.emplace(QueryPtr<IResource>(m_music->GetStream())->GetName());
        }
    }
    EXPECT_EQ(played.size(), 6u);
}

TEST(GameAudioContracts, AManagerThatWasNotInitialisedIsCaught) {
    const test::CBareApp app;
    // These managers are made but never initialised, and each message must name the call that came
    // too early.
    const OrmoPtr<CMusicManager> music = CreateObject<CMusicManager>();
    const OrmoPtr<CSoundManager> sounds = CreateObject<CSoundManager>();
    const struct {
        std::function<void()> breach;
        const char* text;
    } kBreaches[] = {
        {[&] { music->Update(kFrameTimeStep); }, "call Init before Update"},
        {[&] { music->SetPaused(true); }, "call Init before SetPaused"},
        {[&] { sounds->PushSoundSystemState(1); }, "call Init before pushing"},
        {[&] { sounds->PopSoundSystemState(1); }, "call Init before popping"},
    };
    for (const auto& [breach, text] : kBreaches) EXPECT_BROKEN_CONTRACT(breach(), text);
}

}  // namespace
}  // namespace zb_skateboarding
