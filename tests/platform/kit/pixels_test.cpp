/*
 * Checks images, rasters and textures by sending small known pictures through them and comparing
 * exact bytes, colours and messages. Two small helpers supply a sample picture at a given depth
 * and compare two images as true colour. For the limits on files, PNG and BMP files are put
 * together byte by byte, so that a header can declare a size that its data does not have, while
 * hooks on the memory of SDL and of the kit record the largest block asked for. Files written, the
 * image path, the memory hooks and the current texture dictionary are state beyond a single
 * object, so the order of steps within a test matters.
 */
#include <SDL_stdinc.h>
#include <gmock/gmock.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "platform/kit/image.h"
#include "platform/kit/kit.h"
#include "platform/kit/raster.h"
#include "platform/kit/texture.h"
#include "tests/support/platform/picture.h"

namespace kit {
namespace {

using testing::ElementsAreArray;

constexpr Color kOrange{255, 136, 0, 255};
// The four channels all differ and the alpha is partial, so swapped channels or a lost alpha show
// up in a comparison.
constexpr Color kGlass{17, 34, 51, 68};

/// Three pixels wide, so that rows are padded at depths below 32.
std::shared_ptr<CImage> SmallImage(int depth) {
    auto image = CImage::Create(3, 2, depth);
    if (depth > 8) {
        image->SetPixel(0, 0, kOrange);
        image->SetPixel(2, 1, kGlass);
    } else {
        // Pixels left at index 0 show this black, which is opaque, so a paletted sample has no
        // alpha. The true colour sample has some through kGlass.
        std::ranges::fill(image->GetPalette(), kBlack);
        // Index 5 fits in four bits, so the same picture serves at depths 4 and 8.
        image->GetPalette()[5] = kOrange;
        image->GetRow(0)[0] = 5;
    }
    return image;
}

void ExpectSamePixels(const CImage& actual, const CImage& expected) {
    // Both sides are widened first, because a paletted image and a 32-bit one may show the same
    // picture in different bytes. The comparison is of the pixels' bytes alone, in order and
    // number.
    const auto a = actual.ToTrueColor(), b = expected.ToTrueColor();
    EXPECT_THAT(a->GetPixels(), ElementsAreArray(b->GetPixels()));
}

TEST(KitRaster, EveryFormatStoresItsWordAndReadsBackExactly) {
    // Words are stored low byte first. At 1555 the orange is alpha 1, red 31, green 136 / 8 = 17
    // and blue 0, which makes 0xFE20; at 565 green has six bits, 136 / 4 = 34, which makes 0xFC40.
    // Luminance is the weighted sum 0.299 x 255 + 0.587 x 136, about 156.
    const std::pair<uint32_t, std::vector<uint8_t>> kOrangeAs[] = {
        {kRaster1555, {0x20, 0xFE}},       {kRaster565, {0x40, 0xFC}}, {kRaster4444, {0x80, 0xFF}},
        {kRaster555, {0x20, 0x7E}},        {kRasterLuminance8, {156}}, {kRaster888, {0, 136, 255, 255}},
        {kRaster8888, {0, 136, 255, 255}},
    };
    for (const auto& [format, bytes] : kOrangeAs) {
        SCOPED_TRACE(format);
        const auto raster = CRaster::Create({1, 1, RasterType::kTexture, format});
        raster->Clear(kOrange);
        EXPECT_THAT(raster->GetBytes(), ElementsAreArray(bytes));
        // Widening a channel to eight bits and narrowing it again must give back the same bits, or
        // a raster would drift each time it is read and stored.
        ASSERT_TRUE(raster->SetFromImage(*raster->ToImage()));
        EXPECT_THAT(raster->GetBytes(), ElementsAreArray(bytes));
        // Several of these formats have room for alpha, so the answer must come from the pixels,
        // which are opaque here.
        EXPECT_FALSE(raster->HasAlpha());
    }
    // A format that is not known and a side of zero both give null instead of a raster.
    EXPECT_FALSE(CRaster::Create({1, 1, RasterType::kTexture, 0x0700}));
    EXPECT_FALSE(CRaster::Create({0, 1}));
}

TEST(KitRaster, KeepsAPaletteUntilItIsGivenTrueColor) {
    const auto raster = CRaster::Create({3, 2, RasterType::kTexture, kRaster8888 | kRasterPalette8});
    ASSERT_TRUE(raster->SetFromImage(*SmallImage(8)));
    EXPECT_EQ(raster->GetDepth(), 8);
    ExpectSamePixels(*raster->ToImage(), *SmallImage(8));
    EXPECT_FALSE(raster->HasAlpha());

    // True colour replaces the palette in the same raster, and the alpha of 68 in kGlass then
    // counts.
    ASSERT_TRUE(raster->SetFromImage(*SmallImage(32)));
    ExpectSamePixels(*raster->ToImage(), *SmallImage(32));
    EXPECT_TRUE(raster->HasAlpha());
    // An image of another size, 2 x 2 for a raster of 3 x 2, is refused.
    EXPECT_FALSE(raster->SetFromImage(*CImage::Create(2, 2)));
}

TEST(KitRaster, DecodesCompressedBlocks) {
    const auto firstRow = [](Compression compression, std::vector<uint8_t> block) {
        const auto raster = CRaster::Create({.width = 4, .height = 1, .compression = compression});
        // A raster one row high still takes a whole 4 x 4 block, so the bytes given are padded
        // with zeros to the block's size.
        block.resize(raster->GetBytes().size());
        std::ranges::copy(block, raster->Lock().begin());
        raster->Unlock();
        const auto image = raster->ToImage();
        return std::vector{image->GetPixel(0, 0), image->GetPixel(1, 0), image->GetPixel(2, 0), image->GetPixel(3, 0)};
    };
    using Row = std::vector<Color>;
    // The end colours are 0xF800, red, and 0x001F, blue. 0xE4 is 11 10 01 00 in pairs of bits,
    // read from the lowest, so the four pixels take codes 0, 1, 2 and 3. As the first word is the
    // larger, codes 2 and 3 are thirds between the ends: 255 x 2 / 3 = 170 and 85.
    EXPECT_EQ(firstRow(Compression::kBc1, {0x00, 0xF8, 0x1F, 0x00, 0xE4}),
              (Row{{255, 0, 0}, {0, 0, 255}, {170, 0, 85}, {85, 0, 170}}));
    // With the smaller word first the same codes mean something else: 2 is the middle of the two
    // colours and 3 is transparent black.
    EXPECT_EQ(firstRow(Compression::kBc1, {0x1F, 0x00, 0x00, 0xF8, 0xE4}),
              (Row{{0, 0, 255}, {255, 0, 0}, {127, 0, 127}, {0, 0, 0, 0}}));
    // Alpha is four bits a pixel, low half of the byte first: 0, 1, 8 and 15, each times 17. The
    // colour part is zeros, hence black.
    EXPECT_EQ(firstRow(Compression::kBc2, {0x10, 0xF8}),
              (Row{{0, 0, 0, 0}, {0, 0, 0, 17}, {0, 0, 0, 136}, {0, 0, 0, 255}}));
    // The ends of the alpha are 210 and 0, followed by codes of three bits from the lowest up:
    // 0x0E88 holds 0, 1, 2 and 7. Code 2 is 6/7 of 210, which is 180, and code 7 is 1/7, which is
    // 30.
    EXPECT_EQ(firstRow(Compression::kBc3, {210, 0, 0x88, 0x0E}),
              (Row{{0, 0, 0, 210}, {0, 0, 0, 0}, {0, 0, 0, 180}, {0, 0, 0, 30}}));
}

TEST(KitRaster, MipLevelsAverageTheImage) {
    const auto image = CImage::Create(4, 1);
    image->SetPixel(0, 0, {200, 100, 40, 255});
    const auto raster = CRaster::FromImage(*image, kRasterMipmap);
    ASSERT_EQ(raster->GetLevelCount(), 3);
    // One pixel of four is set and the rest are zero in every channel, so the last level, 4 to 2
    // to 1 pixels wide, holds a quarter: 200 / 4 = 50, and 255 / 4 = 63.75 rounds to 64.
    EXPECT_EQ(raster->ToImage(2)->GetPixel(0, 0), (Color{50, 25, 10, 64}));
    EXPECT_FALSE(raster->ToImage(3));
}

TEST(KitRaster, KeptUploadLevelsAreThoseThatAnUploadWouldMakeUntilThePixelsChange) {
    const auto image = CImage::Create(5, 3);
    image->SetPixel(1, 1, kOrange);
    image->SetPixel(4, 2, kGlass);
    const auto raster = CRaster::FromImage(*image, kRasterMipmap | kRasterAutoMipmap);
    const auto made = raster->MakeUploadLevels();
    ASSERT_EQ(made.size(), 3u);  // 5 x 3, 2 x 1, 1 x 1
    ExpectSamePixels(*made[0], *image);
    ExpectSamePixels(*made[1], *image->NextMipLevel());
    ExpectSamePixels(*made[2], *image->NextMipLevel()->NextMipLevel());

    raster->KeepUploadLevels();
    const auto kept = raster->TakeUploadLevels();
    ASSERT_EQ(kept.size(), made.size());
    for (size_t level = 0; level < kept.size(); ++level) ExpectSamePixels(*kept[level], *made[level]);
    // The vector still holds the first image, so a newly made one cannot turn up at the same
    // address.
    EXPECT_NE(raster->TakeUploadLevels()[0], kept[0]);  // taken once, then made anew

    raster->KeepUploadLevels();
    const auto other = CImage::Create(5, 3);
    // New pixels must drop the levels kept just before, or the old picture would be uploaded.
    ASSERT_TRUE(raster->SetFromImage(*other));
    ExpectSamePixels(*raster->TakeUploadLevels()[0], *other);

    EXPECT_EQ(CRaster::FromImage(*image)->MakeUploadLevels().size(), 1u);
    EXPECT_EQ(CRaster::FromImage(*image, kRasterMipmap)->MakeUploadLevels().size(), 3u);  // stored, none made
}

TEST(KitImage, NextMipLevelFiltersLinearlyAtEachPixelsCentre) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<uint8_t> reds;  // row by row
        std::vector<uint8_t> expected;
    };
    // In the first case the rows give 164.5 and 165.5, rounded to 165 and 166, and these give 166;
    // columns first would give 165. Five into two puts the centres at 0.75 and 3.25, counted from
    // the first pixel's centre: 0.75 x 100 = 75, and 0.75 x 200 + 0.25 x 40 = 160. Three into one
    // gives 20, where a mean would give 40.
    const Case kCases[] = {
        {"along the rows first, each half rounded up", 2, 2, {165, 164, 165, 166}, {166}},
        {"an odd width: the centre falls between two pixels", 5, 1, {0, 100, 0, 200, 40}, {75, 160}},
        {"three into one: the centre is the middle pixel", 3, 1, {10, 20, 90}, {20}},
        {"a side of one pixel stays one pixel", 1, 4, {0, 3, 9, 9}, {2, 9}},
        {"one pixel is copied", 1, 1, {77}, {77}},
    };
    for (const auto& [what, width, height, reds, expected] : kCases) {
        SCOPED_TRACE(what);
        const auto image = CImage::Create(width, height);
        for (int index = 0; index < width * height; ++index) {
            image->SetPixel(index % width, index / width, {reds[index], 0, uint8_t(255 - reds[index]), 255});
        }
        const auto level = image->NextMipLevel();
        ASSERT_EQ(level->GetWidth() * level->GetHeight(), int(expected.size()));
        for (int index = 0; index < int(expected.size()); ++index) {
            const Color color = level->GetPixel(index % level->GetWidth(), index / level->GetWidth());
            EXPECT_EQ(color.r, expected[index]) << index;
            EXPECT_EQ(color.a, 255);
        }
    }
}

