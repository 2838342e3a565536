/*
 * Plays a small generated film through the resource manager and checks its picture, sound, timing
 * and refusals. The Movie fixture writes the film and registers its handler, Open loads it as a
 * stream, and Draw or PlayOut then render it. Time comes from a manual clock, but a film takes
 * note of it when rendered, so the tests advance the clock first, render next and ask for the
 * state last. The final test puts a sample and a song through the same kinds of damage as the
 * film.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "engine/audio/bink_handler.h"
#include "engine/audio/ivideo_element.h"
#include "engine/core/io/stream_manager.h"
#include "engine/render/core/core.h"
#include "engine/render/core/icamera.h"
#include "engine/render/texture/texture.h"
#include "engine/resource/resource_manager.h"
#include "platform/kit/raster.h"
#include "tests/support/engine/render_fixture.h"
#include "tests/support/engine/sound_bench.h"
#include "tests/support/platform/manual_clock.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/audio/encoding.h"
#include "tools/datagen/formats/pack_writer.h"

namespace ormo {
namespace {

using test::IsColor;

// Allowed difference for each colour channel after encoding and decoding. Pixels that the film
// leaves alone are compared without it.
constexpr int kTolerance = 10;

/// 160 x 120, ten frames in a second. Its top left quarter is red; the rest is green, and from half-way blue.
datagen::Bytes MakeMovie() {
    datagen::MovieRecipe recipe{.seconds = 1, .backdrop{160, 120}, .framesPerSecond = 10};
    recipe.sound = Tone(datagen::Wave::kSine, 440, 1).Gain(0.5f);
    // The change at 0.45 s falls between the frames at 0.4 and 0.5 s, so rounding of the frame
    // times can't move it: frames 0 to 4 are green, 5 to 9 blue.
    recipe.paint = [](datagen::CCanvas& frame, float seconds) {
        frame.Fill(datagen::Rgb(seconds < 0.45f ? 0x00FF00 : 0x0000FF)).Rect({0, 0}, {80, 60}, datagen::Rgb(0xFF0000));
    };
    return EncodeMovie(recipe);
}

class Movie : public test::CRenderTest {
protected:
    // Runs after the members below are built, so the clock, the bench and the resource manager are
    // ready. The handler must be registered before the first Open.
    Movie() {
        EXPECT_TRUE(m_resources->RegisterHandler(GetSystemPtr<CBinkHandler>()));
        test::WriteFile("film.da2", MakeMovie());
    }

    // Null if the stream is refused or is no video element; the tests of bad files rely on this.
    OrmoPtr<IVideoElement> Open(std::string_view name = "film.da2") {
        return QueryPtr<IVideoElement>(m_resources->LoadStream(name));
    }

    test::CPicture Draw(IVideoElement& movie) {
        const auto camera = GetSystemPtr<CCore>()->CreateCamera();
        camera->SetRenderTarget(m_target);
        // Everything is cleared so that pixels outside the film keep one background colour, which
        // the first test counts against.
        EXPECT_TRUE(camera->BeginRender(kClearAll));
        movie.Render(camera);
        EXPECT_TRUE(camera->EndRender());
        return Capture();
    }

    /// The milliseconds until it ends, up to five seconds.
    int PlayOut(IVideoElement& movie) {
        int played = 0;
        // Rendering without a camera is enough to move the film on. The result is a multiple of
        // 70, so a film of 500 ms gives 560, and the limit of 5000 is first passed at 5040.
        for (movie.Run(); movie.IsPlaying() && played < 5000; played += 70) {
            m_clock.Advance(70);
            movie.Render(nullptr);
        }
        return played;
    }

    // Declared first, so it is destroyed after the bench and the resource manager.
    test::CManualClock m_clock;
    test::CSoundBench m_bench;
    OrmoPtr<CResourceManager> m_resources = GetSystemPtr<CResourceManager>();
};

TEST_F(Movie, PlaysCentredWithSoundAtItsOwnRateAndEnds) {
    const auto movie = Open();
    ASSERT_TRUE(movie);
    EXPECT_FALSE(m_resources->IsCached("film.da2"));
    EXPECT_FLOAT_EQ(movie->GetDuration(), 1);
    EXPECT_EQ(m_bench.Listen().left, 0);
    movie->Run();
    EXPECT_NEAR(m_bench.Listen().left, 0.5f, 0.02f);

    // At 490 ms frame 4 is still due, which is green. The 20 ms after the pause lead to 510 ms and
    // the first blue frame, provided that the 3000 ms of the pause don't count.
    m_clock.Advance(490);
    const test::CPicture early = Draw(*movie);
    EXPECT_THAT(early.At(80, 60), IsColor(255, 0, 0, kTolerance));
    // Bottom right pixel of the film: centred, its 160 x 120 pixels start at (80, 60) and end at
    // (239, 179).
    EXPECT_THAT(early.At(239, 179), IsColor(0, 255, 0, kTolerance));
    EXPECT_EQ(early.Count(testing::Not(IsColor(early.At(0, 0).r, early.At(0, 0).g, early.At(0, 0).b))), 160 * 120);

    movie->SetPaused(true);
    m_clock.Advance(3000);
    EXPECT_EQ(m_bench.Listen().left, 0);
    movie->SetPaused(false);
    m_clock.Advance(20);
    EXPECT_THAT(Draw(*movie).At(239, 179), IsColor(0, 0, 255, kTolerance));
    EXPECT_TRUE(movie->IsPlaying());

    // 1010 ms of playing time, just past the end. The film notices it in the Draw that follows.
    m_clock.Advance(500);
    Draw(*movie);
    EXPECT_FALSE(movie->IsPlaying());
    EXPECT_EQ(m_bench.Listen().left, 0);
}

TEST_F(Movie, LoopsSeeksAndChangesItsRate) {
    const auto movie = Open();
    movie->SetLoopCount(2);
    // Two passes last 2000 ms; the range of 2000 to 2140 leaves room for the steps of 70.
    EXPECT_NEAR(PlayOut(*movie), 2070, 70);
    movie->SetTime(0.6f);
    movie->Advance(0.2f);
    EXPECT_FLOAT_EQ(movie->GetTime(), 0.8f);
    EXPECT_NEAR(PlayOut(*movie), 335, 35);
    movie->SetRate(20);
    // Ten frames at 20 a second last 500 ms, so this is a single pass: the loop count of 2 set
    // above isn't played again.
    EXPECT_NEAR(PlayOut(*movie), 535, 35);
    movie->SetLoopCount(kLoopForever);
    EXPECT_GE(PlayOut(*movie), 5000);
}

TEST_F(Movie, AnswersItsRateInWholeFramesButTimesByTheExactOne) {
    // The film's ten frames, at twelve and a half a second: the video header's scale becomes 2 and its rate 25.
    std::string film = test::ReadFile("film.da2");
    // The stream header in an AVI file starts with this type code. Its scale lies 20 bytes on and
    // its rate follows, both as four bytes with the lowest first, so one replacement of 8 bytes
    // covers the two and shifts nothing.
    const size_t header = film.find("vids");
    ASSERT_NE(header, film.npos);
    constexpr size_t kScaleOffset = 20;
    film.replace(header + kScaleOffset, 8, std::string("\x02\0\0\0\x19\0\0\0", 8));
    test::WriteFile("fractional.da2", film);

    const auto movie = Open("fractional.da2");
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->GetRate(), 12);
    // Ten frames at 12.5 a second last 0.8 s. The rounded rate of 12 would give 0.833 and fail.
    EXPECT_NEAR(movie->GetDuration(), 0.8f, 0.001f);
    movie->SetTime(0.4f);
    EXPECT_NEAR(movie->GetTime(), 0.4f, 0.001f);
}

TEST_F(Movie, ATargetTooSmallInOneDirectionGetsTheTopLeftPart) {
    for (const uint32_t format : {kit::kRaster8888, kit::kRaster565}) {
        // Narrower than the film's 160 but taller than its 120: columns from 100 on are cut off,
        // and rows from 120 on stay black.
        const auto raster = kit::CRaster::Create({.width = 100, .height = 200, .format = format});
        const auto movie = Open();
        movie->SetTargetRaster(CTexture::FromRaster("target", raster));
        movie->Run();
        movie->Render(nullptr);
        const test::CPicture picture(*raster);
        EXPECT_THAT(picture.At(0, 0), IsColor(255, 0, 0, kTolerance));
        EXPECT_THAT(picture.At(99, 119), IsColor(0, 255, 0, kTolerance));
        EXPECT_THAT(picture.At(99, 120), IsColor(0, 0, 0));
    }
}

TEST_F(Movie, OpensOnlyMoviesOnTheDisk) {
    datagen::CPackWriter pack;
    pack.Add("packed.da2", MakeMovie());
    test::WriteFile("data.met", pack.Build());
    // Must succeed, or "packed.da2" would be refused merely for being missing.
    ASSERT_TRUE(GetSystemPtr<CStreamManager>()->MountPackFile("data.met"));
    test::WriteFile("picture.da2", datagen::CCanvas(16, 16).ToPng());
    for (const char* name : {"packed.da2", "picture.da2", "missing.da2", "file:film.da2"})
        EXPECT_FALSE(Open(name)) << name;
}

TEST_F(Movie, ADamagedFileIsRefusedOrEnds) {
    const std::string whole = test::ReadFile("film.da2");
    // Steps of one byte up to position 40, then longer ones, such as 11 at position 400: the
    // headers at the front get the closest look without a run for each byte of the film.
    for (size_t position = 0; position < whole.size(); position += 1 + position / 40) {
        for (const std::string& bytes : {whole.substr(0, position), std::string(whole).replace(position, 1, "\xFF")}) {
            test::WriteFile("bad.da2", bytes);
            const auto movie = Open("bad.da2");
            if (!movie) continue;
            movie->Run();
            // Long past the film's one second, so a damaged length or rate must not keep it
            // playing either.
            m_clock.Advance(20'000);
            movie->Render(nullptr);
            EXPECT_FALSE(movie->IsPlaying()) << position;
        }
    }
}

/// A sound, a song and a movie, each damaged as a player's copy of the game may be.
using DamagedFiles = Movie;

TEST_F(DamagedFiles, AreNamedOnceEachWithTheirDamageAndACutOnePlaysWhatItHas) {
    test::WriteTone("tone.wav", 1);
    test::WriteTone("song.mp3", 1);
    const struct {
        const char* whole;
        const char* extension;
        bool isStream;
    } kKinds[] = {{"tone.wav", ".wav", false}, {"song.mp3", ".mp3", true}, {"film.da2", ".da2", true}};
    const struct {
        const char* what;
        const char* told;
        std::function<void(const std::string& name, const std::string& whole)> damage;
    } kDamages[] = {
        {"folder", "is a folder, not a file; it is left out",
         [](const std::string& name, const std::string&) { std::filesystem::create_directory(name); }},
        {"empty", "is empty; it is left out",
         [](const std::string& name, const std::string&) { test::WriteFile(name, ""); }},
        {"cut", "is cut short; it plays as far as it goes",
         [](const std::string& name, const std::string& whole) {
             test::WriteFile(name, whole.substr(0, whole.size() / 2));
         }},
    };
    std::string expected;
    // Starts before the first load, as the whole output is compared at the end: a missing,
    // repeated or additional message fails the test.
    testing::internal::CaptureStderr();
    for (const auto& [whole, extension, isStream] : kKinds) {
        for (const auto& [what, told, damage] : kDamages) {
            const std::string name = std::string("damaged_") + what + extension;
            SCOPED_TRACE(name);
            damage(name, test::ReadFile(whole));
            // Loads each file twice, while its message is expected once.
            for (int time = 0; time < 2; ++time) {
                const auto element =
                    QueryPtr<ISceneElement>(isStream ? m_resources->LoadStream(name) : m_resources->Load(name));
                EXPECT_EQ(element != nullptr, std::string_view(what) == "cut");
                if (!element) continue;
                // A sample is decoded for its first play.
                element->Run();
                // The film's tone has half the strength of the other two, so the limit is low
                // enough for all three.
                EXPECT_GT(m_bench.Listen(0.1f).left, 0.1f) << "what it holds plays";
                element->Stop();
            }
            expected += "The file \"" + name + "\" " + told + ".\n";
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
}

}  // namespace
}  // namespace ormo
