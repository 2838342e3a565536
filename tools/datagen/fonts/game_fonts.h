/// The game's fonts. Each becomes "fonts/<file>.fmp" and ".png", and "fonts/fonts.osf" is a scene with a font component
/// for every name: load that scene once and keep it, and any caption can use any of them.
///
/// All are a bold sans serif with printable ASCII and a few signs (copyright, trade marks, curly quotes, dashes). The
/// size is in pixels at 640 x 480; a line is 1.1 times as high, and a capital about 0.7 times as wide. The white fonts
/// take a caption's tint. Stamped into a texture, a text is twice its size: the sheets have two texels to a pixel.
#pragma once

#include <array>
#include <string_view>

#include "platform/kit/types.h"

namespace datagen {

struct GameFont {
    std::string_view file;
    int size;
    kit::Color color;
    bool outlined;  ///< In black.
    std::array<std::string_view, 4> names;
};

inline constexpr kit::Color kFontGrey{165, 165, 170, 255};
inline constexpr kit::Color kFontGreen{110, 235, 90, 255};
inline constexpr kit::Color kFontYellow{255, 220, 50, 255};

inline constexpr GameFont kGameFonts[] = {
    {"block_12", 12, kit::kWhite, true, {"Block_12"}},
    {"block_14", 14, kit::kWhite, true, {"Block_14"}},
    {"block_18",
     18,
     kit::kWhite,
     true,
     {"Block_18", "BlockBE_18_white_blkoutline", "BLOCKBE_18px_White_w_Blackstroke", "BlockBE_18pt_white_W_Black"}},
    {"block_24", 24, kit::kWhite, true, {"Block_24"}},
    {"block_32", 32, kit::kWhite, true, {"Block_32"}},
    {"block_48", 48, kit::kWhite, true, {"Block_48"}},
    {"plain_14", 14, kit::kWhite, false, {"Plain_14"}},
    {"plain_18", 18, kit::kWhite, false, {"Plain_18"}},
    {"block_18_grey", 18, kFontGrey, true, {"BlockBE_18_grey_blkoutline", "BlockBE_18pt_gray_W_Black"}},
    {"block_18_green", 18, kFontGreen, true, {"BlockBE_18_green_blkoutline", "BLOCKBE_18px_Green_w_blackstroke"}},
    {"block_18_yellow", 18, kFontYellow, true, {"BlockBE_18_yellow"}},
    {"block_24_yellow", 24, kFontYellow, true, {"BlockBE_24_yellow"}},
};

/// The button fonts show the input manager's key texts as pictures of keys, 22 pixels high. "+" and "," stay signs, and
/// "i" reads "or". In the game pad's font so does "O", the digits 1 to 4 are buttons and the arrows are its pad.
inline constexpr std::string_view kKeyboardFont = "Buttons_Keyboard";
inline constexpr std::string_view kGamePadFont = "Buttons_Gamepad";

}  // namespace datagen