TEST(KitImage, FilesKeepTheirPixelsAndDamagedOnesAreRefused) {
    for (const int depth : {4, 8, 24, 32}) {
        for (const auto& [encode, decode] : {std::pair{&EncodePng, &DecodePng}, std::pair{&EncodeBmp, &DecodeBmp}}) {
            SCOPED_TRACE(depth);
            const std::vector<uint8_t> bytes = encode(*SmallImage(depth));
            const auto image = decode(bytes);
            ASSERT_TRUE(image);
            // Four bits come back as eight and 24 as 32, which is why the pixels are compared as
            // true colour.
            EXPECT_EQ(image->GetDepth(), depth > 8 ? 32 : 8);
            ExpectSamePixels(*image, *SmallImage(depth));
            EXPECT_FALSE(decode(std::span(bytes).first(bytes.size() / 2)));
            EXPECT_FALSE(decode({}));
        }
    }
}

TEST(KitImage, ADamagedImageFileIsNamedOnceOnStderr) {
    EXPECT_TRUE(WriteImage(*SmallImage(32), "whole.png"));
    std::filesystem::copy_file("whole.png", "cut.png");
    std::filesystem::resize_file("cut.png", std::filesystem::file_size("whole.png") / 2);
    std::ofstream("empty.png").close();
    std::filesystem::create_directory("folder.png");
    testing::internal::CaptureStderr();
    // The second round must add nothing to stderr: a faulty file is told of once, though each read
    // of it fails. A missing file is not told of at all.
    for (int time = 0; time < 2; ++time) {
        EXPECT_TRUE(ReadImage("whole.png"));
        EXPECT_FALSE(ReadImage("cut.png"));
        EXPECT_FALSE(ReadImage("empty"));
        EXPECT_FALSE(ReadImage("folder"));
        EXPECT_FALSE(ReadImage("missing"));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The file \"cut.png\" is damaged; it is left out.\n"
              "The file \"empty.png\" is empty; it is left out.\n"
              "The file \"folder.png\" is a folder, not a file; it is left out.\n");
}

