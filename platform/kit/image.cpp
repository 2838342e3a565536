/*
 * Holds pixels in rows, either as palette indices or as direct colours, and makes new images from
 * them. GetPixel hides the storage, so resampling, mip levels and masking work alike at every
 * depth. Each of these goes through Paint, which produces a new image of depth 32 and leaves the
 * source unchanged. Create is the gate for sizes and depths, and its null result passes through
 * Paint to the caller.
 */
#include "platform/kit/image.h"

#include <algorithm>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/os/contract.h"

namespace kit {
namespace {

constexpr int kRowAlignment = 4;  // bytes
constexpr int kDeepestPalette = 8;

// Rounds up to whole bytes, so depth 4 still takes one byte for each pixel: (4 + 7) / 8 = 1.
constexpr int BytesPerPixel(int depth) {
    return (depth + 7) / 8;
}

/// The source pixels [first, last) that one pixel of a resampled row or column covers; at least one.
std::pair<int, int> Footprint(int index, int count, int sourceCount) {
    // Reducing 5 pixels to 2 gives [0, 2) and [2, 5), with no gap or overlap. Enlarging 2 to 4
    // gives [0, 1) twice and then [1, 2) twice; without the max some of these ranges would be
    // empty and MeanColor would divide by zero.
    const int first = index * sourceCount / count;
    return {first, std::max(first + 1, (index + 1) * sourceCount / count)};
}

Color MeanColor(const CImage& image, std::pair<int, int> columns, std::pair<int, int> rows) {
    uint64_t r = 0, g = 0, b = 0, a = 0;
    for (int y = rows.first; y < rows.second; ++y) {
        for (int x = columns.first; x < columns.second; ++x) {
            const Color color = image.GetPixel(x, y);
            r += color.r;
            g += color.g;
            b += color.b;
            a += color.a;
        }
    }
    const uint64_t count = uint64_t(columns.second - columns.first) * (rows.second - rows.first);
    // Adding half the count rounds to the nearest value: 10 and 11 sum to 21, and (21 + 1) / 2 =
    // 11.
    const auto mean = [count](uint64_t sum) { return uint8_t((sum + count / 2) / count); };
    return {mean(r), mean(g), mean(b), mean(a)};
}

constexpr int kWeightBits = 8;
constexpr int kWholeWeight = 1 << kWeightBits;

/// Where the centre of pixel `index` of `count` falls among `sourceCount` pixels (at least `count`): the pixel
/// before it and the weight of the one after it.
struct Tap {
    int first;
    int next;
    int weight;  ///< In 256ths.
};

// `next` is clamped for the last pixel, which has none after it; a side of one pixel gives the
// same pixel twice.
Tap CentreTap(int index, int count, int sourceCount) {
    // ((index + 1/2) * sourceCount / count - 1/2) * 256, rounded half up: never below 0, since sourceCount >= count.
    const int64_t twiceCount = 2 * int64_t(count);
    // Worked in 64 bits because of the product. For index 0 of 2 among 5 it is 1 * 5 * 256 - 256 *
    // 2 = 768, and (768 + 2) / 4 = 192: pixel 0, with weight 192 of 256 for pixel 1, which is
    // position 0.75.
    const int64_t scaled = (2 * int64_t(index) + 1) * sourceCount * kWholeWeight - int64_t(kWholeWeight) * count;
    const auto position = int((scaled + count) / twiceCount);
    const int first = position >> kWeightBits;
    return {first, std::min(first + 1, sourceCount - 1), position & (kWholeWeight - 1)};
}

uint8_t LerpChannel(int from, int to, int weight) {
    // The difference may be negative; the shift then rounds down, and the added half makes that
    // rounding to nearest. From 10 to 0 at weight 128 gives (-1280 + 128) >> 8 = -5, so 5.
    return uint8_t(from + (((to - from) * weight + kWholeWeight / 2) >> kWeightBits));
}

Color Lerp(Color from, Color to, int weight) {
    return {LerpChannel(from.r, to.r, weight), LerpChannel(from.g, to.g, weight), LerpChannel(from.b, to.b, weight),
            LerpChannel(from.a, to.a, weight)};
}

/// An image of depth 32 with `colorAt(x, y)` in each pixel.
template <class ColorAt>
std::shared_ptr<CImage> Paint(int width, int height, ColorAt colorAt) {
    auto image = CImage::Create(width, height);
    // `image` is null when Create refuses the size, and then colorAt is never called.
    for (int y = 0; image && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image->SetPixel(x, y, colorAt(x, y));
        }
    }
    return image;
}

}  // namespace

