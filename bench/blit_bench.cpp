// The blitter against SDL's own and against memcpy, on 512 x 512 images. Each case reports `ratio`: our time over the
// yardstick's, the two taking turns on the same buffers.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/blit/blit.h"

namespace ormo {
namespace {

constexpr int kSize = 512;

/// Random pixels, seen both as one of our buffers and as an SDL surface.
struct Picture {
    Picture(PixelFormat format, uint32_t sdlFormat)
        : words(kSize * kSize),
          desc(format, words.data(), kSize, kSize, kSize * static_cast<int>(BytesPerPixel(format))),
          surface(SDL_CreateRGBSurfaceWithFormatFrom(words.data(), kSize, kSize, 0, desc.stride, sdlFormat),
                  SDL_FreeSurface) {
        std::ranges::generate(words, std::mt19937(format));
    }

    std::vector<uint32_t> words;
    BufferDesc desc;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface;
};

double Seconds(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Compare(benchmark::State& state, const auto& ours, const auto& yardstick) {
    double ourBest = 1.0;
    double yardstickBest = 1.0;
    for (auto _ : state) {
        const double seconds = Seconds(ours);
        state.SetIterationTime(seconds);
        ourBest = std::min(ourBest, seconds);
        yardstickBest = std::min(yardstickBest, Seconds(yardstick));
    }
    state.counters["ratio"] = ourBest / yardstickBest;
}

void CompareWithSdl(benchmark::State& state, Picture dst, Picture src, BlitMode mode, SDL_BlendMode sdlMode) {
    SDL_SetSurfaceBlendMode(src.surface.get(), sdlMode);
    Compare(
        state, [&] { Blit(dst.desc, src.desc, mode); },
        [&] { SDL_BlitSurface(src.surface.get(), nullptr, dst.surface.get(), nullptr); });
}

void BlitTo16Bits(benchmark::State& state) {
    CompareWithSdl(state, {kFormatR5G6B5, SDL_PIXELFORMAT_RGB565}, {kFormatX8R8G8B8, SDL_PIXELFORMAT_XRGB8888},
                   kBlitModeCopy, SDL_BLENDMODE_NONE);
}

void BlitSourceAlpha(benchmark::State& state) {
    CompareWithSdl(state, {kFormatA8R8G8B8, SDL_PIXELFORMAT_ARGB8888}, {kFormatA8R8G8B8, SDL_PIXELFORMAT_ARGB8888},
                   kBlitModeAlpha, SDL_BLENDMODE_BLEND);
}

void BlitSameFormat(benchmark::State& state) {
    Picture dst(kFormatA8R8G8B8, SDL_PIXELFORMAT_ARGB8888);
    const Picture src(kFormatA8R8G8B8, SDL_PIXELFORMAT_ARGB8888);
    Compare(
        state, [&] { Blit(dst.desc, src.desc, kBlitModeCopy); },
        [&] { std::memcpy(dst.words.data(), src.words.data(), src.words.size() * sizeof(uint32_t)); });
}

BENCHMARK(BlitTo16Bits)->UseManualTime();
BENCHMARK(BlitSourceAlpha)->UseManualTime();
BENCHMARK(BlitSameFormat)->UseManualTime();

}  // namespace
}  // namespace ormo
