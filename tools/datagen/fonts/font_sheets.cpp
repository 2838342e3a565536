#include "tools/datagen/fonts/font_sheets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/io/text.h"
#include "tools/datagen/fonts/game_fonts.h"

namespace datagen {
namespace {

using ormo::Format;

constexpr int kSheetWidth = 512;
constexpr float kLineSpacing = 1.1f;
constexpr std::u32string_view kSigns = U"\u00A9\u00AE\u00B0\u00E9\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u2122";

FontSheet DrawTextFont(const GameFont& font) {
    const auto size = static_cast<float>(font.size);
    const TextStyle style{
        .size = size, .color = font.color, .outline = font.outlined ? std::clamp(size / 14, 1.0f, 3.0f) : 0};
    const float lineHeight = std::round(size * kLineSpacing);

    FontSheet sheet;
    sheet.lineHeight = static_cast<int>(lineHeight) * kFontScale;
    sheet.baseline = static_cast<int>((lineHeight + size * kCapitalHeight) / 2) * kFontScale;
    for (char32_t letter = ' '; letter <= '~'; ++letter) sheet.glyphs[letter] = RenderGlyph(letter, style, kFontScale);
    for (const char32_t letter : kSigns) sheet.glyphs[letter] = RenderGlyph(letter, style, kFontScale);
    return sheet;
}

/// Where each glyph goes in the image, in rows; the last rectangle is the image's own.
std::vector<kit::Rect> LayOut(const FontSheet& sheet) {
    std::vector<kit::Rect> areas;
    int x = 0, y = 0, bottom = 1;
    for (const auto& [letter, glyph] : sheet.glyphs) {
        const int width = glyph.image ? glyph.image->GetWidth() : 0;
        const int height = glyph.image ? glyph.image->GetHeight() : 0;
        if (x + width > kSheetWidth) {
            x = 0;
            y = bottom;
        }
        areas.push_back({x, y, width, height});
        x += width;
        bottom = std::max(bottom, y + height);
    }
    areas.push_back({0, 0, kSheetWidth, bottom});
    return areas;
}

std::span<const uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void WriteFont(const std::string& file, const FontSheet& sheet, const auto& write) {
    const std::vector<kit::Rect> areas = LayOut(sheet);
    const auto image = kit::CImage::Create(areas.back().width, areas.back().height);
    std::string map = Format("<fontmap image=\"%s.png\" scale=\"%d\" lineHeight=\"%d\" spacing=\"0.0\">\n",
                             file.c_str(), kFontScale, sheet.lineHeight);

    auto area = areas.begin();
    for (const auto& [letter, glyph] : sheet.glyphs) {
        for (int y = 0; y < area->height; ++y) {
            std::ranges::copy(glyph.image->GetRow(y), &image->GetRow(area->y + y)[area->x * sizeof(kit::Color)]);
        }
        map += Format(
            "\t<glyph code=\"%u\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" left=\"%d\" top=\"%d\" "
            "advance=\"%d\"/>\n",
            static_cast<uint32_t>(letter), area->x, area->y, area->width, area->height, glyph.left,
            sheet.baseline + glyph.top, glyph.advance);
        ++area;
    }
    write("fonts/" + file + ".png", kit::EncodePng(*image));
    write("fonts/" + file + ".fmp", AsBytes(map + "</fontmap>\n"));
}

std::string FontObject(const std::string& name, const std::string& file, int id) {
    return Format(R"(	<instance tmplt="" name="%s" id="%d">
		<component name="font">
			<property name="fontID" type="string" value="%s"/>
			<property name="resourcePath" type="string" value="%s.fmp"/>
		</component>
	</instance>
)",
                  name.c_str(), id, name.c_str(), file.c_str());
}

}  // namespace

void MakeFontFiles(const std::function<void(std::string_view, std::span<const uint8_t>)>& write) {
    std::string scene = "<osf>\n";
    int id = 0;
    const auto add = [&](std::string_view file, const FontSheet& sheet, std::span<const std::string_view> names) {
        WriteFont(std::string(file), sheet, write);
        for (const std::string_view name : names) {
            if (!name.empty()) scene += FontObject(std::string(name), std::string(file), ++id);
        }
    };
    for (const GameFont& font : kGameFonts) add(font.file, DrawTextFont(font), font.names);
    add("buttons_keyboard", DrawKeyboardFont(), {&kKeyboardFont, 1});
    add("buttons_gamepad", DrawGamePadFont(), {&kGamePadFont, 1});
    write("fonts/fonts.osf", AsBytes(scene + "</osf>\n"));
}

}  // namespace datagen
