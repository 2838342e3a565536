// Movies: opened, decoded some frames in and drawn into a picture of their own size.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/movie/movie.h"
#include "platform/sound/mixer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

/// The mixer that every movie plays its sound into, made once.
std::shared_ptr<platform::CMixer> g_mixer;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Start();
    g_mixer = std::make_shared<platform::CMixer>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint32_t kFrames = 8;
    constexpr int kMaxSide = 1024;  // pixels; the target picture is no bigger, whatever the movie says
    // Kept from input to input, so that a large picture is not paged in afresh each time.
    static std::vector<uint8_t> pixels;
    const auto movie = platform::OpenMovie(fuzz::WriteFile("input.da2", fuzz::Bytes(data, size)), *g_mixer);
    if (!movie) return 0;
    const platform::MovieSummary& summary = movie->GetSummary();
    const int width = std::clamp(summary.width, 1, kMaxSide), height = std::clamp(summary.height, 1, kMaxSide);
    pixels.resize(std::max(pixels.size(), size_t(width) * height * 4));
    const platform::MovieTarget target{std::span(pixels).first(size_t(width) * height * 4), width, height, width * 4};
    movie->CopyPicture(target);
    movie->GoTo(std::min(summary.frameCount, kFrames));
    movie->CopyPicture(target);
    movie->SetPaused(false);
    movie->CatchUp();
    return 0;
}
