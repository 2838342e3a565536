/*
 * Runs Blit and FillRect on small images, compares whole buffers with what a slow reference
 * computes pixel by pixel, and pins single results with tables of fixed words. An Image owns the
 * bytes and the palette, and Desc() lends them to the blitter, so its writes show up in `bytes`.
 * Each Mode pairs the arguments for Blit with the reference rule that predicts the result, and
 * ExpectMatchesReference brings the two together for the four flip combinations. Further tests
 * cover clipping, overflow, refusals, shared pixels and fills.
 */
#include "engine/blit/blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "tests/engine/blit/reference_blit.h"
#include "tests/support/platform/broken_contract.h"

namespace ormo {
namespace {

using reference::Pair;

/// Random bytes, rich in the values where rules change, with an odd stride so that no row is aligned.
struct Image {
    // The same seed gives the same bytes, so a test can build an image anew to learn what it held
    // at the start. Four bytes per column are enough for a row of 32-bit pixels, and the three
    // extra bytes are padding in which a stray write would show.
    Image(PixelFormat pixelFormat, int columns, int rows, uint32_t seed = 1)
        : format(pixelFormat), width(columns), height(rows), stride(columns * 4 + 3), bytes(stride * rows) {
        std::mt19937 random(seed);
        constexpr uint8_t kSpecial[] = {0, 0, 255, 255, 1, 172, 233, 128};
        // Half of the bytes come from the table, where 0 and 255 stand twice, so each of those two
        // turns up about once in eight bytes. Evenly spread bytes would seldom give the alpha of
        // exactly 0 or 255 on which the rules branch.
        const auto byte = [&] { return static_cast<uint8_t>(random() % 2 ? random() : kSpecial[random() % 8]); };
        std::ranges::generate(bytes, byte);
        std::ranges::generate(palette, [&] { return uint32_t{byte()} << 24 | (random() & 0xFFFFFF); });
    }

    // The descriptor borrows the image's memory, so the image must outlive it and `bytes` must not
    // be resized meanwhile.
    BufferDesc Desc() { return {format, bytes.data(), width, height, stride, palette.data()}; }
    bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    size_t Offset(int x, int y) const { return y * stride + x * BytesPerPixel(format); }
    // Copies the first bytes of the word, which are its low ones on a little-endian machine:
    // 0xC0E9A1 in a 3-byte format is stored as A1 E9 C0.
    void Set(int x, int y, uint32_t word) { std::memcpy(&bytes[Offset(x, y)], &word, BytesPerPixel(format)); }
    uint32_t Get(int x, int y) const {
        // Starting from zero keeps the upper bytes clear for formats narrower than 32 bits, so
        // words can be compared directly.
        uint32_t word = 0;
        std::memcpy(&word, &bytes[Offset(x, y)], BytesPerPixel(format));
        return word;
    }

