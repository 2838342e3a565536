/*
 * Checks how texts are set, drawn and stamped, and how fonts are found, using the block font of
 * the fixture so that results can be counted or written as cells. Layout is tested on the
 * typesetter alone, which turns a font face, a text and a layout into placed glyphs. Drawing goes
 * through texts that the font manager makes and the camera renders, and stamping writes into a
 * texture without a camera. Error tests read the message log, which has to be emptied between
 * cases.
 */
#include "engine/text/font.h"
#include "engine/text/object_string.h"
#include "engine/text/utf8.h"
#include "platform/kit/texture.h"
#include "tests/engine/gui/text_fixture.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/engine/core_with_kinds.h"
#include "tests/support/platform/broken_contract.h"

namespace ormo {
namespace {

constexpr int kLetterPixels = 8 * 10;

class Text : public CTextTest {
protected:
    void SetUp() override {
        CTextTest::SetUp();
        m_font = m_fonts->LoadFont("Blocks", "fonts/blocks.fmp");
        ASSERT_TRUE(m_font) << PopError();
    }

    // The font is loaded as "Blocks" and asked for as "BLOCKS", so each text made here also relies
    // on names being matched in any case.
    OrmoPtr<CObjectString> Place(std::string_view text, const TextLayout& layout = {}, float x = 0) {
        const OrmoPtr<CObjectString> placed = m_fonts->CreateText(text, "BLOCKS", layout);
        placed->GetFrame()->SetMatrix(OnMenuPlane(x, 0));
        return placed;
    }

    /// The block as rows of 10 x 16 cells, '#' for a letter.
    std::string Cells(std::string_view text, const TextLayout& layout, uint32_t firstLine = 0) {
        CTypesetter typesetter;
        typesetter.Set(m_font->GetFace(), text, layout, firstLine);
        // The typesetter measures in units of the font map, which are twice those of the layout
        // because of the map's scale of 2. A cell of 10 x 16 is therefore 20 x 32 here, and a
        // layout width of 40 gives four columns.
        const auto columns = static_cast<size_t>(typesetter.GetWidth() / 20);
        std::string cells;
        for (float y = 0; y < typesetter.GetHeight(); y += 32) cells += std::string(columns, '.') + '|';
        for (const PlacedGlyph& glyph : typesetter.GetGlyphs()) {
            const auto row = static_cast<size_t>((glyph.y + typesetter.GetHeight() / 2) / 32);
            // Glyphs are placed around the centre of the block, so half its size is added first.
            // Each row takes one character more than its columns for the '|'. A glyph outside the
            // block makes at() throw or lands on a wrong cell.
            cells.at(row * (columns + 1) + static_cast<size_t>((glyph.x + typesetter.GetWidth() / 2) / 20)) = '#';
        }
        return cells;
    }

