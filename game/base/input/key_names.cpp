/*
 * Translates input names from the controls files into input ids and button-font characters, and
 * such characters into words. Both name lookups share one search over a constant table, which ends
 * the game on an unknown name; names shorter than two characters bypass the table. The pause-key
 * search goes through the same lookup, so it follows the table's codes. Nothing here keeps state
 * between calls.
 */
#include "game/base/input/key_names.h"

#include <algorithm>
#include <string>

#include "game/base/data/xml_loader.h"
#include "game/base/diagnostics/fatal_error.h"

namespace zb_skateboarding {
namespace {

// A glyph of 0 means that the input has no picture. In an entry built for a one-character name,
// `name` points into the caller's text.
struct NamedInput {
    std::string_view name;
    InputId id;
    char glyph = 0;
};

// Named keys start at code 256, above every one-byte code, so they can't collide with
// one-character names. The two halves of a pad axis share a code and differ only in kind: 12 is
// left as kInputPadAxisNegative and right as kInputPadAxisPositive. Glyphs repeat, as 'h' does for
// KEY_LEFT and a pad axis, so a glyph doesn't identify an input.
constexpr NamedInput kInputs[] = {
    {"KEY_ESCAPE", {kInputKey, 256}, 'c'},
    {"KEY_F1", {kInputKey, 257}},
    {"KEY_F2", {kInputKey, 258}},
    {"KEY_F3", {kInputKey, 259}},
    {"KEY_F4", {kInputKey, 260}},
    {"KEY_F5", {kInputKey, 261}},
    {"KEY_F6", {kInputKey, 262}},
    {"KEY_F7", {kInputKey, 263}},
    {"KEY_F8", {kInputKey, 264}},
    {"KEY_F9", {kInputKey, 265}},
    {"KEY_F10", {kInputKey, 266}},
    {"KEY_F11", {kInputKey, 267}},
    {"KEY_F12", {kInputKey, 268}},
    {"KEY_BACKSPACE", {kInputKey, 269}, 'b'},
    {"KEY_TAB", {kInputKey, 270}, 't'},
    {"KEY_CAPS", {kInputKey, 271}},
    {"KEY_ENTER", {kInputKey, 272}, 'e'},
    {"KEY_SHIFT", {kInputKey, 273}},
    {"KEY_CONTROL", {kInputKey, 274}},
    {"KEY_ALT", {kInputKey, 275}},
    {"KEY_PAUSE", {kInputKey, 276}},
    {"KEY_INSERT", {kInputKey, 277}, 'g'},
    {"KEY_DELETE", {kInputKey, 278}, 'w'},
    {"KEY_HOME", {kInputKey, 279}, 'n'},
    {"KEY_END", {kInputKey, 280}, 'd'},
    {"KEY_PGUP", {kInputKey, 281}, 'f'},
    {"KEY_PGDOWN", {kInputKey, 282}, 'o'},
    {"KEY_UP", {kInputKey, 283}, 'u'},
    {"KEY_DOWN", {kInputKey, 284}, 'j'},
    {"KEY_LEFT", {kInputKey, 285}, 'h'},
    {"KEY_RIGHT", {kInputKey, 286}, 'k'},
    {"KEY_NUMPAD_1", {kInputKey, 287}, '!'},
    {"KEY_NUMPAD_2", {kInputKey, 288}, '@'},
    {"KEY_NUMPAD_3", {kInputKey, 289}, '#'},
    {"KEY_NUMPAD_4", {kInputKey, 290}, '$'},
    {"KEY_NUMPAD_5", {kInputKey, 291}, '%'},
    {"KEY_NUMPAD_6", {kInputKey, 292}, '^'},
    {"KEY_NUMPAD_7", {kInputKey, 293}, '&'},
    {"KEY_NUMPAD_8", {kInputKey, 294}, '*'},
    {"KEY_NUMPAD_9", {kInputKey, 295}, '('},
    {"KEY_NUMPAD_0", {kInputKey, 296}, ')'},
    {"KEY_DECIMAL", {kInputKey, 297}, '.'},
    {"KEY_ADD", {kInputKey, 298}, '}'},
    {"KEY_SUBTRACT", {kInputKey, 299}, '{'},
    {"KEY_MULTIPLY", {kInputKey, 300}, '|'},
    {"KEY_DIVIDE", {kInputKey, 301}, '/'},
    {"KEY_LSHIFT", {kInputKey, 302}, 'q'},
    {"KEY_RSHIFT", {kInputKey, 303}, 'p'},
    {"KEY_LCONTROL", {kInputKey, 304}, 'a'},
    {"KEY_RCONTROL", {kInputKey, 305}, 'l'},
    {"KEY_LALT", {kInputKey, 306}, 'x'},
    {"KEY_RALT", {kInputKey, 307}, 'm'},
    {"GAME_PAD_BUTTON_1", {kInputPadButton, 0}, '1'},
    {"GAME_PAD_BUTTON_2", {kInputPadButton, 1}, '2'},
    {"GAME_PAD_BUTTON_3", {kInputPadButton, 2}, '3'},
    {"GAME_PAD_BUTTON_4", {kInputPadButton, 3}, '4'},
    {"GAME_PAD_BUTTON_L1", {kInputPadButton, 4}},
    {"GAME_PAD_BUTTON_R1", {kInputPadButton, 5}},
    {"GAME_PAD_BUTTON_L2", {kInputPadButton, 6}},
    {"GAME_PAD_BUTTON_R2", {kInputPadButton, 7}},
    {"GAME_PAD_STICK_LEFT", {kInputPadButton, 8}},
    {"GAME_PAD_STICK_RIGHT", {kInputPadButton, 9}},
    {"GAME_PAD_SELECT", {kInputPadButton, 10}},
    {"GAME_PAD_START", {kInputPadButton, 11}},
    {"GAME_PAD_AXIS_POS_X_LEFT", {kInputPadAxisNegative, 12}, 'h'},
    {"GAME_PAD_AXIS_POS_X_RIGHT", {kInputPadAxisPositive, 12}, 'k'},
    {"GAME_PAD_AXIS_POS_Y_UP", {kInputPadAxisNegative, 13}},
    {"GAME_PAD_AXIS_POS_Y_DOWN", {kInputPadAxisPositive, 13}},
    {"GAME_PAD_AXIS_POS_X_RIGHT_LEFT", {kInputPadAxisNegative, 14}},
    {"GAME_PAD_AXIS_POS_X_RIGHT_RIGHT", {kInputPadAxisPositive, 14}},
    {"GAME_PAD_AXIS_POS_Y_RIGHT_UP", {kInputPadAxisNegative, 15}},
    {"GAME_PAD_AXIS_POS_Y_RIGHT_DOWN", {kInputPadAxisPositive, 15}},
    {"GAME_PAD_AXIS_POS_X_DPAD_LEFT", {kInputPadAxisNegative, 16}},
    {"GAME_PAD_AXIS_POS_X_DPAD_RIGHT", {kInputPadAxisPositive, 16}},
    {"GAME_PAD_AXIS_POS_Y_DPAD_UP", {kInputPadAxisNegative, 17}},
    {"GAME_PAD_AXIS_POS_Y_DPAD_DOWN", {kInputPadAxisPositive, 17}},
    {"MOUSE_LEFT_BUTTON", {kInputMouseButton, 0}, '1'},
    {"MOUSE_RIGHT_BUTTON", {kInputMouseButton, 1}, '2'},
    {"MOUSE_AXIS_POS_X", {kInputMouseX, 3}, '4'},
    {"MOUSE_AXIS_POS_Y", {kInputMouseY, 4}},
    {"MOUSE_WHEEL_MOVE", {kInputMouseWheel, 5}},
};

NamedInput FindInput(std::string_view name) {
    if (name.size() < 2) {
        const char key = name.empty() ? '\0' : name[0];
        // Byte 0xE4 becomes code 228; where char is signed, it would be negative without the cast.
        // An empty name yields code 0 and glyph 0 instead of a fatal error.
        return {name, {kInputKey, static_cast<uint8_t>(key)}, key};
    }
    const NamedInput* input = std::ranges::find(kInputs, name, &NamedInput::name);
    if (input == std::end(kInputs))
        FatalError("%s error: %s event not found in map.\n", GetXmlFileName(), std::string(name).c_str());
    // Relies on FatalError not returning, since the end of the table is no entry.
    return *input;
}

}  // namespace

std::optional<uint32_t> FindPausingPlayer(uint32_t key, uint32_t playerCount) {
    // The clamp keeps the index inside kPauseKeys. Key 269 gives player 1 when two play, but
    // nothing when one does.
    for (uint32_t player = 0; player < std::min(playerCount, kMaxPlayers); ++player) {
        if (GetInputId(kPauseKeys[player]) == InputId{kInputKey, key}) return player;
    }
    return std::nullopt;
}

// Convert a text only once: the words contain glyphs too, so "Up" would turn into "URShift".
std::string GetKeyWords(std::string_view glyphs) {
    std::string words;
    for (const char glyph : glyphs) {
        const KeyWord* named = std::ranges::find(kKeyWords, glyph, &KeyWord::glyph);
        if (named != std::end(kKeyWords)) {
            words += named->word;
        } else {
            // Separators such as ',' and '+' stay as they are, but '/' is itself a glyph and
            // becomes "Num/".
            words += glyph;
        }
    }
    return words;
}

InputId GetInputId(std::string_view name) {
    return FindInput(name).id;
}

// Zero is a normal result, as for KEY_F1, so a caller has to test for it before adding the
// character to a text.
char GetInputGlyph(std::string_view name) {
    return FindInput(name).glyph;
}

}  // namespace zb_skateboarding