TEST(KitImage, AFolderInAnImagesPlaceEndsTheSearchAsADamagedFileDoes) {
    std::filesystem::create_directories("near/stone.png");
    std::filesystem::create_directory("far");
    EXPECT_TRUE(WriteImage(*SmallImage(32), "far/stone.png"));
    EXPECT_TRUE(WriteImage(*SmallImage(32), "far/moss.png"));
    SetImagePath("near;far");
    testing::internal::CaptureStderr();
    // The folder in "near" ends the search although "far" holds a good file of that name. For
    // "moss", "near" has nothing, so the search goes on.
    EXPECT_FALSE(ReadImage("stone"));
    EXPECT_TRUE(ReadImage("moss"));
    const std::string told = testing::internal::GetCapturedStderr();
    SetImagePath("");
    EXPECT_EQ(told, "The file \"near\\stone.png\" is a folder, not a file; it is left out.\n");
}

/// The largest block that SDL asks for while it lives.
class CLargestAllocation {
public:
    CLargestAllocation() {
        // The original functions must be fetched before they are replaced, since the hooks forward
        // to them. A second object alive at the same time would fetch the hooks themselves, which
        // would then call themselves without end.
        SDL_GetMemoryFunctions(&s_malloc, &s_calloc, &s_realloc, &s_free);
        // Freeing is not hooked: blocks come from the original functions, so they can be freed
        // during this object's life or after it.
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, s_free);
        s_largest = 0;
    }
    ~CLargestAllocation() { SDL_SetMemoryFunctions(s_malloc, s_calloc, s_realloc, s_free); }
    size_t Get() const { return s_largest; }