    PixelFormat format;
    // `stride` must stay declared before `bytes`: members are initialised in this order, and the
    // size of `bytes` is computed from it.
    int width, height, stride;
    std::vector<uint8_t> bytes;
    std::array<uint32_t, 256> palette;
};

// `mode`, `alpha` and `color` go to Blit, while `rule` gives the destination word expected for one
// pixel. An empty `color` is passed as a null pointer.
struct Mode {
    const char* name;
    BlitMode mode;
    float alpha;
    std::optional<BlitColor> color;
    std::function<uint32_t(const Pair&)> rule;
};

// The constants in the rules are the alphas in 8 bits: 0.25 * 255 is 63.75, cut to 63, and 2.0 *
// 255 is 510, whose low byte is 254. An alpha above one thus wraps instead of clamping.
const Mode kModes[] = {
    {"copy", kBlitModeCopy, 1, {}, reference::Copy},
    {"mask", kBlitModeAlphaMask, 1, {}, reference::AlphaMask},
    {"average", kBlitModeAverage, 1, {}, reference::Average},
    {"source alpha", kBlitModeAlpha, 1, {}, reference::SourceAlpha},
    {"quarter", kBlitModeAlpha, 0.25f, {}, [](const Pair& p) { return reference::ConstantAlpha(p, 63); }},
    {"wrapped", kBlitModeAlpha, 2.0f, {}, [](const Pair& p) { return reference::ConstantAlpha(p, 254); }},
    {"half, no tint",
     kBlitModeModulate,
     0.5f,
     {},
     [](const Pair& p) { return FormatHasAlpha(p.src) ? reference::ConstantAlpha(p, 127) : reference::Average(p); }},
    {"white", kBlitModeModulate, 1, BlitColor{1, 1, 1, 1},
     [](const Pair& p) {
         return reference::Modulate(p, {256, 256, 256, 256});
     }},
    {"tint", kBlitModeModulate, 1, BlitColor{0.25f, 0.5f, 0.9f, 0.5f},
     [](const Pair& p) {
         // Tint factors are in 256ths, so 0.9 becomes 230.4 and is cut to 230.
         return reference::Modulate(p, {64, 128, 230, 128});
     }},
    {"tint out of range", kBlitModeModulate, 1, BlitColor{3, -1, 0.5f, 7},
     [](const Pair& p) {
         // Unlike the alpha argument, tint components are clamped: 3 and 7 become 256, and -1
         // becomes 0.
         return reference::Modulate(p, {256, 0, 128, 256});
     }},
};

struct Placement {
    BlitRect to, from;
};

/// Maps every pixel of the unclipped block, and drops those that miss either image.
Image Expected(Image dst, const Image& src, const Mode& mode, const Placement& place, bool flipX, bool flipY) {
    // Rectangles of different sizes are not scaled to each other; the smaller width and the
    // smaller height count.
    const int width = std::min(place.to.width, place.from.width);
    const int height = std::min(place.to.height, place.from.height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int dx = place.to.x + x, dy = place.to.y + y;
            // Mirroring is done within the unclipped block. With a width of 4 and flipX, column 0
            // reads source column 3 even if part of the block lies outside the image, so clipping
            // must not shift the pixels that remain.
            const int sx = place.from.x + (flipX ? width - 1 - x : x), sy = place.from.y + (flipY ? height - 1 - y : y);
            if (dst.Contains(dx, dy) && src.Contains(sx, sy)) {
                dst.Set(dx, dy,
                        mode.rule({dst.format, src.format, dst.Get(dx, dy), src.Get(sx, sy), src.palette.data()}));
            }
        }
    }
    return dst;
}

// `src` is taken by value because Desc() is not const. A failed ASSERT leaves only this function,
// so callers that loop wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
void ExpectMatchesReference(const Image& before, Image src, const Mode& mode, const Placement& place) {
    for (int flips = 0; flips < 4; ++flips) {
        Image dst = before;
        const BlitColor* color = mode.color ? &*mode.color : nullptr;
        ASSERT_TRUE(
            Blit(dst.Desc(), src.Desc(), mode.mode, mode.alpha, &place.to, &place.from, flips & 1, flips & 2, color));
        // Comparing all the bytes also catches writes to the padding and to pixels outside the
        // rectangle.
        ASSERT_EQ(dst.bytes, Expected(before, src, mode, place, flips & 1, flips & 2).bytes)
            << mode.name << ": " << dst.format << " from " << src.format << ", flips " << flips;
    }
}

TEST(Blit, EveryModeAndFormatPairMatchesTheReference) {
    for (uint32_t to = kFormatA8; to <= kFormatA8R8G8B8; ++to) {
        // The palette check sits in the loop condition, so a destination with a palette runs no
        // round at all.
        for (uint32_t from = kFormatA8; from <= kFormatA8R8G8B8 && !FormatHasPalette(to); ++from) {
            const Image dst(PixelFormat(to), 40, 12, to), src(PixelFormat(from), 43, 13, 100 + from);
            for (const Mode& mode : kModes) {
                // The block is 39 by 13, the smaller of the two sizes. Placed at (-2, 1) on a 40
                // by 12 image, it loses two columns on the left and its last two rows.
                ASSERT_NO_FATAL_FAILURE(ExpectMatchesReference(dst, src, mode, {{-2, 1, 50, 20}, {0, 0, 39, 13}}));
            }
        }
    }
}

TEST(Blit, ClippingKeepsTheMappingOfEveryPixel) {
    const Image dst(kFormatR8G8B8, 5, 3), src(kFormatR8G8B8, 4, 4, 2);
    for (int to = -5; to <= 6; ++to) {
        for (int from = -5; from <= 5; ++from) {
            for (int size : {0, 2, 9}) {
                SCOPED_TRACE(testing::Message() << to << " from " << from << " size " << size);
                // `to` and `from` swap roles between x and y, so one pair of loops clips both
                // images on both axes. Size 0 gives an empty block, 2 a 2 by 2 one, and 9 one of 8
                // by 7, larger than either image.
                ASSERT_NO_FATAL_FAILURE(
                    ExpectMatchesReference(dst, src, kModes[0], {{to, from, size, 7}, {from, to, 8, size}}));
            }
        }
    }
}

TEST(Blit, HugeRectanglesDoNotOverflow) {
    Image dst(kFormatL8, 4, 3), src(kFormatL8, 4, 3, 2);
    const auto before = dst.bytes;
    // None of these touches a pixel: the first starts far to the right and its right edge exceeds
    // an int, the second ends at INT_MIN + INT_MAX = -1, and the third has a negative width. Each
    // still counts as success.
    for (const BlitRect rect :
         {BlitRect{INT_MAX, 0, INT_MAX, 3}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, INT_MIN, 3}}) {
        EXPECT_TRUE(Blit(dst.Desc(), src.Desc(), kBlitModeCopy, 1, &rect, &rect, true, true));
        EXPECT_TRUE(FillRect(dst.Desc(), 0, &rect));
    }
    EXPECT_EQ(dst.bytes, before);
}

