/// Draws the fonts of game_fonts.h.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string_view>

#include "tools/datagen/fonts/lettering.h"

namespace datagen {

/// Texels for each pixel at 640 x 480, which keeps text sharp in larger windows.
inline constexpr int kFontScale = 2;

/// Measures are in texels.
struct FontSheet {
    int lineHeight = 0;
    int baseline = 0;  ///< From the top of the line.
    std::map<char32_t, GlyphPicture> glyphs;
};

FontSheet DrawKeyboardFont();
FontSheet DrawGamePadFont();

/// Hands every file of the "fonts" folder to `write`, with its path in the data folder.
void MakeFontFiles(const std::function<void(std::string_view path, std::span<const uint8_t> bytes)>& write);

}  // namespace datagen
