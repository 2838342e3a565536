/// The names of keys, pad inputs and mouse inputs in the controls files, and their pictures in the button font.
#pragma once

#include <string_view>

#include "game/base/input/input_button.h"

namespace zb_skateboarding {

/// The codes of a pad's six axes follow those of its twelve buttons; the mouse's follow its three buttons.
constexpr uint32_t kFirstPadAxis = 12;
constexpr uint32_t kPadInputCount = 18;
enum MouseInputCode : uint32_t { kMouseCodeX = 3, kMouseCodeY, kMouseCodeWheel };

/// A name of one character is the key with that code. An unknown name is fatal.
InputId GetInputId(std::string_view name);
/// The character that shows the input in the button font; 0 when it has none.
char GetInputGlyph(std::string_view name);

}  // namespace zb_skateboarding