TEST(Blit, GivesTheKnownValues) {
    constexpr BlitColor kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1}, kHalf{1, 1, 1, 0.5f};
    // The two R5G6B5 averages show why precision matters. Red 23 over red 15 averages to 19 in 8
    // bits, which is field value 2, but cut to 5 bits first they are 2 and 1, which average to 1.
    // The source format decides which of the two applies.
    const struct {
        BlitMode mode;
        PixelFormat dstFormat;
        uint32_t dst;
        PixelFormat srcFormat;
        uint32_t src, result;
        float alpha = 1;
        const BlitColor* color = nullptr;
    } kCases[] = {
        {kBlitModeCopy, kFormatA8R8G8B8, 0, kFormatR5G6B5, 0xF59D, 0xFFF0B0EF},
        {kBlitModeCopy, kFormatA8R8G8B8, 0, kFormatA1R5G5B5, 0x174E, 0x002FD070},
        {kBlitModeCopy, kFormatA1R5G5B5, 0, kFormatA8R8G8B8, 0x80C0E9A1, 0xE3B4},
        {kBlitModeCopy, kFormatL8, 0, kFormatA8L8, 172, 171},
        {kBlitModeCopy, kFormatL8, 0, kFormatX8R8G8B8, 0xACACAC, 172},
        {kBlitModeCopy, kFormatA8L8, 0, kFormatA8R8G8B8, 0x10ACACAC, 0x10AB},
        {kBlitModeCopy, kFormatA8L8, 0, kFormatL8, 172, 0xFFAC},
        {kBlitModeCopy, kFormatA8L8, 0, kFormatL8, 233, 0xFFE8},
        {kBlitModeAverage, kFormatA8R8G8B8, 0x40102030, kFormatA8R8G8B8, 0x80FFFFFF, 0xFF878F97},
        {kBlitModeAverage, kFormatR5G6B5, 0x0800, kFormatA8R8G8B8, 0xFF170000, 0x0800},
        {kBlitModeAverage, kFormatR5G6B5, 0x0800, kFormatX8R8G8B8, 0xFF170000, 0x1000},
        {kBlitModeAlpha, kFormatX8R8G8B8, 0x7F000000, kFormatA8R8G8B8, 0x80102030, 0x00081018},
        {kBlitModeAlpha, kFormatL8, 200, kFormatA8, 254, 0},
        {kBlitModeAlpha, kFormatR5G6B5, 0, kFormatA8R8G8B8, 0x07FFFFFF, 0x0020},
        {kBlitModeAlpha, kFormatA1R5G5B5, 0, kFormatA8R8G8B8, 0xFFFFFFFF, 0xBDEF, 0.5f},
        {kBlitModeAlpha, kFormatL8, 200, kFormatL8, 0, 98, -0.5f},
        {kBlitModeModulate, kFormatR5G6B5, 0, kFormatR5G6B5, 0xFFFF, 0x001F, 1, &kRed},
        {kBlitModeModulate, kFormatR5G6B5, 0xFFFF, kFormatL8, 0, 0x7BEF, 1, &kHalf},
        {kBlitModeModulate, kFormatX8R8G8B8, 0x345678, kFormatA8R8G8B8, 0x800000FF, 0x192ABC, 1, &kWhite},
    };
    for (const auto& c : kCases) {
        Image dst(c.dstFormat, 1, 1), src(c.srcFormat, 1, 1);
        dst.Set(0, 0, c.dst);
        src.Set(0, 0, c.src);
        // Null rectangles stand for the whole image, here a single pixel.
        EXPECT_TRUE(Blit(dst.Desc(), src.Desc(), c.mode, c.alpha, nullptr, nullptr, false, false, c.color));
        EXPECT_EQ(dst.Get(0, 0), c.result) << "case " << &c - kCases;
    }
}

