// The two fonts whose letters are pictures of keys and buttons.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/base/input/key_names.h"
#include "tools/datagen/fonts/font_sheets.h"

namespace datagen {
namespace {

// In texels.
constexpr int kKeyHeight = 22 * kFontScale;
constexpr int kBaseline = 17 * kFontScale;
// Left clear on every side of a key. LayOut() sets glyphs edge to edge, so nothing but this keeps
// two keys apart in the sheet.
constexpr float kMargin = 1;
constexpr float kRim = 2.5f;
// For both sides together: 8 texels each, of which the margin and the rim take 3.5.
constexpr float kLabelPadding = 16;
constexpr float kLetterSize = 28;
constexpr float kWordSize = 22;

struct KeyLook {
    kit::Color face;
    kit::Color label;
    float cornerRadius;
};

constexpr kit::Color kRimColor{20, 20, 28, 255};
// 22 - 1 = 21 is half the height inside the margin, so a square key becomes a circle and a wider
// one a capsule.
constexpr float kRound = kKeyHeight / 2 - kMargin;
constexpr KeyLook kKeyCap{{236, 238, 242, 255}, kRimColor, 9};
constexpr KeyLook kDirectionPad{{88, 94, 110, 255}, kit::kWhite, 9};
constexpr KeyLook kPadButtons[] = {
    {{40, 110, 220, 255}, kit::kWhite, kRound},
    {{36, 150, 60, 255}, kit::kWhite, kRound},
    {{210, 48, 44, 255}, kit::kWhite, kRound},
    {{245, 200, 40, 255}, kRimColor, kRound},
};

struct Key {
    char letter;
    std::string_view label;
};

/// Drawn over the named keys' words, which only prompts in another font spell out.
constexpr Key kArrowKeys[] = {{'u', "\u2B06"}, {'j', "\u2B07"}, {'h', "\u2B05"}, {'k', "\u27A1"}};

// In pixels, unlike the sizes above, because RenderGlyph() enlarges by kFontScale: this outline
// comes out 2.5 texels thick, like kRim.
const TextStyle kSignStyle{.size = 18, .outline = 1.25f};

/// A clear picture as high as a line, and at least `width` wide.
GlyphPicture MakePicture(float width) {
    // Rounded up to whole pixels, so that the advance is a multiple of kFontScale: a width of 47.3
    // gives 24 pixels, or 48 texels.
    const int whole = static_cast<int>(std::ceil(width / kFontScale)) * kFontScale;
    // The top lies a whole baseline above the pen, which is the top of the line. The advance
    // equals the width, so keys side by side touch but don't overlap.
    return {CCanvas(whole, kKeyHeight), 0, -kBaseline, whole};
}

GlyphPicture DrawKey(std::string_view label, float size, const KeyLook& look) {
    const TextStyle style{.size = size, .color = look.label};
    // A short label gets a square key of 44 by 44 texels; a longer one widens it.
    GlyphPicture picture = MakePicture(std::max<float>(MeasureText(label, style) + kLabelPadding, kKeyHeight));
    const Vec2 extent = picture.image->GetSize();
    // The face is painted over a full shape in the rim's colour. Its radius is smaller by the
    // rim's thickness, which keeps the rim equally thick round the corners.
    picture.image->RoundedRect(Vec2(kMargin), extent - kMargin, look.cornerRadius, kRimColor)
        .RoundedRect(Vec2(kMargin + kRim), extent - (kMargin + kRim), look.cornerRadius - kRim, look.face);
    DrawText(*picture.image, label, extent / 2.0f, style);
    return picture;
}

GlyphPicture DrawWord(std::string_view word) {
    const TextStyle style{.size = kLetterSize, .outline = kRim};
    GlyphPicture picture = MakePicture(MeasureText(word, style) + kLabelPadding);
    DrawText(*picture.image, word, picture.image->GetSize() / 2.0f, style);
    return picture;
}

}  // namespace

FontSheet DrawKeyboardFont() {
    FontSheet sheet{kKeyHeight, kBaseline};
    for (const char letter : std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ;'[]-=`\\")) {
        sheet.glyphs[letter] = DrawKey(std::string(1, letter), kLetterSize, kKeyCap);
    }
    for (const auto& [letter, label] : zb_skateboarding::kKeyWords)
        sheet.glyphs[letter] = DrawKey(label, kWordSize, kKeyCap);
    // Must follow the loop over the words: a later picture replaces an earlier one for the same
    // letter.
    for (const auto& [letter, label] : kArrowKeys) sheet.glyphs[letter] = DrawKey(label, kLetterSize, kKeyCap);
    for (const char letter : {' ', '+', ','}) sheet.glyphs[letter] = RenderGlyph(letter, kSignStyle, kFontScale);
    sheet.glyphs['i'] = DrawWord("or");
    return sheet;
}

FontSheet DrawGamePadFont() {
    // A game-pad player's bindings may name keys too.
    FontSheet sheet = DrawKeyboardFont();
    char digit = '1';
    for (const KeyLook& look : kPadButtons) {
        // Replaces the keyboard's key for the same digit, so "1" to "4" can't show as keys in this
        // font.
        sheet.glyphs[digit] = DrawKey(std::string(1, digit), kLetterSize, look);
        ++digit;
    }
    for (const auto& [letter, label] : kArrowKeys) sheet.glyphs[letter] = DrawKey(label, kLetterSize, kDirectionPad);
    sheet.glyphs['O'] = sheet.glyphs['i'];
    return sheet;
}

}  // namespace datagen
