/// The names of keys, pad inputs and mouse inputs in the controls files, and their pictures in the button font.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/base/fwd.h"
#include "game/base/input/input_button.h"

namespace zb_skateboarding {

/// The codes of a pad's six axes follow those of its twelve buttons; the mouse's follow its three buttons.
constexpr uint32_t kFirstPadAxis = 12;
constexpr uint32_t kPadInputCount = 18;
enum MouseInputCode : uint32_t { kMouseCodeX = 3, kMouseCodeY, kMouseCodeWheel };

/// The word on a named key's picture in the button font; the letters, digits and signs show their own character.
struct KeyWord {
    char glyph;
    std::string_view word;
};

inline constexpr KeyWord kKeyWords[] = {
    {'u', "Up"},    {'j', "Down"},  {'h', "Left"},  {'k', "Right"},  {'c', "Esc"},    {'b', "Bksp"},
    {'t', "Tab"},   {'e', "Enter"}, {'g', "Ins"},   {'w', "Del"},    {'n', "Home"},   {'d', "End"},
    {'f', "PgUp"},  {'o', "PgDn"},  {'s', "Space"}, {'q', "LShift"}, {'p', "RShift"}, {'a', "LCtrl"},
    {'l', "RCtrl"}, {'x', "LAlt"},  {'m', "RAlt"},  {'!', "Num1"},   {'@', "Num2"},   {'#', "Num3"},
    {'$', "Num4"},  {'%', "Num5"},  {'^', "Num6"},  {'&', "Num7"},   {'*', "Num8"},   {'(', "Num9"},
    {')', "Num0"},  {'.', "Num."},  {'}', "Num+"},  {'{', "Num-"},   {'|', "Num*"},   {'/', "Num/"},
};

/// The key with which each player pauses the game and goes on, by its name in the controls files. The first
/// player's is the menus' Escape; the second's lies beyond his other keys, as Escape lies beyond the first's.
inline constexpr std::array<std::string_view, kMaxPlayers> kPauseKeys{"KEY_ESCAPE", "KEY_BACKSPACE"};
/// The player, of the first `playerCount`, whose pause key has the code `key`.
std::optional<uint32_t> FindPausingPlayer(uint32_t key, uint32_t playerCount);

/// What a text in the button font shows, in words for a line of another font: "u,j+V" is "Up,Down+V".
std::string GetKeyWords(std::string_view glyphs);

/// A name of one character is the key with that code. An unknown name is fatal.
InputId GetInputId(std::string_view name);
/// The character that shows the input in the button font; 0 when it has none.
char GetInputGlyph(std::string_view name);

}  // namespace zb_skateboarding