TEST(Blit, CopiesFormatsThatItCannotConvert) {
    for (PixelFormat format : {kFormatP8, kFormatP8Alpha, kFormatA8P8, kFormatA4R4G4B4}) {
        // The two images have different palettes, yet the indices are expected to arrive
        // unchanged, because a copy within one format moves raw words.
        ExpectMatchesReference(Image(format, 5, 3), Image(format, 5, 3, 2), kModes[0], {{0, 0, 5, 3}, {0, 0, 5, 3}});
    }
}

TEST(Blit, RefusalsAndEmptyDrawsLeaveTheDestinationAlone) {
    // `answer` tells a refusal (false) from a draw that succeeds without changing anything (true).
    // An alpha of 0 does not excuse a format that cannot be drawn to, as the second case shows.
    const struct {
        PixelFormat dst, src;
        BlitMode mode;
        float alpha;
        bool answer;
    } kCases[] = {
        {kFormatP8, kFormatL8, kBlitModeCopy, 1, false},
        {kFormatP8, kFormatL8, kBlitModeAlpha, 0, false},
        {kFormatL8, kFormatL8, kBlitModeAlpha, 0, true},
        {kFormatL8, kFormatL8, BlitMode(5), 1, false},
        {kFormatL8, kFormatA4R4G4B4, kBlitModeCopy, 1, false},
        {kFormatA4R4G4B4, kFormatA4R4G4B4, kBlitModeAlphaMask, 1, false},
        {PixelFormat(14), PixelFormat(14), kBlitModeCopy, 1, true},
    };
    for (const auto& c : kCases) {
        Image dst(c.dst, 2, 2), src(c.src, 2, 2, 2);
        EXPECT_EQ(Blit(dst.Desc(), src.Desc(), c.mode, c.alpha), c.answer) << "case " << &c - kCases;
        // The destination was built with the default seed, so a new image of the same shape holds
        // its original bytes.
        EXPECT_EQ(dst.bytes, Image(c.dst, 2, 2).bytes);
    }
}

TEST(Blit, NeedsPixelsAndAPaletteOnlyToConvert) {
    Image grey(kFormatL8, 2, 2), indexed(kFormatP8, 2, 2), other(kFormatP8, 2, 2, 2);
    BufferDesc bare = other.Desc();
    // Only the palette is gone; the pixels still belong to `other`. Reading P8 as L8 needs the
    // colours, while P8 to P8 moves indices and does without them.
    bare.palette = nullptr;
    EXPECT_FALSE(Blit(grey.Desc(), bare, kBlitModeCopy));
    EXPECT_TRUE(Blit(indexed.Desc(), bare, kBlitModeCopy));
    bare.pixels = nullptr;
    EXPECT_FALSE(Blit(indexed.Desc(), bare, kBlitModeCopy));
    EXPECT_FALSE(FillRect(bare, 0));
}

