// Pixels that can be drawn with or drawn into.
#pragma once

#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <vector>

#include "platform/kit/device_data.h"
#include "platform/kit/types.h"

namespace kit {

class CImage;

enum class RasterType : uint8_t { kNormal = 0, kDepth = 1, kCamera = 2, kTexture = 4, kCameraTexture = 5 };

/// One pixel format joined with any of the flags, as in texture files. Pixels are little-endian words with blue in
/// the lowest bits, so 8888 is the bytes B, G, R, A; 888 also takes four bytes. With a palette a pixel is one byte.
enum RasterFormat : uint32_t {
    kRasterDefault = 0x0000,  ///< Becomes 8888.
    kRaster1555 = 0x0100,
    kRaster565 = 0x0200,
    kRaster4444 = 0x0300,
    kRasterLuminance8 = 0x0400,
    kRaster8888 = 0x0500,
    kRaster888 = 0x0600,
    kRaster555 = 0x0A00,
    kRasterPixelFormatMask = 0x0F00,

    kRasterAutoMipmap = 0x1000,  ///< With `kRasterMipmap`: only level 0 is stored, and the device makes the rest.
    kRasterPalette8 = 0x2000,
    kRasterPalette4 = 0x4000,
    kRasterMipmap = 0x8000,
};

/// Blocks of 4 x 4 pixels: 8 bytes with one bit of alpha, or 16 with explicit or interpolated alpha.
enum class Compression : uint8_t { kNone, kBc1, kBc2, kBc3 };

struct RasterDesc {
    int width = 0;
    int height = 0;
    RasterType type = RasterType::kTexture;
    uint32_t format = kRasterDefault;
    Compression compression = Compression::kNone;
    int levelCount = 0;  ///< With `kRasterMipmap`; 0 is the whole chain down to 1 x 1.
    bool cubeMap = false;
};

class CRaster : public CUploadable, public std::enable_shared_from_this<CRaster> {
public:
    static constexpr int kCubeFaces = 6;

    /// All zeros. Null for an unknown format or a size outside 1 to `kMaxImageSize`. Rasters that cameras draw into
    /// have one level and 32 bits, whatever is asked.
    static std::shared_ptr<CRaster> Create(const RasterDesc& desc);
    /// A texture raster holding exactly `image`. `mipmapFlags` takes `kRasterMipmap` and `kRasterAutoMipmap`.
    static std::shared_ptr<CRaster> FromImage(const CImage& image, uint32_t mipmapFlags = 0);
    /// A view of part of a camera or depth raster, cut to fit it. Null for any other parent, and when nothing is left.
    static std::shared_ptr<CRaster> CreateSub(std::shared_ptr<CRaster> parent, const Rect& rect);

    int GetWidth(int level = 0) const;
    int GetHeight(int level = 0) const;
    /// Bytes from one row of pixels, or of blocks, to the next.
    int GetStride(int level = 0) const;
    /// Bits for each pixel.
    int GetDepth() const;
    RasterType GetType() const { return m_desc.type; }
    uint32_t GetFormat() const { return m_desc.format; }
    uint32_t GetPixelFormat() const { return m_desc.format & kRasterPixelFormatMask; }
    Compression GetCompression() const { return m_desc.compression; }
    /// The levels that are stored.
    int GetLevelCount() const { return m_desc.levelCount; }
    int GetFaceCount() const { return m_desc.cubeMap ? kCubeFaces : 1; }
    /// True for the types that cameras draw into.
    [[nodiscard]] bool IsTarget() const {
        return GetType() == RasterType::kCamera || GetType() == RasterType::kCameraTexture;
    }

    /// The raster that holds the pixels (this one unless it is a view), and where this one lies in it.
    CRaster& GetRoot() { return m_parent ? *m_parent : *this; }
    const CRaster& GetRoot() const { return m_parent ? *m_parent : *this; }
    Rect GetRect() const { return {m_x, m_y, m_desc.width, m_desc.height}; }

    /// The bytes of one level, to read and write until `Unlock`; empty when there is no such level. A target hands
    /// out what has been drawn into it.
    std::span<uint8_t> Lock(int level = 0, int face = 0);
    void Unlock();
    /// The stored bytes of one level. For a target they do not show what has been drawn.
    std::span<const uint8_t> GetBytes(int level = 0, int face = 0) const;

    /// 32 entries with `kRasterPalette4`, 256 with `kRasterPalette8`, otherwise none.
    std::span<const Color> GetPalette() const { return m_palette; }
    void SetPalette(std::span<const Color> colors);

    /// The pixels at depth 32, drawn ones included. Null for a depth raster or a level that does not exist.
    std::shared_ptr<CImage> ToImage(int level = 0) const;
    /// Converts `image`; false unless it has the level's size. A compressed raster, or one whose palette the image
    /// does not bring, turns into 8888.
    [[nodiscard]] bool SetFromImage(const CImage& image, int level = 0);
    /// Fills every level.
    void Clear(Color color);
    /// Stretches all of the target `source` over this target. False without a device.
    [[nodiscard]] bool CopyFrom(const CRaster& source, bool smooth);

    /// True when some pixel is not opaque; for a target, when its format has alpha. Kept until the pixels change.
    [[nodiscard]] bool HasAlpha() const;

    /// What a device uploads of a texture: each stored level at depth 32 (null where one can't be read), and with
    /// `kRasterMipmap` and `kRasterAutoMipmap` the rest of the chain down to 1 x 1, each from the one before by
    /// `CImage::NextMipLevel`. Not for targets.
    std::vector<std::shared_ptr<CImage>> MakeUploadLevels() const;
    /// Makes them now and keeps them until they are taken or the pixels change, so that a loader can do that work on
    /// another thread before it hands the raster over, and the first upload only copies.
    void KeepUploadLevels();
    /// The kept levels, which are let go, or else those made now.
    std::vector<std::shared_ptr<CImage>> TakeUploadLevels() const;

private:
    explicit CRaster(const RasterDesc& desc) : m_desc(desc) {}

    void Allocate();
    size_t GetLevelSize(int level) const;
    std::span<uint8_t> GetStoredBytes(int level, int face) const;
    void FetchDrawnPixels() const;
    std::shared_ptr<CImage> Decode(int level, int face) const;
    void Encode(const CImage& trueColor, int level, int face);
    void ConvertToTrueColor();

    RasterDesc m_desc;
    std::shared_ptr<CRaster> m_parent;
    int m_x = 0, m_y = 0;
    mutable std::vector<std::pmr::vector<uint8_t>> m_levels;  // face by face; for a target, a copy of the device's
    std::vector<Color> m_palette;
    mutable std::optional<bool> m_hasAlpha;
    mutable std::vector<std::shared_ptr<CImage>> m_uploadLevels;
    uint32_t m_uploadRevision = 0;  // of the pixels that `m_uploadLevels` shows
};

}  // namespace kit
