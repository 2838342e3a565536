/*
 * Converts textures between a file's device-specific chunk and kit rasters. Reading goes from the
 * header fields to a raster description, then to an allocated raster, and then through its palette
 * and pixel levels; the writer emits the same sequence. One table links the device's format codes
 * to pixel formats and compressions and serves both directions. Contradictory format fields or a
 * level too large for its place fail the stream.
 */
#include "engine/resource/chunks/native_texture.h"

#include <algorithm>

#include "engine/resource/chunks/chunk_fields.h"
#include "platform/kit/raster.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

// These bits are stored in the file. Reading acts on all of them but kHasAlpha.
enum NativeTextureFlags : uint8_t {
    kHasAlpha = 0x01,
    kCubeMap = 0x02,
    kAutoMipmaps = 0x04,
    kCompressed = 0x08,
};

constexpr uint32_t kPaletteBits = kit::kRasterPalette4 | kit::kRasterPalette8;
constexpr uint32_t kAutoMipmapBits = kit::kRasterMipmap | kit::kRasterAutoMipmap;
// The densest format here, BC1, packs 16 pixels into 8 bytes. Dividing a pixel count by this gives
// the fewest bytes it can take.
constexpr size_t kMaxPixelsPerByte = 2;
constexpr size_t kPitchAlignment = 4;

// The first character lands in the lowest byte, so "DXT1" gives 0x31545844.
constexpr uint32_t FourCc(const char (&code)[5]) {
    return code[0] | code[1] << 8 | code[2] << 16 | code[3] << 24;
}

/// The device's number for a way of storing pixels.
struct SurfaceFormat {
    uint32_t code;
    uint32_t pixelFormat;
    kit::Compression compression = kit::Compression::kNone;
};

constexpr uint32_t kPaletteSurface = 41;
// The order matters, as GetSurfaceCode takes the first match: BC2 is written as DXT3, BC3 as DXT5
// and uncompressed 8888 as 21. The DXT2 and DXT4 entries serve reading alone and must stay behind
// those two.
constexpr SurfaceFormat kSurfaceFormats[] = {
    {21, kit::kRaster8888},
    {22, kit::kRaster888},
    {23, kit::kRaster565},
    {24, kit::kRaster555},
    {25, kit::kRaster1555},
    {26, kit::kRaster4444},
    {50, kit::kRasterLuminance8},
    {kPaletteSurface, kit::kRaster8888},
    {FourCc("DXT1"), kit::kRaster1555, kit::Compression::kBc1},
    {FourCc("DXT3"), kit::kRaster4444, kit::Compression::kBc2},
    {FourCc("DXT5"), kit::kRaster8888, kit::Compression::kBc3},
    {FourCc("DXT2"), kit::kRaster4444, kit::Compression::kBc2},
    {FourCc("DXT4"), kit::kRaster8888, kit::Compression::kBc3},
};

uint32_t GetSurfaceCode(const kit::CRaster& raster) {
    // Asked first, because the search below looks at pixel format and compression and would not
    // notice a palette.
    if (!raster.GetPalette().empty()) return kPaletteSurface;
    return std::ranges::find_if(kSurfaceFormats,
                                [&](const SurfaceFormat& surface) {
                                    // For a compressed raster the compression alone decides: a BC1
                                    // raster gets the DXT1 code even if its pixel format isn't
                                    // 1555.
                                    return surface.compression == raster.GetCompression() &&
                                           (surface.compression != kit::Compression::kNone ||
                                            surface.pixelFormat == raster.GetPixelFormat());
                                })
        ->code;
}

