/*
 * Reads and writes texture chunks, and reads images and two kinds of texture dictionary. A texture
 * chunk has only a sampling word and names, so StreamReadTexture looks the pixels up elsewhere.
 * The image dictionary builds its textures instead: ReadLevels collects the images, MakeRaster
 * makes them the levels of one raster, and MakeTexture adds the names and the sampling. Failure
 * comes back as null, and the stream's own state tells a caller whether reading can go on.
 */
#include "engine/resource/chunks/texture_chunks.h"

#include <algorithm>
#include <bit>

#include "engine/resource/chunks/chunk_fields.h"
#include "engine/resource/chunks/native_texture.h"
#include "engine/resource/chunks/texture_prefetch.h"
#include "platform/kit/image.h"
#include "platform/kit/raster.h"
#include "platform/kit/texture.h"

namespace ormo {
namespace {

// StreamWriteTexture adds this to the sampling word; on reading, the whole word goes to
// ToSampling.
constexpr uint32_t kStoredMipmapsBit = 0x10000;
// The prefetch cuts names to the same length and finds its jobs by the cut name, so the two limits
// must change together.
constexpr size_t kMaxTextureNameLength = 127;
constexpr uint16_t kNativeTextureDevice = 2;
constexpr uint16_t kFirstImageLayout = 0;

using Levels = std::vector<std::shared_ptr<kit::CImage>>;

struct TextureHead {
    std::string name;
    std::string maskName;
    kit::Sampling sampling;
};

/// Reads a whole texture chunk.
TextureHead ReadTextureHead(CByteReader& stream) {
    TextureHead head{.sampling = ToSampling(CRecord(stream).ReadU32())};
    // Only V is filled in here: a U without a mode stays kNone, unlike in ReadFirstLayoutTexture.
    if (head.sampling.addressV == kit::Address::kNone) head.sampling.addressV = head.sampling.addressU;
    head.name = StreamReadString(stream).substr(0, kMaxTextureNameLength);
    head.maskName = StreamReadString(stream).substr(0, kMaxTextureNameLength);
    StreamReadExtension(stream);
    return head;
}

/// Nothing unless every level can be read. Either way the stream is left after the last one, if it is there.
Levels ReadLevels(CByteReader& stream, int32_t count) {
    // A count of zero or less skips the loop and gives no levels, which MakeTexture turns into
    // null.
    Levels levels;
    bool complete = true;
    for (int32_t level = 0; level < count; ++level) {
        const auto header = StreamFindChunk(stream, kChunkImage);
        if (!header) return {};
        const CByteReader atBody = stream;
        std::shared_ptr<kit::CImage> image;
        {
            // The inner block ends `body` before the stream may be put back, so its destructor
            // can't act on the restored position.
            const CChunkBody body(stream, *header);
            image = StreamReadImage(stream);
        }
        // A bad level doesn't stop the loop, because the next texture starts after the last level.
        // With three levels and a bad second one, the third is still read, and the result is
        // empty. The copy restores the reader as it was before the image, and the header's size
        // leads past it.
        if (!levels.emplace_back(std::move(image))) {
            complete = false;
            stream = atBody;
            stream.Skip(header->size);
        }
    }
    return complete ? levels : Levels{};
}

// Needs at least one level. The first one sets the raster's size.
std::shared_ptr<kit::CRaster> MakeRaster(const Levels& levels, kit::Filter filter) {
    const kit::CImage& first = *levels.front();
    if (levels.size() == 1) {
        // A single image gets generated mipmaps unless the filter is one of the two that use none.
        const bool plain = filter == kit::Filter::kNearest || filter == kit::Filter::kLinear;
        return kit::CRaster::FromImage(first, plain ? 0 : kit::kRasterMipmap | kit::kRasterAutoMipmap);
    }

    // The number of levels down to a single pixel: 256 by 64 gives bit_width(256) = 9. Levels
    // stored beyond that are ignored.
    const size_t fullChain = std::bit_width(static_cast<size_t>(std::max(first.GetWidth(), first.GetHeight())));
    auto raster = kit::CRaster::Create({.width = first.GetWidth(),
                                        .height = first.GetHeight(),
                                        .format = kit::kRaster8888 | kit::kRasterMipmap,
                                        .levelCount = static_cast<int>(std::min(levels.size(), fullChain))});
    for (int level = 0; level < raster->GetLevelCount(); ++level) {
        if (raster->SetFromImage(*levels[level], level)) continue;
        // Resampled to the level's size.
        (void)raster->SetFromImage(*levels[level]->Resampled(raster->GetWidth(level), raster->GetHeight(level)), level);
    }
    return raster;
}

std::shared_ptr<kit::CTexture> MakeTexture(const TextureHead& head, const Levels& levels) {
    if (levels.empty()) return nullptr;
    auto texture = std::make_shared<kit::CTexture>(MakeRaster(levels, head.sampling.filter), head.name);
    texture->SetMaskName(head.maskName);
    texture->sampling = head.sampling;
    return texture;
}

std::shared_ptr<kit::CTexture> ReadFirstLayoutTexture(CByteReader& stream) {
    TextureHead head;
    head.name = stream.ReadText(kNameFieldSize);
    head.maskName = stream.ReadText(kNameFieldSize);
    const int32_t levelCount = stream.ReadI32();
    head.sampling = ToSampling(stream.ReadU32());

    // An axis without a mode takes the other's; with neither, both wrap.
    kit::Address& u = head.sampling.addressU;
    kit::Address& v = head.sampling.addressV;
    // V is settled first, so it has a mode by the time U copies it.
    if (v == kit::Address::kNone) v = u == kit::Address::kNone ? kit::Address::kWrap : u;
    if (u == kit::Address::kNone) u = v;
    return MakeTexture(head, ReadLevels(stream, levelCount));
}

std::shared_ptr<kit::CTexture> ReadSecondLayoutTexture(CByteReader& stream) {
    // Here the images come before the names and the sampling, so the levels must be read first.
    const Levels levels = ReadLevels(stream, stream.ReadI32());
    const TextureHead head = StreamReadChunk(stream, kChunkTexture, ReadTextureHead);
    return stream.IsOk() ? MakeTexture(head, levels) : nullptr;
}

}  // namespace

std::shared_ptr<kit::CTexture> StreamReadTexture(CByteReader& stream) {
    const TextureHead head = ReadTextureHead(stream);
    if (!stream.IsOk()) return nullptr;
    // A texture found by name is shared as it is: its sampling stays, and the mask name isn't
    // compared.
    if (auto shared = kit::FindTexture(head.name)) return shared;

    // The prefetch matches name, mask and mipmap switch, so all three must be derived from the
    // chunk as it derives them.
    auto texture = ReadTextureAhead(head.name, head.maskName, kit::UsesMipmaps(head.sampling.filter));
    if (texture) {
        texture->sampling = head.sampling;
    } else {
        RecordStreamError(kErrorTextureNotFound);
    }
    return texture;
}

void StreamWriteTexture(CByteWriter& stream, const kit::CTexture& texture) {
    const CChunkScope chunk(stream, kChunkTexture);
    {
        const CChunkScope record(stream, kChunkStruct);
        // True for a raster of any level count that lacks the automatic flag; a texture without a
        // raster leaves the bit clear.
        const bool storedMipmaps = texture.raster && !(texture.raster->GetFormat() & kit::kRasterAutoMipmap);
        stream.WriteU32(texture.sampling.ToWord() | (storedMipmaps ? kStoredMipmapsBit : 0));
    }
    StreamWriteString(stream, texture.GetName());
    StreamWriteString(stream, texture.GetMaskName());
    StreamWriteEmptyExtension(stream);
}

std::shared_ptr<kit::CTexture> ReadTextureField(CByteReader& stream) {
    if (stream.ReadU32() == 0) return nullptr;
    auto texture = StreamReadChunk(stream, kChunkTexture, StreamReadTexture);
    // After a failed stream the error is left for the caller.
    if (!texture && stream.IsOk()) GetStreamError();  // A missing texture is no error here.
    return texture;
}

void WriteTextureField(CByteWriter& stream, const kit::CTexture* texture) {
    stream.WriteU32(texture != nullptr);
    if (texture) StreamWriteTexture(stream, *texture);
}

std::shared_ptr<kit::CTextureDictionary> StreamReadTexDictionary(CByteReader& stream) {
    CRecord record(stream);
    const uint16_t count = record.ReadU16();
    const uint16_t device = record.ReadU16();
    // Native pixels suit one device, so a dictionary for another is refused before any texture is
    // read.
    if (device != kAnyTextureDevice && device != kNativeTextureDevice) return StreamFail(stream);

    auto dictionary = std::make_shared<kit::CTextureDictionary>();
    for (uint16_t i = 0; i < count; ++i) {
        auto texture = StreamReadChunk(stream, kChunkNativeTexture, StreamReadNativeTexture);
        if (!texture) return nullptr;
        dictionary->Add(std::move(texture));
    }
    return StreamReadExtension(stream) ? dictionary : nullptr;
}

std::shared_ptr<kit::CImage> StreamReadImage(CByteReader& stream) {
    StreamFindChunk(stream, kChunkStruct);
    const int32_t width = stream.ReadI32();
    const int32_t height = stream.ReadI32();
    const int32_t depth = stream.ReadI32();
    const int32_t stride = stream.ReadI32();
    if (depth != 4 && depth != 8 && depth != 32) return StreamFail(stream, kErrorImageDepth);
    // Compared in bits, and in 64 bits so that large sizes can't overflow. At width 100 and depth
    // 32 a row needs 3200 bits: a stride of 400 passes, one of 399 gives 3192 and fails.
    const bool rowsHoldThePixels = stride > 0 && int64_t{stride} * 8 >= int64_t{width} * depth;
    if (!rowsHoldThePixels || !stream.CanHold(height, stride)) return StreamFail(stream);

    auto image = kit::CImage::Create(width, height, depth);
    if (!image) return StreamFail(stream);
    // The file's rows and the image's may differ in length. With strides of 16 and 12, each row
    // takes 16 bytes from the stream and copies 12. The CanHold check above ensures that `first`
    // has enough bytes to cut from.
    const size_t rowSize = std::min(stride, image->GetStride());
    for (int y = 0; y < height; ++y)
        std::ranges::copy(stream.ReadBytes(stride).first(rowSize), image->GetRow(y).begin());
    if (depth == 4) {
        // Each index has a byte to itself, and only its low four bits count: 0xF3 becomes 3.
        for (uint8_t& index : image->GetPixels()) index &= 0x0F;
    }
    // The palette follows the pixels, and the image decides how many bytes it takes.
    ReadFields<uint8_t>(stream, image->GetPalette());
    return StreamCheck(stream) ? image : nullptr;
}

std::shared_ptr<kit::CTextureDictionary> StreamReadPITexDictionary(CByteReader& stream) {
    const CStreamRaiser dictionaryErrors(kPluginImageDictionary);
    const uint16_t count = stream.ReadU16();
    // Any other value selects the second layout.
    const bool firstLayout = stream.ReadU16() == kFirstImageLayout;
    if (!StreamCheck(stream)) return nullptr;

    auto dictionary = std::make_shared<kit::CTextureDictionary>();
    for (uint16_t i = 0; i < count && stream.IsOk(); ++i) {
        const auto readTexture = [&] {
            // Lives for one texture only, so the StreamFail below runs with `dictionaryErrors` in
            // effect again.
            const CStreamRaiser textureErrors(kPluginCore);
            return firstLayout ? ReadFirstLayoutTexture(stream) : ReadSecondLayoutTexture(stream);
        };
        if (auto texture = readTexture()) {
            dictionary->Add(std::move(texture));
        } else if (!firstLayout) {
            // The second layout gives up at the first null, whether the stream or just one image
            // failed.
            return StreamFail(stream);
        }
    }
    // In the first layout a stream that fails midway ends the loop, and the textures read until
    // then are still returned.
    return dictionary;
}

}  // namespace ormo
