/*
 * Converts stored pixels to colours and back, and decodes compressed blocks of 4 by 4 pixels.
 * FindPixelLayout picks a row of the layout table; its Decode and Encode move four-byte pixels
 * byte by byte and take narrower ones apart as little-endian words, by each channel's shift and
 * bit count. DecodeBlock builds on the 565 row for a block's two base colours, then lets the alpha
 * decoders overwrite the alpha. Nothing here keeps state between calls.
 */
#include "platform/kit/pixel_codec.h"

#include <algorithm>
#include <array>

#include "platform/os/contract.h"

namespace kit {
namespace {

// Each row is format, bytes, then red, green, blue and alpha as shift and bit count; empty braces
// mark a missing channel. The luminance row points three channels at the same byte, so decoding
// gives grey. FindPixelLayout hands out pointers into this table.
constexpr PixelLayout kLayouts[] = {
    {kRaster1555, 2, {10, 5}, {5, 5}, {0, 5}, {15, 1}}, {kRaster565, 2, {11, 5}, {5, 6}, {0, 5}, {}},
    {kRaster4444, 2, {8, 4}, {4, 4}, {0, 4}, {12, 4}},  {kRasterLuminance8, 1, {0, 8}, {0, 8}, {0, 8}, {}},
    {kRaster8888, 4, {16, 8}, {8, 8}, {0, 8}, {24, 8}}, {kRaster888, 4, {16, 8}, {8, 8}, {0, 8}, {}},
    {kRaster555, 2, {10, 5}, {5, 5}, {0, 5}, {}},
};

constexpr int kBlockPixels = kBlockSize * kBlockSize;
constexpr size_t kColorBlockBytes = 8;

// For at most eight bytes, as a ninth would shift past the word. The bytes 0x34, 0x12 give 0x1234.
uint64_t ReadLittleEndian(std::span<const uint8_t> bytes) {
    uint64_t word = 0;
    for (size_t index = 0; index < bytes.size(); ++index) {
        word |= uint64_t(bytes[index]) << (8 * index);
    }
    return word;
}

/// Rounds both ways, so that a stored value survives a trip through a colour.
uint8_t Expand(uint32_t word, PixelLayout::Channel channel) {
    // A missing channel reads as opaque; going on would divide by a maximum of 0.
    if (channel.bits == 0) {
        return kOpaque;
    }
    const uint32_t max = (1u << channel.bits) - 1;
    // Adding half the divisor rounds to nearest. With 5 bits, 16 becomes (4080 + 15) / 31 = 132,
    // and Narrow turns that back: (132 * 31 + 127) / 255 = 16.
    return uint8_t(((word >> channel.shift & max) * 255 + max / 2) / max);
}

uint32_t Narrow(uint8_t value, PixelLayout::Channel channel) {
    // A channel of zero bits gives 0, so Encode can combine all four without asking which exist.
    return (value * ((1u << channel.bits) - 1) + 127) / 255 << channel.shift;
}

uint8_t Luminance(Color color) {
    // The weights add up to 256, so a grey keeps its exact level and white stays 255.
    return uint8_t((color.r * 77 + color.g * 150 + color.b * 29 + 128) / 256);
}

uint8_t Mix(uint8_t from, uint8_t to, int step, int steps) {
    // Rounds down: a third of the way from 10 to 20 is 40 / 3 = 13.
    return uint8_t((from * (steps - step) + to * step) / steps);
}

Color Mix(Color from, Color to, int step, int steps) {
    return {Mix(from.r, to.r, step, steps), Mix(from.g, to.g, step, steps), Mix(from.b, to.b, step, steps), kOpaque};
}

/// Two 565 colours and two bits for each pixel. With `keyed`, their order can ask for a transparent entry.
void DecodeColors(std::span<const uint8_t> block, bool keyed, std::span<Color, kBlockPixels> colors) {
    std::array<Color, 4> table;
    FindPixelLayout(kRaster565)->Decode(block, std::span(table).first(2));
    // The stored words are compared, not the decoded colours, and equal words also select the
    // transparent entry. With 0xF800 and 0x001F, red and blue, the first is larger, so the entries
    // between are (170, 0, 85) and (85, 0, 170).
    if (keyed && ReadLittleEndian(block.first(2)) <= ReadLittleEndian(block.subspan(2, 2))) {
        table[2] = Mix(table[0], table[1], 1, 2);
        table[3] = {0, 0, 0, 0};
    } else {
        table[2] = Mix(table[0], table[1], 1, 3);
        table[3] = Mix(table[0], table[1], 2, 3);
    }
    const uint64_t choices = ReadLittleEndian(block.subspan(4, 4));
    for (int pixel = 0; pixel < kBlockPixels; ++pixel) {
        // The first pixel has the lowest two bits.
        colors[pixel] = table[choices >> (2 * pixel) & 3];
    }
}

void DecodeExplicitAlpha(std::span<const uint8_t> block, std::span<Color, kBlockPixels> colors) {
    const uint64_t nibbles = ReadLittleEndian(block.first(8));
    for (int pixel = 0; pixel < kBlockPixels; ++pixel) {
        // Expand masks off the higher nibbles. A nibble of 8 becomes (2040 + 7) / 15 = 136.
        colors[pixel].a = Expand(uint32_t(nibbles >> (4 * pixel)), {0, 4});
    }
}

/// Two alphas and three bits for each pixel. Their order can trade two of the steps for 0 and 255.
void DecodeInterpolatedAlpha(std::span<const uint8_t> block, std::span<Color, kBlockPixels> colors) {
    std::array<uint8_t, 8> table = {block[0], block[1], 0, 0, 0, 0, 0, kOpaque};
    // Seven steps fill entries 2 to 7, overwriting the opaque one: 210 and 0 give 180 in entry 2.
    // Five steps fill 2 to 5 and leave 0 and opaque in the last two; 100 and 200 give 120, 140,
    // 160 and 180.
    const int steps = block[0] > block[1] ? 7 : 5;
    for (int step = 1; step < steps; ++step) {
        table[step + 1] = Mix(block[0], block[1], step, steps);
    }
    const uint64_t choices = ReadLittleEndian(block.subspan(2, 6));
    for (int pixel = 0; pixel < kBlockPixels; ++pixel) {
        colors[pixel].a = table[choices >> (3 * pixel) & 7];
    }
}

}  // namespace

void PixelLayout::Decode(std::span<const uint8_t> pixels, std::span<Color> colors) const {
    ORMO_CHECK_MSG(pixels.size() >= colors.size() * bytes, "%zu colours from %zu bytes", colors.size(), pixels.size());
    // Ignores the shifts: blue, green, red, alpha in memory is what both four-byte rows of the
    // table describe. A new four-byte row with another order would need its own path, here and in
    // Encode.
    if (bytes == 4) {  // By far the most common, and whole bytes.
        for (size_t index = 0; index < colors.size(); ++index) {
            const uint8_t* pixel = &pixels[index * 4];
            colors[index] = {pixel[2], pixel[1], pixel[0], a.bits ? pixel[3] : kOpaque};
        }
        return;
    }
    for (size_t index = 0; index < colors.size(); ++index) {
        const auto word = uint32_t(ReadLittleEndian(pixels.subspan(index * bytes, bytes)));
        colors[index] = {Expand(word, r), Expand(word, g), Expand(word, b), Expand(word, a)};
    }
}

void PixelLayout::Encode(std::span<const Color> colors, std::span<uint8_t> pixels) const {
    ORMO_CHECK_MSG(pixels.size() >= colors.size() * bytes, "%zu colours into %zu bytes", colors.size(), pixels.size());
    uint8_t* out = pixels.data();
    if (bytes == 4) {
        for (const Color color : colors) {
            // Without an alpha channel the fourth byte is still written, as opaque.
            out = std::ranges::copy(std::array{color.b, color.g, color.r, a.bits ? color.a : kOpaque}, out).out;
        }
        return;
    }
    for (const Color color : colors) {
        // Luminance needs its own case because its three channels share the same bits, and
        // combining them with OR would blend unrelated values.
        const uint32_t word = format == kRasterLuminance8
                                  ? Luminance(color)
                                  : Narrow(color.r, r) | Narrow(color.g, g) | Narrow(color.b, b) | Narrow(color.a, a);
        for (int byte = 0; byte < bytes; ++byte) {
            *out++ = uint8_t(word >> (8 * byte));
        }
    }
}

const PixelLayout* FindPixelLayout(uint32_t pixelFormat) {
    const auto layout = std::ranges::find(kLayouts, pixelFormat, &PixelLayout::format);
    return layout == std::end(kLayouts) ? nullptr : layout;
}

void DecodeBlock(Compression compression, std::span<const uint8_t> block, std::span<Color, kBlockPixels> colors) {
    ORMO_CHECK_MSG(compression != Compression::kNone && block.size() == size_t(BlockBytes(compression)),
                   "a block of %zu bytes, compression %d", block.size(), int(compression));
    // The colours are the last eight bytes: the whole block for kBc1, the second half for the
    // others, whose alpha comes first. This has to run before the alpha decoders, since it writes
    // whole colours, alpha included.
    DecodeColors(block.last(kColorBlockBytes), compression == Compression::kBc1, colors);
    if (compression == Compression::kBc2) {
        DecodeExplicitAlpha(block, colors);
    } else if (compression == Compression::kBc3) {
        DecodeInterpolatedAlpha(block, colors);
    }
}

}  // namespace kit
