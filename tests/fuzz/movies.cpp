// Movies: opened, decoded some frames in and drawn into a picture of their own size.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/movie/movie.h"
#include "platform/sound/mixer.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint32_t kFrames = 8;
    constexpr int kMaxSide = 1024;  // pixels; the target picture is no bigger, whatever the movie says
    fuzz::Start();
    const auto mixer = std::make_shared<platform::CMixer>();
    const auto movie = platform::OpenMovie(fuzz::WriteFile("input.da2", fuzz::Bytes(data, size)), *mixer);
    if (!movie) return 0;
    const platform::MovieSummary& summary = movie->GetSummary();
    const int width = std::clamp(summary.width, 1, kMaxSide), height = std::clamp(summary.height, 1, kMaxSide);
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    const platform::MovieTarget target{pixels, width, height, width * 4};
    movie->CopyPicture(target);
    movie->GoTo(std::min(summary.frameCount, kFrames));
    movie->CopyPicture(target);
    movie->SetPaused(false);
    movie->CatchUp();
    return 0;
}