/// Nothing when the format fields contradict each other.
std::optional<kit::RasterDesc> ReadRasterDesc(CByteReader& stream) {
    kit::RasterDesc desc;
    desc.format = stream.ReadU32() & (kit::kRasterPixelFormatMask | kPaletteBits | kAutoMipmapBits);
    const auto surface = std::ranges::find(kSurfaceFormats, stream.ReadU32(), &SurfaceFormat::code);
    desc.width = stream.ReadU16();
    desc.height = stream.ReadU16();
    stream.Skip(1);  // The depth follows from the format.
    const uint8_t levelCount = stream.ReadU8();
    stream.Skip(1);  // The raster type: always a texture.
    const uint8_t flags = stream.ReadU8();
    if (surface == std::end(kSurfaceFormats)) return std::nullopt;

    // Empty pixel-format bits are no contradiction; the surface code then supplies them.
    if (!(desc.format & kit::kRasterPixelFormatMask)) desc.format |= surface->pixelFormat;
    const bool compressed = surface->compression != kit::Compression::kNone;
    const bool indexed = surface->code == kPaletteSurface;
    const bool sameFormat = (desc.format & kit::kRasterPixelFormatMask) == surface->pixelFormat;
    // Palette bits and the palette surface must come together. A plain surface must also agree on
    // the pixel format, so code 23, which is 565, is refused with the bits of 555. Compressed and
    // indexed surfaces may differ there.
    if (indexed != bool(desc.format & kPaletteBits) || !(compressed || indexed || sameFormat)) return std::nullopt;
    // The check goes one way: the flag needs a compressed surface, but a compressed surface
    // without the flag is accepted.
    if ((flags & kCompressed) && !compressed) return std::nullopt;

    if (flags & kAutoMipmaps) {
        // The flag counts only together with both mipmap bits. The stored level count is not used
        // in this case.
        if ((desc.format & kAutoMipmapBits) != kAutoMipmapBits) return std::nullopt;
    } else {
        desc.format &= ~kit::kRasterAutoMipmap;
        // A stored count of 0 is read as 1, and without the mipmap bit there is one level whatever
        // the count says.
        desc.levelCount = (desc.format & kit::kRasterMipmap) ? std::max<int>(levelCount, 1) : 1;
    }
    desc.compression = surface->compression;
    desc.cubeMap = flags & kCubeMap;
    return desc;
}

/// Rows in the file may be padded to four bytes, and a level may be stored short; it may not be larger.
bool CopyLevel(std::span<const uint8_t> stored, std::span<uint8_t> level, size_t stride) {
    const size_t rowCount = level.size() / stride;
    const size_t pitch = stored.size() / rowCount;
    // Take a level of 4 rows with a stride of 6, so 24 bytes. 32 stored bytes give a pitch of 8,
    // and 6 bytes of each row are copied. 40 give a pitch of 10, which is too much padding, and
    // are refused below as too large. 13 don't divide into rows and are copied in one run, leaving
    // the rest of the level as it was.
    const bool wholeRows = stored.size() % rowCount == 0 && pitch < stride + kPitchAlignment;
    if (pitch != stride && wholeRows) {
        for (size_t row = 0; row < rowCount; ++row) {
            std::ranges::copy(stored.subspan(row * pitch, std::min(pitch, stride)), level.begin() + row * stride);
        }
        return true;
    }
    if (stored.size() > level.size()) return false;
    std::ranges::copy(stored, level.begin());
    return true;
}

std::shared_ptr<kit::CRaster> ReadRaster(CByteReader& stream) {
    const auto desc = ReadRasterDesc(stream);
    if (!desc) return StreamFail(stream);
    const size_t pixelCount = size_t(desc->width) * desc->height * (desc->cubeMap ? kit::CRaster::kCubeFaces : 1);
    // The dimensions come from the file, so they are tested before memory is taken: a 1024 by 1024
    // texture needs at least 524288 more bytes in the stream.
    auto raster = stream.CanHold(pixelCount / kMaxPixelsPerByte, 1) ? kit::CRaster::Create(*desc) : nullptr;
    // A raster with fewer levels than the file announces would leave stored levels unread, and
    // what follows would be read from the wrong place.
    if (!raster || raster->GetLevelCount() < desc->levelCount) return StreamFail(stream);

    if (!raster->GetPalette().empty()) {
        std::vector<kit::Color> palette(raster->GetPalette().size());
        ReadFields<uint8_t>(stream, std::span(palette));
        raster->SetPalette(palette);
    }
    for (int face = 0; face < raster->GetFaceCount(); ++face) {
        for (int level = 0; level < raster->GetLevelCount(); ++level) {
            const auto stored = stream.ReadBytes(stream.ReadU32());
            // Marks the failure without leaving the loop, so that each Lock is still paired with
            // its Unlock.
            if (!CopyLevel(stored, raster->Lock(level, face), raster->GetStride(level))) StreamFail(stream);
            raster->Unlock();
        }
    }
    return raster;
}