private:
    static void* Malloc(size_t size) {
        Note(size);
        return s_malloc(size);
    }
    static void* Calloc(size_t count, size_t size) {
        Note(count * size);
        return s_calloc(count, size);
    }
    static void* Realloc(void* block, size_t size) {
        Note(size);
        return s_realloc(block, size);
    }
    static void Note(size_t size) { s_largest = std::max(s_largest, size); }

    // SDL takes plain function pointers that carry no object, so what the hooks need is static.
    static inline SDL_malloc_func s_malloc;
    static inline SDL_calloc_func s_calloc;
    static inline SDL_realloc_func s_realloc;
    static inline SDL_free_func s_free;
    static inline size_t s_largest = 0;
};

TEST(KitImage, ABitmapThatDeclaresMorePixelsThanItsFileHoldsIsRefusedBeforeAllocating) {
    constexpr size_t kFileSize = 29;
    const auto bitmap = [](uint32_t infoSize, uint32_t width, uint32_t height) {
        std::vector<uint8_t> bytes = {'B', 'M'};
        // After the two letters come six words of four bytes and then three single bytes, 2 + 24 +
        // 3 = 29, the size declared in the first word.
        for (const uint32_t word : {uint32_t{kFileSize}, 0u, 26u, infoSize, width, height}) {
            for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(word >> shift));
        }
        bytes.insert(bytes.end(), {1, 0, 32});  // one plane; the file ends inside the depth
        return bytes;
    };
    // A header size whose low byte is that of the oldest header, with 16-bit sizes, and 32-bit sizes after it.
    for (const auto& bytes : {bitmap(0x10c, 0x0001'0040, 0x8000), bitmap(40, 0x4000, 0x4000)}) {
        const CLargestAllocation largest;
        EXPECT_FALSE(DecodeBmp(bytes));
        EXPECT_LT(largest.Get(), size_t{1} << 20);
    }
}

/// The largest block of pixels asked for while it serves the kit.
class CLargestPixelBlock : public std::pmr::memory_resource {
public:
    size_t Get() const { return m_largest; }

private:
    void* do_allocate(size_t bytes, size_t alignment) override {
        m_largest = std::max(m_largest, bytes);
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* block, size_t bytes, size_t alignment) override {
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
    }
    // Two resources are equal only if they are the same object, so blocks go back to the one that
    // counted them.
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    size_t m_largest = 0;
};

void AppendBigEndian(std::vector<uint8_t>& bytes, uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(word >> shift));
}

