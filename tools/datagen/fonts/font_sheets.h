/// Draws the fonts of game_fonts.h.
#pragma once

#include <map>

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

/// Writes the "fonts" folder.
void GenerateFonts(COutput& output);

}  // namespace datagen