void WriteRaster(CByteWriter& stream, const kit::CRaster& raster) {
    stream.WriteU32(raster.GetFormat());
    stream.WriteU32(GetSurfaceCode(raster));
    stream.WriteU16(raster.GetWidth());
    stream.WriteU16(raster.GetHeight());
    // ReadRasterDesc skips this depth and the raster type below, but both must stay one byte wide
    // to keep the later fields in place.
    stream.WriteU8(raster.GetDepth());
    stream.WriteU8(raster.GetLevelCount());
    stream.WriteU8(static_cast<uint8_t>(kit::RasterType::kTexture));
    stream.WriteU8((raster.HasAlpha() ? kHasAlpha : 0) | (raster.GetFaceCount() > 1 ? kCubeMap : 0) |
                   ((raster.GetFormat() & kAutoMipmapBits) == kAutoMipmapBits ? kAutoMipmaps : 0) |
                   (raster.GetCompression() != kit::Compression::kNone ? kCompressed : 0));
    WriteFields<uint8_t>(stream, raster.GetPalette());
    // Levels are nested in faces: a cube map with two levels stores levels 0 and 1 of face 0, then
    // both of face 1. Each level is preceded by its size in bytes.
    for (int face = 0; face < raster.GetFaceCount(); ++face) {
        for (int level = 0; level < raster.GetLevelCount(); ++level) {
            stream.WriteU32(raster.GetBytes(level, face).size());
            stream.WriteBytes(raster.GetBytes(level, face));
        }
    }
}

}  // namespace

kit::Sampling ToSampling(uint32_t word) {
    // The fields of a word from a file may hold numbers beyond the last enumerator. Each such
    // field falls back to kNone by itself, and the valid ones are kept.
    kit::Sampling sampling = kit::Sampling::FromWord(word);
    if (sampling.filter > kit::Filter::kLinearMipLinear) sampling.filter = kit::Filter::kNone;
    if (sampling.addressU > kit::Address::kBorder) sampling.addressU = kit::Address::kNone;
    if (sampling.addressV > kit::Address::kBorder) sampling.addressV = kit::Address::kNone;
    return sampling;
}

std::shared_ptr<kit::CTexture> StreamReadNativeTexture(CByteReader& stream) {
    if (!StreamFindChunk(stream, kChunkStruct) || stream.ReadU32() != kNativePlatformId) return StreamFail(stream);

    auto texture = std::make_shared<kit::CTexture>();
    texture->sampling = ToSampling(stream.ReadU32());
    texture->SetName(stream.ReadText(kNameFieldSize));
    texture->SetMaskName(stream.ReadText(kNameFieldSize));
    // The raster data has no overall size in front of it, so it must be read after both names and
    // before the extension.
    texture->raster = ReadRaster(stream);
    return StreamReadExtension(stream) ? texture : nullptr;
}

void StreamWriteNativeTexture(CByteWriter& stream, const kit::CTexture& texture) {
    // Checked before the chunk is opened, since WriteRaster takes the raster by reference and
    // needs one to exist.
    ORMO_CHECK_MSG(texture.raster, "texture \"%s\" has no raster", texture.GetName().c_str());
    const CChunkScope chunk(stream, kChunkNativeTexture);
    {
        const CChunkScope record(stream, kChunkStruct);
        stream.WriteU32(kNativePlatformId);
        stream.WriteU32(texture.sampling.ToWord());
        stream.WriteText(texture.GetName(), kNameFieldSize);
        stream.WriteText(texture.GetMaskName(), kNameFieldSize);
        WriteRaster(stream, *texture.raster);
    }
    StreamWriteEmptyExtension(stream);
}

}  // namespace ormo
