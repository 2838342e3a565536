// The blitter against SDL's and pixman's, and against memcpy, on 512 x 512 images, all taking turns on the same
// buffers (see yardstick.h).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/yardstick.h"
#include "engine/blit/blit.h"

namespace ormo {
namespace {

constexpr int kSize = 512;

/// Random pixels, seen as one of our buffers, as an SDL surface and as a pixman image.
struct Picture {
    // All three views share the one block in `words`, so whatever one library draws the others
    // see. The block has four bytes for each pixel whatever the format: at 16 bits the stride is
    // 512 * 2 = 1024 bytes and the picture fills just the first half.
    Picture(PixelFormat format, uint32_t sdlFormat, pixman_format_code_t pixmanFormat)
        : words(kSize * kSize),
          desc(format, words.data(), kSize, kSize, kSize * static_cast<int>(BytesPerPixel(format))),
          surface(SDL_CreateRGBSurfaceWithFormatFrom(words.data(), kSize, kSize, 0, desc.stride, sdlFormat),
                  SDL_FreeSurface),
          image(pixman_image_create_bits(pixmanFormat, kSize, kSize, words.data(), desc.stride), pixman_image_unref) {
        // Fills in place, since the views already hold the block's address. The format is the
        // seed, so each run gets the same pixels, and two pictures of one format start out equal.
        std::ranges::generate(words, std::mt19937(format));
    }

    // Has to stay the first member: the others are built from its address, and are destroyed
    // before it.
    std::vector<uint32_t> words;
    BufferDesc desc;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface;
    std::unique_ptr<pixman_image_t, pixman_bool_t (*)(pixman_image_t*)> image;
};

const Picture& Opaque() {
    static const Picture picture(kFormatX8R8G8B8, SDL_PIXELFORMAT_XRGB8888, PIXMAN_x8r8g8b8);
    return picture;
}

const Picture& Translucent() {
    static const Picture picture(kFormatA8R8G8B8, SDL_PIXELFORMAT_ARGB8888, PIXMAN_a8r8g8b8);
    return picture;
}

// `dst` is built afresh for each call, while `src` is shared between calls. SDL keeps the blend
// mode on the source surface, so it is set here before any blit is timed.
void CompareWithLibraries(benchmark::State& state, Picture dst, const Picture& src, BlitMode mode,
                          SDL_BlendMode sdlMode, pixman_op_t pixmanOp) {
    SDL_SetSurfaceBlendMode(src.surface.get(), sdlMode);
    bench::Compare(state, [&] { Blit(dst.desc, src.desc, mode); },
                   {{"sdl", [&] { SDL_BlitSurface(src.surface.get(), nullptr, dst.surface.get(), nullptr); }},
                    {"pixman", [&] {
                         // No mask, and the zeros are the source, mask and destination corners, so
                         // the whole image is drawn.
                         pixman_image_composite32(pixmanOp, src.image.get(), nullptr, dst.image.get(), 0, 0, 0, 0, 0, 0,
                                                  kSize, kSize);
                     }}});
}

void BlitTo16Bits(benchmark::State& state) {
    CompareWithLibraries(state, {kFormatR5G6B5, SDL_PIXELFORMAT_RGB565, PIXMAN_r5g6b5}, Opaque(), kBlitModeCopy,
                         SDL_BLENDMODE_NONE, PIXMAN_OP_SRC);
}

void BlitSourceAlpha(benchmark::State& state) {
    CompareWithLibraries(state, {kFormatA8R8G8B8, SDL_PIXELFORMAT_ARGB8888, PIXMAN_a8r8g8b8}, Translucent(),
                         kBlitModeAlpha, SDL_BLENDMODE_BLEND, PIXMAN_OP_OVER);
}

void BlitSameFormat(benchmark::State& state) {
    const Picture& src = Translucent();
    Picture dst(kFormatA8R8G8B8, SDL_PIXELFORMAT_ARGB8888, PIXMAN_a8r8g8b8);
    // One `memcpy` can stand for the blit because the rows have no gaps: the stride is 512 * 4 =
    // 2048 bytes, and the block 1,048,576.
    bench::Compare(
        state, [&] { Blit(dst.desc, src.desc, kBlitModeCopy); },
        {{"memcpy", [&] { std::memcpy(dst.words.data(), src.words.data(), src.words.size() * sizeof(uint32_t)); }},
         {"pixman", [&] {
              pixman_image_composite32(PIXMAN_OP_SRC, src.image.get(), nullptr, dst.image.get(), 0, 0, 0, 0, 0, 0,
                                       kSize, kSize);
          }}});
}

BENCHMARK(BlitTo16Bits)->UseManualTime();
BENCHMARK(BlitSourceAlpha)->UseManualTime();
BENCHMARK(BlitSameFormat)->UseManualTime();

}  // namespace
}  // namespace ormo
