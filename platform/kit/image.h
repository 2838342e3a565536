// Pictures in memory, and their files.
#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/types.h"

namespace kit {

/// The largest width or height of an image or a raster.
inline constexpr int kMaxImageSize = 16384;

/// The largest picture that an image file may hold, on a side and in all. A texture could be larger: renderers of
/// OpenGL 3.3's class take at least 8192 pixels a side, Mesa's software one 16384. But the game's largest picture is
/// 2412 x 1972, and an image on its way to the renderer takes three to four times its pixels' bytes; a header that says
/// more than this is refused before any pixel takes memory.
inline constexpr int kMaxImageFileSide = 4096;
inline constexpr int64_t kMaxImageFilePixels = int64_t{4096} * 2048;

/// Rows run from the top and are padded to four bytes. At depth 32 a pixel is the bytes R, G, B, A; at depth 24 it
/// is R, G, B; at depths 4 and 8 it is one byte that indexes the palette.
class CImage {
public:
    /// All zeros. Null for a depth other than 4, 8, 24 or 32, or a size outside 1 to `kMaxImageSize`.
    static std::shared_ptr<CImage> Create(int width, int height, int depth = 32);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetDepth() const { return m_depth; }
    /// Bytes from one row to the next.
    int GetStride() const { return m_stride; }

    std::span<uint8_t> GetPixels() { return m_pixels; }
    std::span<const uint8_t> GetPixels() const { return m_pixels; }
    std::span<uint8_t> GetRow(int y) { return GetPixels().subspan(size_t(y) * m_stride, m_stride); }
    std::span<const uint8_t> GetRow(int y) const { return GetPixels().subspan(size_t(y) * m_stride, m_stride); }
    /// 16 entries at depth 4, 256 at depth 8, otherwise none.
    std::span<Color> GetPalette() { return m_palette; }
    std::span<const Color> GetPalette() const { return m_palette; }

    /// At any depth. The pixel must lie inside the image.
    Color GetPixel(int x, int y) const;
    /// At depths 24 and 32. The pixel must lie inside the image.
    void SetPixel(int x, int y, Color color);
    /// True when some pixel is not opaque.
    [[nodiscard]] bool HasAlpha() const;

    /// A copy at depth 32.
    std::shared_ptr<CImage> ToTrueColor() const;
    /// A copy at depth 32 and another size, each pixel the mean of those it covers. Null for a size `Create` refuses.
    std::shared_ptr<CImage> Resampled(int width, int height) const;
    /// The next level of a mipmap chain, at depth 32: each side halved (at least 1 pixel), each pixel the image
    /// filtered linearly at its centre, with the edges clamped. The weights are in 256ths and each step rounds half up,
    /// across a row first and then down the column, as a software renderer's linear blit does. A 1 x 1 image gives a
    /// copy.
    std::shared_ptr<CImage> NextMipLevel() const;
    /// A copy at depth 32 whose alpha is the brightness of `mask`, stretched to fit.
    std::shared_ptr<CImage> Masked(const CImage& mask) const;

private:
    CImage(int width, int height, int depth);

    int m_width, m_height, m_depth, m_stride;
    std::pmr::vector<uint8_t> m_pixels;
    std::vector<Color> m_palette;
};

/// Files with a palette give depth 8, all others depth 32. Null when the bytes are damaged, or declare a picture
/// beyond `kMaxImageFileSide` or `kMaxImageFilePixels`.
std::shared_ptr<CImage> DecodePng(std::span<const uint8_t> bytes);
std::shared_ptr<CImage> DecodeBmp(std::span<const uint8_t> bytes);
/// A palette is kept. Empty on failure.
std::vector<uint8_t> EncodePng(const CImage& image);
std::vector<uint8_t> EncodeBmp(const CImage& image);

/// The folders in which images are looked for, separated by ';'.
void SetImagePath(std::string_view folders);
std::string GetImagePath();

/// Reads "name" when it ends in ".png" or ".bmp", else "name.png" or "name.bmp", from the first folder of the search
/// path that has it, else as the name stands. Null when it is missing or damaged. A folder, or anything else that
/// can't be read, in a file's place ends the search as a damaged file does.
std::shared_ptr<CImage> ReadImage(std::string_view name);

/// An image file's bytes, read but not yet decoded.
struct ImageFile {
    std::string path;  ///< as found; its extension says how to decode the bytes
    std::vector<uint8_t> bytes;
    std::string fault;  ///< Words such as "is a folder, not a file", when it is there and has no bytes.
};

/// The file that `ReadImage` would read with the search path `folders`; nothing when there is none.
std::optional<ImageFile> FindImage(std::string_view folders, std::string_view name);
/// What `ReadImage` makes of the file; null, and said once a run on stderr, when it is damaged or too large. Safe on
/// any thread.
std::shared_ptr<CImage> DecodeImage(const ImageFile& file);
/// Writes a BMP when the path ends in ".bmp", otherwise a PNG.
[[nodiscard]] bool WriteImage(const CImage& image, std::string_view path);

}  // namespace kit
