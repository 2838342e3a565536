/*
 * Plays small generated films from the test's folder to check two things: that a volume outside 0
 * to 1 breaks a contract, and that a file cut short still opens, plays what it has and is reported
 * once.
 */
#include "platform/movie/movie.h"

#include <gmock/gmock.h>

#include "platform/sound/mixer.h"
#include "tests/support/platform/broken_contract.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/audio/encoding.h"

namespace platform {
namespace {

TEST(Movie, AVolumeOutsideZeroToOneIsRefused) {
    test::WriteFile("film.avi", datagen::EncodeMovie({.seconds = 1, .backdrop{16, 16}, .framesPerSecond = 10}));
    const auto mixer = std::make_shared<CMixer>();
    const auto movie = OpenMovie("film.avi", *mixer);
    ASSERT_TRUE(movie);
    // The upper bound itself is allowed.
    movie->SetVolume(1);
    for (const auto& [volume, text] : {std::pair{1.5f, "volume 1.5"}, std::pair{-0.25f, "volume -0.25"}}) {
        SCOPED_TRACE(text);
        EXPECT_BROKEN_CONTRACT(movie->SetVolume(volume), text);
    }
}

TEST(Movie, OneThatHoldsLessThanItsHeaderSaysIsNamedOnceAndPlaysAsFarAsItGoes) {
    const datagen::Bytes whole = datagen::EncodeMovie({.seconds = 1, .backdrop{16, 16}, .framesPerSecond = 10});
    test::WriteFile("whole.avi", whole);
    test::WriteFile("half.avi",
                    datagen::Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(whole.size() / 2)));
    // A single missing byte is enough to count as cut short.
    test::WriteFile("nearly.avi", datagen::Bytes(whole.begin(), whole.end() - 1));
    const auto mixer = std::make_shared<CMixer>();
    // The capture spans both passes, so the expected text also proves that the second opening of a
    // file adds no message and that the whole film gives none.
    testing::internal::CaptureStderr();
    for (int time = 0; time < 2; ++time) {
        for (const char* name : {"whole.avi", "half.avi", "nearly.avi"}) {
            SCOPED_TRACE(name);
            const auto movie = OpenMovie(name, *mixer);
            ASSERT_TRUE(movie);
            // This asks for the full count, which the cut films may not reach; they need only get
            // beyond frame 1.
            movie->GoTo(movie->GetSummary().frameCount);
            EXPECT_GT(movie->GetFrameNumber(), 1u);
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The file \"half.avi\" is cut short; it plays as far as it goes.\n"
              "The file \"nearly.avi\" is cut short; it plays as far as it goes.\n");
}

}  // namespace
}  // namespace platform