void AppendPngChunk(std::vector<uint8_t>& png, std::string_view type, std::span<const uint8_t> data) {
    AppendBigEndian(png, uint32_t(data.size()));
    // An index outlives the insertions below, which may move the vector's bytes. The check sum
    // covers the type and the data but not the length, so it starts here.
    const size_t typeAt = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    AppendBigEndian(png, uint32_t(crc32(0, &png[typeAt], uInt(png.size() - typeAt))));
}

std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
    constexpr uint8_t kOneBitGrey[] = {1, 0, 0, 0, 0};  // depth, colour type, compression, filter, interlace
    std::vector<uint8_t> header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), std::begin(kOneBitGrey), std::end(kOneBitGrey));
    return header;
}

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kPngHeaderAt = sizeof(kPngSignature);  // the header chunk comes first

/// A whole, valid PNG of `width` x `height` black pixels of one bit each: a few bytes for a great many pixels. They are
/// deflated fast rather than small, so that the file is large enough for its size alone not to refuse what it holds.
std::vector<uint8_t> BlackPng(uint32_t width, uint32_t height) {
    const std::vector<uint8_t> rows(size_t(1 + (width + 7) / 8) * height, 0);  // each row: filter 0, then its bits
    std::vector<uint8_t> deflated(compressBound(uLong(rows.size())));
    // Goes in as the room available and comes out as the bytes used, to which the buffer is then
    // cut.
    uLongf deflatedSize = deflated.size();
    EXPECT_EQ(compress2(deflated.data(), &deflatedSize, rows.data(), uLong(rows.size()), Z_BEST_SPEED), Z_OK);
    deflated.resize(deflatedSize);

    std::vector<uint8_t> png(std::begin(kPngSignature), std::end(kPngSignature));
    AppendPngChunk(png, "IHDR", PngHeader(width, height));
    AppendPngChunk(png, "IDAT", deflated);
    AppendPngChunk(png, "IEND", {});
    return png;
}

/// `png`, whose header is the kit's own, under a header that declares `width` x `height`.
std::vector<uint8_t> UnderHeaderOf(const std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
    constexpr size_t kHeaderChunkSize = 4 + 4 + 13 + 4;  // length, type, data, check sum
    std::vector<uint8_t> header = PngHeader(width, height);
    // Offset 16 skips the chunk's length and type and the two sizes, 4 + 4 + 8, and so lands on
    // the depth. The last two bytes stay as PngHeader wrote them.
    std::copy_n(&png[kPngHeaderAt + 16], 3, &header[8]);  // the picture's own depth, colour type and compression
    std::vector<uint8_t> resized(png.begin(), png.begin() + kPngHeaderAt);
    // The check sum is made anew for the changed header, so a refusal is not due to a wrong sum.
    AppendPngChunk(resized, "IHDR", header);
    resized.insert(resized.end(), png.begin() + kPngHeaderAt + kHeaderChunkSize, png.end());
    return resized;
}