// Null for a depth other than these four, for an empty side and for one above kMaxImageSize. The
// constructor relies on these checks.
std::shared_ptr<CImage> CImage::Create(int width, int height, int depth) {
    const bool knownDepth = depth == 4 || depth == 8 || depth == 24 || depth == 32;
    if (!knownDepth || std::min(width, height) < 1 || std::max(width, height) > kMaxImageSize) {
        return nullptr;
    }
    return std::shared_ptr<CImage>(new CImage(width, height, depth));
}

// Rows are padded to a multiple of four bytes: 5 pixels of depth 24 take 15 bytes and a stride of
// 16. m_pixels is sized from m_stride, so m_stride must be declared first. Depths 4 and 8 get 16
// and 256 palette entries; deeper images get none, and an empty palette is how the other methods
// recognise them.
CImage::CImage(int width, int height, int depth)
    : m_width(width),
      m_height(height),
      m_depth(depth),
      m_stride((BytesPerPixel(depth) * width + kRowAlignment - 1) / kRowAlignment * kRowAlignment),
      m_pixels(size_t(m_stride) * height, GetMemory()),
      m_palette(depth <= kDeepestPalette ? size_t(1) << depth : 0, Color{0, 0, 0, 0}) {}

Color CImage::GetPixel(int x, int y) const {
    ORMO_CHECK_MSG(x >= 0 && x < m_width && y >= 0 && y < m_height, "pixel (%d, %d) of %d x %d", x, y, m_width,
                   m_height);
    const uint8_t* pixel = &GetRow(y)[size_t(x) * BytesPerPixel(m_depth)];
    if (!m_palette.empty()) {
        // The palette's size is a power of two, so the mask keeps stray high bits from reading
        // past it: at depth 4 a byte of 31 reads entry 15.
        return m_palette[*pixel & (m_palette.size() - 1)];
    }
    return {pixel[0], pixel[1], pixel[2], m_depth == 32 ? pixel[3] : kOpaque};
}

void CImage::SetPixel(int x, int y, Color color) {
    ORMO_CHECK_MSG(x >= 0 && x < m_width && y >= 0 && y < m_height, "pixel (%d, %d) of %d x %d", x, y, m_width,
                   m_height);
    ORMO_CHECK_MSG(m_palette.empty(), "a pixel set at depth %d", m_depth);
    if (!m_palette.empty()) {
        // Should the check above let the call go on, this still keeps colours from being written
        // over palette indices.
        return;
    }
    uint8_t* pixel = &GetRow(y)[size_t(x) * BytesPerPixel(m_depth)];
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    // Depth 24 has no room for alpha, so it is dropped here and reads back as kOpaque.
    if (m_depth == 32) {
        pixel[3] = color.a;
    }
}

// Judges by the pixels, so a translucent palette entry that no pixel uses doesn't count.
bool CImage::HasAlpha() const {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (GetPixel(x, y).a != kOpaque) {
                return true;
            }
        }
    }
    return false;
}

std::shared_ptr<CImage> CImage::ToTrueColor() const {
    return Paint(m_width, m_height, [this](int x, int y) { return GetPixel(x, y); });
}

// Averages when reducing and repeats pixels when enlarging. A width or height of zero is refused
// by Create before Footprint can divide by it.
std::shared_ptr<CImage> CImage::Resampled(int width, int height) const {
    return Paint(width, height, [&](int x, int y) {
        return MeanColor(*this, Footprint(x, width, m_width), Footprint(y, height, m_height));
    });
}

// Sides are halved rounding down, but never below 1, so a 1 x 1 image yields another 1 x 1 and the
// caller must know when to stop. No side grows, as CentreTap requires.
std::shared_ptr<CImage> CImage::NextMipLevel() const {
    const int width = std::max(1, m_width / 2);
    const int height = std::max(1, m_height / 2);
    // The column taps are the same in every row, so they are worked out once.
    std::vector<Tap> columns(width);
    for (int x = 0; x < width; ++x) columns[x] = CentreTap(x, width, m_width);
    return Paint(width, height, [&](int x, int y) {
        const Tap& column = columns[x];
        const Tap row = CentreTap(y, height, m_height);
        const Color above = Lerp(GetPixel(column.first, row.first), GetPixel(column.next, row.first), column.weight);
        const Color below = Lerp(GetPixel(column.first, row.next), GetPixel(column.next, row.next), column.weight);
        return Lerp(above, below, row.weight);
    });
}

// The mask is first fitted to this image's size. Its brightest channel becomes the new alpha; the
// mask's own alpha and this image's old one play no part.
std::shared_ptr<CImage> CImage::Masked(const CImage& mask) const {
    const auto fitted = mask.Resampled(m_width, m_height);
    return Paint(m_width, m_height, [&](int x, int y) {
        const Color shade = fitted->GetPixel(x, y);
        Color color = GetPixel(x, y);
        color.a = std::max({shade.r, shade.g, shade.b});
        return color;
    });
}

}  // namespace kit
