/*
 * Checks textures by the texels they end up with: a test makes a texture or a paletted picture,
 * draws on it or changes it, and reads single pixels back through Texel. Several tests change one
 * object and look through another, such as a clone or a texture made from the picture, so what is
 * shared and what is copied decides the outcome. Sizes, names, palettes and animation frames are
 * also tried just past their limits or with unusual values.
 */
#include <gtest/gtest.h>

#include "engine/render/texture/palette.h"
#include "engine/render/texture/texture_anim.h"
#include "engine/render/texture/texture_image.h"
#include "platform/kit/image.h"
#include "tests/engine/render/model_builder.h"

namespace ormo {
namespace {

OrmoPtr<ITexture> Filled(uint32_t size, const Color& color) {
    return Core()->CreateTexture(size, size, kFormatA8R8G8B8, kAlphaGraded, color, false);
}

kit::Color Texel(const ITexture& texture, int x, int y) {
    return texture.GetTexture()->raster->ToImage()->GetPixel(x, y);
}

TEST(Texture, IsCreatedAtAPowerOfTwoInItsColour) {
    for (const PixelFormat format : {kFormatR5G6B5, kFormatA1R5G5B5, kFormatR8G8B8, kFormatA8R8G8B8, kFormatA4R4G4B4}) {
        SCOPED_TRACE(format);
        const auto texture = Core()->CreateTexture(100, 60, format, kAlphaNone, {1, 0, 0, 1}, false);
        EXPECT_EQ(texture->GetWidth(), 128u);
        EXPECT_EQ(texture->GetHeight(), 64u);
        EXPECT_EQ(texture->GetFormat(), format);
        // (127, 63) lies outside the 100 by 60 asked for, so the colour has to fill the enlarged
        // texture too.
        EXPECT_EQ(Texel(*texture, 127, 63), kRed);
    }
    EXPECT_FALSE(Filled(0, {}));
    EXPECT_FALSE(Filled(1 << 20, {}));
}

TEST(Texture, CutsOffWhatDoesNotFitAndSharesItsPixelsWithAClone) {
    const auto canvas = Filled(8, {0, 0, 1, 1});
    const auto clone = QueryPtr<ITexture>(canvas->Clone(kCloneShared));
    const auto stamp = Filled(16, kColorWhite);
    EXPECT_FALSE(clone->DrawTexture(stamp, 8, 0, kColorWhite));
    EXPECT_TRUE(clone->DrawTexture(stamp, 0, 0, {1, 1, 1, 0}));
    // Only column 7 and rows 2 to 7 of the white stamp fit, tinted red. The draw before it has
    // alpha 0: it succeeds and changes nothing.
    EXPECT_TRUE(clone->DrawTexture(stamp, 7, 2, {1, 0, 0, 1}));
    EXPECT_EQ(Texel(*canvas, 6, 2), kBlue);
    EXPECT_EQ(Texel(*canvas, 7, 1), kBlue);
    EXPECT_EQ(Texel(*canvas, 7, 7), kRed);
    EXPECT_EQ(Texel(*canvas->Copy(kFormatR5G6B5, kAlphaNone), 7, 7), kRed);
}

TEST(Texture, NamesTheKitTextureAfterTheFileStem) {
    const auto texture = Filled(1, {});
    texture->SetName("skaters/custom\\Shirt.png");
    EXPECT_EQ(texture->GetTexture()->GetName(), "Shirt");
    EXPECT_EQ(texture->GetName(), "skaters/custom\\Shirt.png");
}

TEST(TextureImage, WritesItsPaletteThroughToThePicture) {
    const auto create = [](int depth) {
        return CreateInitialised<CTextureImage>("", CreateObject<CRwImageWrapper>(kit::CImage::Create(2, 2, depth)));
    };
    const auto image = create(8);
    image->GetPixels()->Set(0, 5);
    // Colours are cut to bytes without clamping: 0.999 * 255 is 254.7 and gives 254, and 1.5 * 255
    // is 382, whose low eight bits are 126.
    EXPECT_TRUE(image->GetPalette()->GetColors()->Set(5, {1, 0.999f, 1.5f, 1}));
    EXPECT_EQ(Texel(*image->CreateTexture(), 0, 0), (kit::Color{255, 254, 126, 255}));

    const auto small = create(4);
    small->CopyPaletteFrom(image->GetPalette());
    EXPECT_EQ(small->GetImage()->GetPalette()[5].b, 126);
    EXPECT_EQ(small->GetFormat(), kFormatNone);
    EXPECT_FALSE(create(32)->GetPalette());
}

TEST(TextureAnim, GivesNoTextureForAMissingFrameOrPageAndClonesBothWays) {
    const auto page = Filled(1, {});
    const auto book = CreateInitialised<CTextureAnim>("book");
    book->AddTextureFrame(page, {}, {1, 1, 0});
    book->AddFrame(0, {0.5f, 0, 0}, {1, 1, 0});
    const auto shared = QueryPtr<ITextureAnim>(book->Clone(kCloneShared));
    const auto copy = QueryPtr<ITextureAnim>(book->Clone(kCloneCopy));
    // Added after both clones were made, so the shared one showing three frames proves that it
    // uses the same list. Page -1 gives no texture, just like frame 3, which is past the end.
    book->AddFrame(-1, {}, {});

    EXPECT_FALSE(book->GetFrameAt(2).texture);
    EXPECT_FALSE(book->GetFrameAt(3).texture);
    EXPECT_EQ(shared->GetFrames()->GetSize(), 3u);
    EXPECT_EQ(copy->GetTextures()->GetSize(), 2u);
    EXPECT_EQ(copy->GetFrameAt(1).texture.Get(), page.Get());
    EXPECT_EQ(copy->GetFrameAt(1).uvMin.x, 0.5f);
}

}  // namespace
}  // namespace ormo