TEST(Blit, RefusesASourceThatSharesPixelsWithTheDestination) {
    Image image(kFormatA8R8G8B8, 8, 4);
    const BufferDesc whole = image.Desc();
    const BlitRect left{0, 0, 4, 4}, right{4, 0, 4, 4}, middle{2, 0, 4, 4};
    EXPECT_TRUE(Blit(whole, whole, kBlitModeCopy, 1, &right, &left));  // the same rows, but not the same pixels

    BufferDesc shifted = whole;
    // One byte further on, the same rectangle covers nearly the same memory although the base
    // pointers differ. Comparing the pointers alone would miss this overlap. The three padding
    // bytes keep the shifted view inside the buffer.
    shifted.pixels += 1;
    const struct {
        const char* what;
        // Held by reference, so `whole` and `shifted` must outlive the table.
        const BufferDesc& dst;
        const BlitRect* to;
    } kOverlaps[] = {{"the rectangles meet", whole, &middle}, {"a view of the same bytes", shifted, &right}};
    for (const auto& overlap : kOverlaps) {
        SCOPED_TRACE(overlap.what);
        EXPECT_BROKEN_CONTRACT(Blit(overlap.dst, whole, kBlitModeCopy, 1, overlap.to, &right), "overlap");
    }
}

TEST(FillRect, FillsTheClippedRectangleInTheImagesFormat) {
    // An empty word marks a format that FillRect refuses, which must then leave the image
    // untouched. X8R8G8B8 keeps the colour's top byte, 0x80, although it has no alpha.
    const std::pair<PixelFormat, std::optional<uint32_t>> kCases[] = {
        {kFormatL8, 0xDB},         {kFormatA8L8, 0x80DB},         {kFormatR5G6B5, 0xC754},
        {kFormatX1R5G5B5, 0x63B4}, {kFormatA1R5G5B5, 0xE3B4},     {kFormatR8G8B8, 0xC0E9A1},
        {kFormatA8, std::nullopt}, {kFormatX8R8G8B8, 0x80C0E9A1}, {kFormatA8R8G8B8, 0x80C0E9A1},
        {kFormatP8, std::nullopt},
    };
    const BlitRect rect{-1, 1, 3, 5};
    for (const auto& [format, word] : kCases) {
        Image image(format, 4, 3), expected = image;
        // Clipped to the 4 by 3 image, the rectangle keeps columns 0 and 1 of rows 1 and 2, which
        // are these four pixels. With no word the loop does not run.
        for (int i = 0; word && i < 4; ++i) {
            expected.Set(i % 2, 1 + i / 2, *word);
        }
        EXPECT_EQ(FillRect(image.Desc(), 0x80C0E9A1, &rect), word.has_value());
        EXPECT_EQ(image.bytes, expected.bytes) << "format " << format;
    }
}

TEST(PixelFormat, MapsSizesAndRasterCodes) {
    // Powers of two and zero stay as they are. Above 0x80000000 the next power would be 2^32,
    // which does not fit in 32 bits, so the result is 0.
    for (const auto& [size, rounded] : {std::pair{0u, 0u}, {1, 1}, {3, 4}, {256, 256}, {257, 512}, {0x80000001, 0}}) {
        EXPECT_EQ(NextPowerOfTwo(size), rounded);
    }
    EXPECT_EQ(RasterFormatToBufferFormat(0x8504), kFormatA8R8G8B8);
    EXPECT_EQ(RasterFormatToBufferFormat(0x0A00), kFormatX1R5G5B5);
    EXPECT_EQ(RasterFormatToBufferFormat(0x0F00), kFormatNone);
}

}  // namespace
}  // namespace ormo