TEST(KitImage, APictureLargerThanAnyOfTheGamesIsRefusedBeforeItsPixelsTakeMemoryAndNamed) {
    constexpr uint32_t kHuge = 16384;
    // A picture of noise, which deflates to no less than its pixels' bytes: as large as a sprite sheet's file is.
    constexpr int kNoiseSide = 128;
    const auto noise = CImage::Create(kNoiseSide, kNoiseSide);
    // The generator starts from a fixed state, so the noise is the same in every run.
    std::ranges::generate(noise->GetPixels(), [state = 1u]() mutable { return uint8_t((state *= 69069u) >> 24); });
    const auto picture = EncodePng(*noise);
    ASSERT_TRUE(DecodePng(UnderHeaderOf(picture, kNoiseSide, kNoiseSide))) << "the header is remade as it was";
    const std::tuple<const char*, std::vector<uint8_t>, const char*> kCases[] = {
        {"zeros.png", BlackPng(kHuge, kHuge), "declares 16384 x 16384 pixels"},
        {"claims.png", UnderHeaderOf(picture, kHuge, kHuge), "declares 16384 x 16384 pixels"},
        {"wide.png", BlackPng(kMaxImageFileSide + 1, 1), "declares 4097 x 1 pixels"},
        {"tall.png", BlackPng(1, kMaxImageFileSide + 1), "declares 1 x 4097 pixels"},
        {"many.png", BlackPng(kMaxImageFileSide, kMaxImageFilePixels / kMaxImageFileSide + 1),
         "declares 4096 x 2049 pixels"},
    };
    // Declared before the image read below, which is therefore destroyed first and can still give
    // its pixels back.
    CLargestPixelBlock largest;
    ASSERT_TRUE(Start(&largest));
    for (const auto& [name, bytes, fault] : kCases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(GetFileSystem()->Write(name, bytes));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ReadImage(name));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("The file \"") + name + "\" " + fault +
                      ", more than 4096 a side or 8388608 in all; it is left out.\n");
    }
    // Not one block of pixels was asked for, so the refusals came from the declared sizes.
    EXPECT_EQ(largest.Get(), 0u);

    // Exactly at both limits, 4096 x 2048 = 8388608 pixels, a file is still read.
    ASSERT_TRUE(
        GetFileSystem()->Write("largest.png", BlackPng(kMaxImageFileSide, kMaxImageFilePixels / kMaxImageFileSide)));
    const auto image = ReadImage("largest.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetHeight(), kMaxImageFilePixels / kMaxImageFileSide);
    EXPECT_EQ(image->GetPixel(kMaxImageFileSide - 1, 0), kBlack);
}

TEST(KitImage, AFileThatHoldsMoreThanItsPixelsCouldTakeIsRefusedAndNamed) {
    // A small picture followed by two mebibytes more of its image data, and one with room to spare.
    std::vector<uint8_t> stuffed = BlackPng(16, 16);
    std::vector<uint8_t> filler(size_t{2} << 20);
    std::ranges::generate(filler, [state = 1u]() mutable { return uint8_t((state *= 69069u) >> 24); });
    // A chunk without data is 12 bytes: length, type and check sum. It is taken off and put back
    // so that the filler lies before the end of the picture.
    std::vector<uint8_t> end(stuffed.end() - 12, stuffed.end());  // the closing chunk
    stuffed.resize(stuffed.size() - 12);
    AppendPngChunk(stuffed, "IDAT", filler);
    stuffed.insert(stuffed.end(), end.begin(), end.end());
    ASSERT_TRUE(GetFileSystem()->Write("stuffed.png", stuffed));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadImage("stuffed.png"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The file \"stuffed.png\" holds " + std::to_string(stuffed.size()) +
                  " bytes, more than an image of 16 x 16 pixels takes (1052704); it is left out.\n");

    // The same picture without the filler is read, so it was the extra data that had the other
    // refused.
    ASSERT_TRUE(GetFileSystem()->Write("plain.png", BlackPng(16, 16)));
    EXPECT_TRUE(ReadImage("plain.png"));
}

TEST(KitTexture, IsReadAlongTheSearchPathWithItsMaskAndSharedWhileInUse) {
    std::filesystem::create_directories("Art/Maps");
    const auto mask = CImage::Create(1, 1);
    mask->SetPixel(0, 0, {90, 90, 90, 255});
    ASSERT_TRUE(WriteImage(*SmallImage(24), "Art/Maps/Brick.bmp"));
    ASSERT_TRUE(WriteImage(*mask, "Art/Maps/holes.png"));
    EXPECT_FALSE(ReadTexture("brick"));

    SetImagePath("nowhere;art\\maps\\");
    SetCurrentTextureDictionary(std::make_shared<CTextureDictionary>());
    auto texture = ReadTexture("brick", "holes");
    ASSERT_TRUE(texture);
    // The alpha is the mask's grey of 90, not the mask's own alpha of 255.
    EXPECT_EQ(texture->raster->ToImage()->GetPixel(0, 0), (Color{255, 136, 0, 90}));
    // Found by name regardless of case, and the same object, even though no mask is named this
    // time.
    EXPECT_EQ(ReadTexture("BRICK"), texture);
    // This was the last owner: the dictionary does not keep a texture alive, so the name is no
    // longer found.
    texture.reset();
    EXPECT_FALSE(FindTexture("brick"));
}

}  // namespace
}  // namespace kit
