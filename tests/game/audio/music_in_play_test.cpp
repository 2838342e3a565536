/*
 * Plays a track next to a spoken line and reads the stream's volume after each music update, which
 * pins how far and how fast the music gives way. The talkies manager knows whether somebody speaks
 * and the music manager reacts in its own Update, so speech is started or stopped before the music
 * is updated.
 */
#include <gtest/gtest.h>

#include "engine/audio/isound.h"
#include "game/audio/music_manager.h"
#include "game/base/data/characters.h"
#include "game/hud/talkies_manager.h"
#include "game/speech/dialog_script.h"
#include "tests/support/engine/sound_bench.h"
#include "tests/support/game/running_game.h"

namespace zb_skateboarding {
namespace {

TEST(MusicInPlay, DipsWhileSomebodySpeaksAndComesBack) {
    const auto game = CreateObject<test::CRunningGame>();
    const test::CSoundBench bench;  // No voice ends by itself now.
    CMusicManager& music = App().Get<CMusicManager>();
    CTalkiesManager& talkies = App().Get<CTalkiesManager>();
    talkies.StopAll();
    music.PlayNextTrack();
    ASSERT_TRUE(music.GetStream());
    EXPECT_FLOAT_EQ(music.GetStream()->GetVolume(), 0.5f);

    DialogLine* line = App().Get<CDialogScript>().PickLineOrStandIn(kDefaultSkater, "Greeting", "");
    ASSERT_TRUE(line);
    talkies.Say(kVoiceSkater, *line);
    talkies.Update(0);
    music.Update(0.1f);
    // The fall is 0.11 in 0.1 s and the later climb is the same 0.11 in 0.2 s, so the music gives
    // way twice as fast as it returns.
    EXPECT_NEAR(music.GetStream()->GetVolume(), 0.39f, 1e-4f);
    music.Update(1);
    EXPECT_NEAR(music.GetStream()->GetVolume(), 0.2f, 1e-4f);

    talkies.StopAll();
    music.Update(0.2f);
    EXPECT_NEAR(music.GetStream()->GetVolume(), 0.31f, 1e-4f);
    music.Update(1);
    EXPECT_FLOAT_EQ(music.GetStream()->GetVolume(), 0.5f);
}

}  // namespace
}  // namespace zb_skateboarding