    OrmoPtr<CFont> m_font;
};

TEST_F(Text, WrapsJustifiesAndScrolls) {
    const struct {
        const char* text;
        TextLayout layout;
        const char* cells;
        uint32_t firstLine = 0;
    } kCases[] = {
        {"", {}, ""},
        {"aaa\n\na", {}, "###|...|.#.|"},
        {"a?\xC3\xA9\xE9\xC3", {}, "###|"},
        {"aa b  aaa bb", {40, 0, kJustifyLeft}, "##.#|###.|##..|"},
        {"aa b  aaa bb", {40, 0, kJustifyRight}, "##.#|.###|..##|"},
        {"aaaaaaaaa", {40, 0, kJustifyLeft}, "####|####|#...|"},
        {" a", {40, 48, kJustifyLeft, kJustifyMiddle}, "....|.#..|....|"},
        {"a", {40, 32, kJustifyLeft, kJustifyBottom}, "....|#...|"},
        {"aa", {.width = 40, .justification = kJustifyLeft, .spacing = 10}, "#.#.|"},
        {"a\naa\naaa\naaaa", {40, 32, kJustifyLeft}, "##..|###.|", 1},
        {"a\naa\naaa\naaaa", {40, 32, kJustifyLeft}, "###.|####|", 99},
    };
    for (const auto& c : kCases) EXPECT_EQ(Cells(c.text, c.layout, c.firstLine), c.cells) << c.text;
    EXPECT_EQ(Place("ab", {.width = 1})->GetLineCount(), 2u) << "a line takes a letter however narrow it is";
}

TEST_F(Text, IsDrawnOnWholePixelsUnlessSnappingIsOff) {
    const OrmoPtr<CObjectString> text = Place("ab a", {}, 100.4f);
    text->SetColor({255, 0, 0, 255});
    const test::CPicture snapped = Draw(text.Get());
    EXPECT_EQ(snapped.Count(IsColor(255, 0, 0)), 3 * kLetterPixels);
    // The text is 40 wide around x 100.4, so it starts at pixel 400.4 and is snapped to 400. The
    // letter begins 1 further right and 3 below the line's top at 232, which gives (401, 235).
    EXPECT_THAT(snapped.At(401, 235), IsColor(255, 0, 0));
    EXPECT_THAT(snapped.At(400, 235), IsColor(0, 0, 0));
    EXPECT_THAT(snapped.At(401, 234), IsColor(0, 0, 0));

    m_font->SetOpacity(0.5f);
    // The opacity belongs to the font and reaches a text that was made before it was set.
    EXPECT_EQ(Draw(text.Get()).Count(IsColor(127, 0, 0)), 3 * kLetterPixels);
    text->SetPixelSnap(false);
    EXPECT_LT(Draw(text.Get()).Count(IsColor(127, 0, 0)), 3 * kLetterPixels);
}

TEST_F(Text, LettersOfAPageShareABillboardThatLaterTextsReuse) {
    const OrmoPtr<CObjectString> text = Place("abWba");
    ASSERT_EQ(text->GetLetterCount(), 5u);
    EXPECT_EQ(text->GetLetter(0), text->GetLetter(4));
    EXPECT_NE(text->GetLetter(0), text->GetLetter(2));
    EXPECT_FALSE(text->GetLetter(5));

    CAllocationCounter allocations;
    text->SetText("ba");
    EXPECT_EQ(text->GetLetterCount(), 2u);
    // Taken before anything is drawn, so that the count covers the change of text and not the
    // rendering.
    EXPECT_EQ(allocations.Take(), 0u);
    // The large "W" would add far more white, so this also shows that its billboard no longer
    // draws anything.
    EXPECT_EQ(Draw(text.Get()).Count(IsColor(255, 255, 255)), 2 * kLetterPixels);
}

TEST_F(Text, IsStampedIntoATextureTexelForTexel) {
    const OrmoPtr<ITexture> texture =
        GetSystemPtr<CCore>()->CreateTexture(128, 128, kFormatA8R8G8B8, kAlphaGraded, {0, 0, 0, 1}, false);
    EXPECT_FALSE(texture->DrawText(64, 64, "a", "Unknown", kColorWhite));
    ASSERT_TRUE(texture->DrawText(64, 64, "aaa\nb", "Blocks", {1, 0, 0, 1}));
    const test::CPicture picture(*texture->GetTexture()->raster);
    // One unit of the font map is one texel here, without the scale of 2. The first line is 60
    // wide and starts at (34, 32), so its first letter covers 36 to 51 across and 38 to 57 down.
    EXPECT_THAT(picture.At(44, 48), IsColor(255, 0, 0));
    EXPECT_THAT(picture.At(64, 80), IsColor(255, 0, 0));
    EXPECT_THAT(picture.At(44, 80), IsColor(0, 0, 0));
}

TEST_F(Text, IsStampedIntoATextureByTheLettersOfTheEnginesCoreAndWithoutThemBreaksAContract) {
    const OrmoPtr<ITexture> texture =
        GetSystemPtr<CCore>()->CreateTexture(128, 128, kFormatA8R8G8B8, kAlphaGraded, {0, 0, 0, 1}, false);
    EXPECT_TRUE(texture->DrawText(64, 64, "a", "Blocks", kColorWhite));

    const RenderKinds none;
    const test::CCoreWithKinds core(none);
    // The texture is the one that was just drawn into, so what counts is the core in place at the
    // time of the call and not the one that made the texture.
    EXPECT_BROKEN_CONTRACT((void)texture->DrawText(64, 64, "a", "Blocks", kColorWhite),
                           "no maker of the letters of texts was registered");
}

TEST_F(Text, ALaterFontHidesAnEarlierOneOfItsNameUntilItIsUnloaded) {
    const OrmoPtr<CFont> later = m_fonts->LoadFont("blocks", "fonts/blocks.fmp");
    // Both fonts come from one file and share one face, so only the font objects tell them apart.
    EXPECT_EQ(&later->GetFace(), &m_font->GetFace());
    EXPECT_EQ(m_fonts->FindFont("Blocks"), later);
    m_fonts->UnloadFont(later);
    EXPECT_EQ(m_fonts->FindFont("Blocks"), m_font);
}

TEST_F(Text, ADamagedFontMapFailsWithItsName) {
    const std::string head = R"(<fontmap image="blocks.png" lineHeight="9">)";
    // In order: an element left open, no glyphs, a glyph without a code, one that reaches column
    // 258 of a sheet of 256, a y whose sum with the height exceeds 32 bits, a negative width, a
    // missing image and a scale of zero.
    for (const std::string& map : {
             head,
             head + "</fontmap>",
             head + R"(<glyph width="4" height="4"/></fontmap>)",
             head + R"(<glyph code="65" x="250" width="8" height="8"/></fontmap>)",
             head + R"(<glyph code="65" y="2147483647" width="8" height="8"/></fontmap>)",
             head + R"(<glyph code="65" width="-8" height="8"/></fontmap>)",
             std::string(R"(<fontmap image="none.png" lineHeight="9"><glyph code="65"/></fontmap>)"),
             std::string(R"(<fontmap image="blocks.png" lineHeight="9" scale="0"><glyph code="65"/></fontmap>)"),
         }) {
        test::WriteFile("fonts/damaged.fmp", map);
        EXPECT_FALSE(m_fonts->LoadFont("Damaged", "fonts/damaged.fmp")) << map;
        EXPECT_THAT(PopError(), testing::HasSubstr("damaged.fmp"));
        // One failure may log several messages. The rest is drained so that the next map is judged
        // by its own first message.
        while (!PopError().empty()) {
        }
    }
}

TEST(Utf8, ALetterIsTakenOnlyOffATextThatHasOne) {
    std::string_view text = "\xC3\xA9";
    EXPECT_EQ(TakeLetter(text), U'\u00E9');
    // The first call took both bytes off the view, so it is empty now.
    EXPECT_BROKEN_CONTRACT(TakeLetter(text), "!text.empty()");
}

}  // namespace
}  // namespace ormo
