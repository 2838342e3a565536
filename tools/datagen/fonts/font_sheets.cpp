/*
 * Draws a sheet of glyphs for each font, packs it into one image and writes that beside an XML map
 * of where each glyph lies. GenerateFonts() drives it: every sheet, whether from DrawTextFont() or
 * the button fonts, goes through WriteFont(), and its names are gathered in one scene that is
 * written last. LayOut() and WriteFont() both walk the sheet's sorted map, and that shared order
 * is all that ties a rectangle to its letter.
 */
#include "tools/datagen/fonts/font_sheets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/datagen/fonts/game_fonts.h"
#include "tools/datagen/modelling/scene.h"

namespace datagen {
namespace {

constexpr int kSheetWidth = 512;
constexpr float kLineSpacing = 1.1f;
constexpr std::u32string_view kSigns = U"\u00A9\u00AE\u00B0\u00E9\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u2122";

FontSheet DrawTextFont(const GameFont& font) {
    const auto size = static_cast<float>(font.size);
    // The outline is a fourteenth of the size, held between 1 and 3 pixels: size 12 gets 1, size
    // 18 about 1.29, and size 48 gets 3 instead of 3.43.
    const TextStyle style{
        .size = size, .color = font.color, .outline = font.outlined ? std::clamp(size / 14, 1.0f, 3.0f) : 0};
    const float lineHeight = std::round(size * kLineSpacing);

    FontSheet sheet;
    sheet.lineHeight = static_cast<int>(lineHeight) * kFontScale;
    // Centres the capitals in the line. For size 18 the line is 20 pixels and a capital 13.14, so
    // the baseline is at 16.57, cut to 16, or 32 texels.
    sheet.baseline = static_cast<int>((lineHeight + size * kCapitalHeight) / 2) * kFontScale;
    for (char32_t letter = ' '; letter <= '~'; ++letter) sheet.glyphs[letter] = RenderGlyph(letter, style, kFontScale);
    for (const char32_t letter : kSigns) sheet.glyphs[letter] = RenderGlyph(letter, style, kFontScale);
    return sheet;
}

/// Where each glyph goes in the image, in rows; the last rectangle is the image's own.
std::vector<kit::Rect> LayOut(const FontSheet& sheet) {
    std::vector<kit::Rect> areas;
    // The bottom starts at 1, so that the image has a row even if no glyph has a picture.
    int x = 0, y = 0, bottom = 1;
    for (const auto& [letter, glyph] : sheet.glyphs) {
        const int width = glyph.image ? glyph.image->GetWidth() : 0;
        const int height = glyph.image ? glyph.image->GetHeight() : 0;
        // Starts a row below the tallest glyph so far. With three glyphs of 200 by 44, the third
        // would end at 600 and goes to (0, 44). No glyph may be wider than the sheet.
        if (x + width > kSheetWidth) {
            x = 0;
            y = bottom;
        }
        // A blank gets an empty rectangle too, or the later ones would shift against their
        // letters.
        areas.push_back({x, y, width, height});
        x += width;
        bottom = std::max(bottom, y + height);
    }
    areas.push_back({0, 0, kSheetWidth, bottom});
    return areas;
}

void WriteFont(COutput& output, const std::string& file, const FontSheet& sheet) {
    const std::vector<kit::Rect> areas = LayOut(sheet);
    CCanvas image(areas.back().width, areas.back().height);
    XmlElement map{"fontmap", {{"image", file + ".png"}, {"scale", kFontScale}, {"lineHeight", sheet.lineHeight}}};

    auto area = areas.begin();
    for (const auto& [letter, glyph] : sheet.glyphs) {
        if (glyph.image) image.Draw(*glyph.image, area->x, area->y);
        map.Add("glyph", {{"code", letter},
                          {"x", area->x},
                          {"y", area->y},
                          {"width", area->width},
                          {"height", area->height},
                          {"left", glyph.left},
                          {"top", sheet.baseline + glyph.top},
                          {"advance", glyph.advance}});
        ++area;
    }
    output.Write("fonts/" + file + ".png", image.ToPng());
    output.Write("fonts/" + file + ".fmp", EncodeXml(map));
}

}  // namespace

void GenerateFonts(COutput& output) {
    CScene scene;
    const auto add = [&](const std::string& file, const FontSheet& sheet, std::span<const std::string_view> names) {
        WriteFont(output, file, sheet);
        for (const std::string_view name : names) {
            // A font with fewer than four names leaves the rest of its array empty.
            if (name.empty()) continue;
            scene.Add(std::string(name)).AddComponent("font", {{"fontID", name}, {"resourcePath", file + ".fmp"}});
        }
    };
    for (const GameFont& font : kGameFonts) add(std::string(font.file), DrawTextFont(font), font.names);
    add("buttons_keyboard", DrawKeyboardFont(), {&kKeyboardFont, 1});
    add("buttons_gamepad", DrawGamePadFont(), {&kGamePadFont, 1});
    output.Write("fonts/fonts.osf", scene.ToOsf());
}

}  // namespace datagen
