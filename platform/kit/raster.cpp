/*
 * Creates pixel rasters, stores them level by level and face by face, and converts them to and
 * from images of 32-bit colours. `Settle` fixes the description before anything is allocated, so
 * the rest can rely on a target or depth raster having one level, one face, no palette and no
 * compression. A view holds no pixels of its own: byte access goes to its root, at the view's
 * offset. Changes run from `Lock`, which first brings back what a device has drawn, to `Unlock`,
 * which drops the answers worked out from the old pixels and uploads a target again. Compressed
 * and palette pixels are only decoded here, so filling such a raster with new colours first turns
 * it into 8888.
 */
#include "platform/kit/raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "platform/kit/device.h"
#include "platform/kit/image.h"
#include "platform/kit/kit.h"
#include "platform/kit/pixel_codec.h"
#include "platform/os/contract.h"

namespace kit {
namespace {

constexpr uint32_t kPaletteFlags = kRasterPalette4 | kRasterPalette8;
constexpr uint32_t kMipmapFlags = kRasterMipmap | kRasterAutoMipmap;
constexpr size_t kPalette4Entries = 32;
constexpr size_t kPalette8Entries = 256;
constexpr Color kClear{0, 0, 0, 0};

// Rounds up, so a partly filled block counts as a whole one: with blocks of 4, 5 pixels take (5 +
// 3) / 4 = 2 blocks.
int CountBlocks(int pixels) {
    return (pixels + kBlockSize - 1) / kBlockSize;
}

/// A row of an image of depth 32, whose bytes are laid out as colours.
std::span<Color> ColorRow(CImage& image, int y) {
    return {reinterpret_cast<Color*>(image.GetRow(y).data()), size_t(image.GetWidth())};
}

std::span<const Color> ColorRow(const CImage& image, int y) {
    return {reinterpret_cast<const Color*>(image.GetRow(y).data()), size_t(image.GetWidth())};
}

// `bytes` must hold the whole level with its edge blocks complete, which is how `GetLevelSize`
// counts it.
void DecodeBlocks(Compression compression, std::span<const uint8_t> bytes, CImage& image) {
    const size_t blockBytes = BlockBytes(compression);
    std::array<Color, kBlockSize * kBlockSize> colors;
    for (int top = 0; top < image.GetHeight(); top += kBlockSize) {
        for (int left = 0; left < image.GetWidth(); left += kBlockSize) {
            DecodeBlock(compression, bytes.first(blockBytes), colors);
            bytes = bytes.subspan(blockBytes);
            // A block always decodes whole, but only the part inside the image is copied. In a
            // level 6 pixels wide, the block at `left` 4 gives 2 columns.
            const int width = std::min(kBlockSize, image.GetWidth() - left);
            for (int y = 0; y < std::min(kBlockSize, image.GetHeight() - top); ++y) {
                std::copy_n(&colors[y * kBlockSize], width, &ColorRow(image, top + y)[left]);
            }
        }
    }
}

/// Fills in what `desc` leaves open and takes out what its type cannot have. The pixel format must be known.
RasterDesc Settle(RasterDesc desc, const PixelLayout& layout) {
    // Only the palette and mipmap flags survive from the request. Taking the pixel format from
    // `layout` is what turns `kRasterDefault` into 8888.
    desc.format = (desc.format & (kPaletteFlags | kMipmapFlags)) | layout.format;
    if (desc.type != RasterType::kTexture && desc.type != RasterType::kNormal) {
        // The picture in the window is opaque, whatever blending has left in its alpha.
        const bool keepsAlpha = desc.type != RasterType::kCamera && layout.a.bits != 0;
        return {desc.width,         desc.height, desc.type, keepsAlpha ? kRaster8888 : kRaster888,
                Compression::kNone, 1,           false};
    }
    // Compressed blocks carry their own colours. Were the flag left in, `Allocate` would make a
    // palette for them.
    if (desc.compression != Compression::kNone) {
        desc.format &= ~kPaletteFlags;
    }
    // The number of halvings down to 1, plus the first level: 256 has bit width 9, for 256, 128
    // and so on to 1. A longer side of 300 also gives 9.
    const int wholeChain = std::bit_width(unsigned(std::max(desc.width, desc.height)));
    // Several levels are stored only with `kRasterMipmap` alone. With the automatic flag as well,
    // the result is one stored level, and `MakeUploadLevels` adds the others.
    if ((desc.format & kMipmapFlags) != kRasterMipmap) {
        desc.levelCount = 1;
    } else if (desc.levelCount < 1 || desc.levelCount > wholeChain) {
        desc.levelCount = wholeChain;
    }
    return desc;
}

}  // namespace

std::shared_ptr<CRaster> CRaster::Create(const RasterDesc& desc) {
    const uint32_t pixelFormat = desc.format & kRasterPixelFormatMask;
    const PixelLayout* layout = FindPixelLayout(pixelFormat == kRasterDefault ? kRaster8888 : pixelFormat);
    if (!layout || std::min(desc.width, desc.height) < 1 || std::max(desc.width, desc.height) > kMaxImageSize) {
        return nullptr;
    }
    std::shared_ptr<CRaster> raster(new CRaster(Settle(desc, *layout)));
    raster->Allocate();
    return raster;
}

std::shared_ptr<CRaster> CRaster::FromImage(const CImage& image, uint32_t mipmapFlags) {
    const uint32_t format = (image.HasAlpha() ? kRaster8888 : kRaster888) | (mipmapFlags & kMipmapFlags);
    auto raster = Create({image.GetWidth(), image.GetHeight(), RasterType::kTexture, format});
    // The raster was made at the image's size.
    (void)raster->SetFromImage(image);
    // Each level is resampled from the full image rather than from the level before. With one
    // stored level the loop does nothing.
    for (int level = 1; level < raster->GetLevelCount(); ++level) {
        // The level was resampled to its size.
        (void)raster->SetFromImage(*image.Resampled(raster->GetWidth(level), raster->GetHeight(level)), level);
    }
    return raster;
}

std::shared_ptr<CRaster> CRaster::CreateSub(std::shared_ptr<CRaster> parent, const Rect& rect) {
    if (!parent || !(parent->IsTarget() || parent->GetType() == RasterType::kDepth)) {
        return nullptr;
    }
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    // Added in 64 bits, since the position plus the size may overflow an int. A rectangle at x -10
    // with width 50 ends at 40, and with `left` raised to 0 the view is 40 wide.
    const int64_t right = std::min<int64_t>(int64_t(rect.x) + rect.width, parent->GetWidth());
    const int64_t bottom = std::min<int64_t>(int64_t(rect.y) + rect.height, parent->GetHeight());
    if (right <= left || bottom <= top) {
        return nullptr;
    }
    std::shared_ptr<CRaster> view(new CRaster(parent->m_desc));
    view->m_desc.width = int(right - left);
    view->m_desc.height = int(bottom - top);
    // Offsets are kept relative to the root, so those of nested views add up: a view at x 100
    // inside a view at x 50 lies at 150.
    view->m_x = parent->m_x + left;
    view->m_y = parent->m_y + top;
    // Always the root, never another view, so `GetRoot` needs one step. The shared pointer keeps
    // the pixels alive as long as the view.
    view->m_parent = parent->GetRoot().shared_from_this();
    return view;
}

// Replaces the palette and all levels with zeros, so whatever must survive has to be decoded
// beforehand. A depth raster gets no levels, which is why its bytes come back empty.
void CRaster::Allocate() {
    const uint32_t palette = m_desc.format & kPaletteFlags;
    m_palette.assign(!palette ? 0 : (palette & kRasterPalette8) ? kPalette8Entries : kPalette4Entries, kClear);
    m_levels.clear();
    for (int face = 0; face < GetFaceCount() && GetType() != RasterType::kDepth; ++face) {
        for (int level = 0; level < GetLevelCount(); ++level) {
            m_levels.emplace_back(GetLevelSize(level), GetMemory());
        }
    }
}

// Halves with each level but stops at 1, so the short side of a long image stays valid: 4 pixels
// at level 3 would shift to 0.
int CRaster::GetWidth(int level) const {
    return std::max(1, m_desc.width >> level);
}

int CRaster::GetHeight(int level) const {
    return std::max(1, m_desc.height >> level);
}

int CRaster::GetStride(int level) const {
    if (GetCompression() != Compression::kNone) {
        return CountBlocks(GetWidth(level)) * BlockBytes(GetCompression());
    }
    // The root's width counts here, not the view's: a view 100 pixels wide in a root of 640 at 4
    // bytes steps 2560 bytes from row to row.
    return GetRoot().GetWidth(level) * (m_palette.empty() ? FindPixelLayout(GetPixelFormat())->bytes : 1);
}

// Gives 4 for the small palette although its pixels are stored in a byte each, so sizes in bytes
// come from `GetStride` instead.
int CRaster::GetDepth() const {
    if (!m_palette.empty()) {
        return m_palette.size() == kPalette8Entries ? 8 : 4;
    }
    return 8 * FindPixelLayout(GetPixelFormat())->bytes;
}

size_t CRaster::GetLevelSize(int level) const {
    const int rows = GetCompression() == Compression::kNone ? GetHeight(level) : CountBlocks(GetHeight(level));
    return size_t(rows) * GetStride(level);
}

std::span<uint8_t> CRaster::GetStoredBytes(int level, int face) const {
    const CRaster& root = GetRoot();
    if (root.m_levels.empty() || level < 0 || level >= GetLevelCount() || face < 0 || face >= GetFaceCount()) {
        return {};
    }
    const std::span<uint8_t> bytes = root.m_levels[size_t(face) * GetLevelCount() + level];
    // For a view the span starts at its first pixel and runs to the end of the root's storage, so
    // rows must be reached by the stride. At x 10, y 2 in a root 640 wide with 4 bytes a pixel, it
    // starts at 2 * 2560 + 40 = 5160.
    return m_parent ? bytes.subspan(size_t(m_y) * GetStride() + size_t(m_x) * GetDepth() / 8) : bytes;
}

std::span<const uint8_t> CRaster::GetBytes(int level, int face) const {
    return GetStoredBytes(level, face);
}

// Reads back the whole root even for a view, because the device data belongs to the root. Without
// a device or device data the stored bytes stay as they are.
void CRaster::FetchDrawnPixels() const {
    if (IsTarget() && GetRoot().GetDeviceData() && GetDevice()) {
        GetDevice()->ReadBack(GetRoot(), GetRoot().GetStoredBytes(0, 0));
    }
}

// The fetch must come before the caller writes: `Unlock` uploads the whole root, and would
// otherwise put old pixels over the drawn ones that the caller left alone.
std::span<uint8_t> CRaster::Lock(int level, int face) {
    FetchDrawnPixels();
    return GetStoredBytes(level, face);
}

void CRaster::Unlock() {
    CRaster& root = GetRoot();
    // These belong to the root, since a write through a view changes the root's pixels.
    root.m_hasAlpha.reset();
    root.m_uploadLevels.clear();
    root.MarkChanged();
    // A camera may be drawing into it now, and must go on over the new pixels.
    if (IsTarget() && root.GetDeviceData() && GetDevice()) {
        GetDevice()->Upload(root);
    }
}

// Surplus colours are ignored, and a shorter list leaves the later entries as they were.
void CRaster::SetPalette(std::span<const Color> colors) {
    std::ranges::copy(colors.first(std::min(colors.size(), m_palette.size())), m_palette.begin());
    Unlock();
}

std::shared_ptr<CImage> CRaster::ToImage(int level) const {
    FetchDrawnPixels();
    return Decode(level, 0);
}

std::shared_ptr<CImage> CRaster::Decode(int level, int face) const {
    const std::span<const uint8_t> bytes = GetBytes(level, face);
    if (bytes.empty()) {
        return nullptr;
    }
    auto image = CImage::Create(GetWidth(level), GetHeight(level));
    if (GetCompression() != Compression::kNone) {
        DecodeBlocks(GetCompression(), bytes, *image);
        return image;
    }
    const PixelLayout& layout = *FindPixelLayout(GetPixelFormat());
    for (int y = 0; y < image->GetHeight(); ++y) {
        const std::span<const uint8_t> row = bytes.subspan(size_t(y) * GetStride(level));
        if (m_palette.empty()) {
            layout.Decode(row, ColorRow(*image, y));
            continue;
        }
        std::ranges::transform(row.first(image->GetWidth()), ColorRow(*image, y).begin(), [&](uint8_t index) {
            // The remainder keeps a stored byte inside the palette: with 32 entries, byte 40 reads
            // entry 8.
            Color color = m_palette[index % m_palette.size()];
            // A pixel format without alpha bits makes the entry opaque, whatever alpha the palette
            // holds.
            color.a = layout.a.bits ? color.a : kOpaque;
            return color;
        });
    }
    return image;
}

// Needs a raster without palette or compression, and an image of the level's size, since the
// image's height decides how many rows are written.
void CRaster::Encode(const CImage& trueColor, int level, int face) {
    const PixelLayout& layout = *FindPixelLayout(GetPixelFormat());
    const std::span<uint8_t> bytes = GetStoredBytes(level, face);
    for (int y = 0; y < trueColor.GetHeight(); ++y) {
        layout.Encode(ColorRow(trueColor, y), bytes.subspan(size_t(y) * GetStride(level)));
    }
}

void CRaster::ConvertToTrueColor() {
    if (GetCompression() == Compression::kNone && m_palette.empty()) {
        return;
    }
    std::vector<std::shared_ptr<CImage>> images;
    // Every level is decoded before the description changes, because `Decode` goes by the old
    // format, palette and stride. The index splits as the levels are stored: with 3 levels, index
    // 4 is level 1 of face 1.
    for (size_t index = 0; index < m_levels.size(); ++index) {
        images.push_back(Decode(int(index) % GetLevelCount(), int(index) / GetLevelCount()));
    }
    m_desc.compression = Compression::kNone;
    // Keeping the mipmap flags leaves the meaning of the level count as it was; dropping the
    // palette flags makes `Allocate` empty the palette.
    m_desc.format = (m_desc.format & kMipmapFlags) | kRaster8888;
    Allocate();
    for (size_t index = 0; index < images.size(); ++index) {
        Encode(*images[index], int(index) % GetLevelCount(), int(index) / GetLevelCount());
    }
}

bool CRaster::SetFromImage(const CImage& image, int level) {
    // `Lock` serves both to fetch drawn pixels and to find out whether the level exists. Nothing
    // has been written when this returns false.
    if (Lock(level).empty() || image.GetWidth() != GetWidth(level) || image.GetHeight() != GetHeight(level)) {
        return false;
    }
    // Indices can be copied as they are if the image's colours fit: 200 colours fit a palette of
    // 256 but not one of 32, which takes the other branch.
    if (!image.GetPalette().empty() && image.GetPalette().size() <= m_palette.size()) {
        const std::span<uint8_t> bytes = GetStoredBytes(level, 0);
        for (int y = 0; y < image.GetHeight(); ++y) {
            std::ranges::copy(image.GetRow(y).first(image.GetWidth()), &bytes[size_t(y) * GetStride(level)]);
        }
        std::ranges::copy(image.GetPalette(), m_palette.begin());
    } else {
        // Does nothing for a raster that already stores plain colours, so a 565 raster stays 565.
        // It may replace the storage, so `Encode` looks up the bytes afterwards.
        ConvertToTrueColor();
        Encode(image.GetDepth() == 32 ? image : *image.ToTrueColor(), level, 0);
    }
    Unlock();
    return true;
}

void CRaster::Clear(Color color) {
    if (Lock().empty()) {
        return;
    }
    ConvertToTrueColor();
    for (int level = 0; level < GetLevelCount(); ++level) {
        const auto image = CImage::Create(GetWidth(level), GetHeight(level));
        for (int y = 0; y < image->GetHeight(); ++y) {
            std::ranges::fill(ColorRow(*image, y), color);
        }
        // The faces of a level have the same size, so one filled image serves them all.
        for (int face = 0; face < GetFaceCount(); ++face) {
            Encode(*image, level, face);
        }
    }
    Unlock();
}

std::vector<std::shared_ptr<CImage>> CRaster::MakeUploadLevels() const {
    ORMO_CHECK_MSG(!IsTarget(), "upload levels of a target");
    std::vector<std::shared_ptr<CImage>> levels;
    std::shared_ptr<CImage> last;
    for (int level = 0; level < GetLevelCount(); ++level) {
        levels.push_back(Decode(level, 0));
        if (levels.back()) last = levels.back();
    }
    // The chain is continued only from a last level that could be read, and then `last` is that
    // level.
    if ((GetFormat() & kMipmapFlags) != kMipmapFlags || levels.empty() || !levels.back()) {
        return levels;
    }
    while (last->GetWidth() > 1 || last->GetHeight() > 1) {
        last = last->NextMipLevel();
        levels.push_back(last);
    }
    return levels;
}

void CRaster::KeepUploadLevels() {
    m_uploadLevels = MakeUploadLevels();
    m_uploadRevision = GetRevision();
}

// Kept levels are used only if the revision is still the one they were made at. Handing them over
// empties the store, so a second call decodes again.
std::vector<std::shared_ptr<CImage>> CRaster::TakeUploadLevels() const {
    if (m_uploadLevels.empty() || m_uploadRevision != GetRevision()) {
        m_uploadLevels.clear();
        return MakeUploadLevels();
    }
    return std::exchange(m_uploadLevels, {});
}

bool CRaster::CopyFrom(const CRaster& source, bool smooth) {
    ORMO_CHECK_MSG(IsTarget() && source.IsTarget(), "a copy from type %d into type %d", int(source.GetType()),
                   int(GetType()));
    // The types are tested here too, so a copy between other types gives false wherever the check
    // above lets control go on.
    return IsTarget() && source.IsTarget() && GetDevice() && GetDevice()->Copy(source, *this, smooth);
}

bool CRaster::HasAlpha() const {
    // Compression counts whatever the pixel format says, because the blocks bring their own alpha.
    const bool canHaveAlpha = GetCompression() != Compression::kNone || GetPixelFormat() == kRaster8888 ||
                              GetPixelFormat() == kRaster4444 || GetPixelFormat() == kRaster1555;
    // A target is answered from its format alone, without reading drawn pixels back.
    if (!canHaveAlpha || IsTarget()) {
        return canHaveAlpha;
    }
    if (!m_hasAlpha) {
        const auto image = Decode(0, 0);
        // Judged by level 0 of the first face. A raster that can't be decoded, such as a depth
        // raster, counts as having no alpha, and the answer stands until `Unlock` resets it.
        m_hasAlpha = image && image->HasAlpha();
    }
    return *m_hasAlpha;
}

}  // namespace kit
