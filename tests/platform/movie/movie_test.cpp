#include "platform/movie/movie.h"

#include <gmock/gmock.h>

#include "platform/sound/mixer.h"
#include "tests/support/broken_contract.h"
#include "tests/support/sandbox.h"
#include "tools/datagen/audio/encoding.h"

namespace platform {
namespace {

TEST(Movie, AVolumeOutsideZeroToOneIsRefused) {
    test::WriteFile("film.avi", datagen::EncodeMovie({.seconds = 1, .backdrop{16, 16}, .framesPerSecond = 10}));
    const auto mixer = std::make_shared<CMixer>();
    const auto movie = OpenMovie("film.avi", *mixer);
    ASSERT_TRUE(movie);
    movie->SetVolume(1);
    for (const auto& [volume, text] : {std::pair{1.5f, "volume 1.5"}, std::pair{-0.25f, "volume -0.25"}}) {
        SCOPED_TRACE(text);
        EXPECT_BROKEN_CONTRACT(movie->SetVolume(volume), text);
    }
}

}  // namespace
}  // namespace platform
