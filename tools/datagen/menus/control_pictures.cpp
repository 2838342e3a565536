/*
 * Reads key bindings out of the controls files and turns them into rows of key captions, then
 * paints those rows as pictures. CBindingsReader collects the ways of giving each action, MakeRows
 * picks one way per action for every entry of kRows, and GetCaption shortens the input names to
 * what a key cap can hold. The painters get the finished rows and find them by position: the
 * steering first, then the left column, then the right. So the order of kRows, kLeftRows and the
 * painters must be changed together. Reading has to come before painting, since PaintSteering
 * relies on a check made in MakeRows.
 */
#include "tools/datagen/menus/control_pictures.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/core/xml/iparser.h"
#include "game/base/input/key_names.h"
#include "game/base/options/gameplay_options.h"

namespace datagen::menu {
namespace {

// Entries of `actions` left out of an initialiser are empty views, which is what ends the list for
// MakeRow.
struct RowSpec {
    std::string_view label;
    std::array<std::string_view, 4> actions;  ///< Up to the first empty one.
};

/// The steering, then the rows of the left column under it, then those of the right column.
const RowSpec kRows[] = {
    {"PUSH, STEER, BRAKE",
     {"ACTION_SKATER_STATE_FORWARD", "ACTION_SKATER_STATE_LEFT", "ACTION_SKATER_STATE_BACK",
      "ACTION_SKATER_STATE_RIGHT"}},
    {"MANUAL", {"ACTION_SKATER_STATE_MANUAL_REAR"}},
    // Back to the start, and a running challenge from its beginning.
    {"START AGAIN", {"ACTION_SPECIAL_RESPAWN"}},
    {"OLLIE", {"ACTION_SKATER_STATE_CROUCH_JUMP"}},
    {"FLIP TRICK", {"ACTION_SKATER_STATE_KICK_FLIP"}},
    // Talking to someone is the grab key too.
    {"GRAB, SKITCH, TALK", {"ACTION_SKATER_STATE_GRAB", "ACTION_SKATER_STATE_SKITCH"}},
    {"GRIND, LIP", {"ACTION_SKATER_STATE_GRIND"}},
    {"SPINE TRANSFER", {"ACTION_SKATER_STATE_SPINE_TRANSFER", "ACTION_SKATER_STATE_GAMEPAD_SPINE_TRANSFER"}},
    {"SPIN", {"ACTION_SKATER_STATE_SPIN_LEFT_AIR", "ACTION_SKATER_STATE_SPIN_RIGHT_AIR"}},
    {"SWITCH STANCE", {"ACTION_SKATER_STATE_FOOT_CHANGE"}},
};
// Counts MANUAL and START AGAIN. PaintControlSet cuts the rows here, so a row moved between the
// columns in kRows needs this number changed as well.
constexpr size_t kLeftRows = 2;  ///< After the steering; the pause follows them.

/// Each way of giving an action, in the order of the files: one input, or a sequence of them.
using Bindings = std::map<std::string, std::vector<std::vector<std::string>>, std::less<>>;

// One reader can take several files in turn: it appends and never clears, so the ways from an
// earlier file stand before those from a later one.
class CBindingsReader : public virtual ormo::IContentHandler {
public:
    Bindings bindings;

    void StartElement(std::string_view name, ormo::IAttrGroup& attributes) override {
        // This makes an entry for any element, not only for actions. An entry left without ways
        // does no harm, as MakeRow passes over it just as it does over a missing one.
        auto& ways = bindings[std::string(attributes.GetString("name"))];
        if (name == "action") {
            // Alternatives: each key is a way of its own, so keys "A,B" become the two ways {A}
            // and {B}.
            for (std::string& key : SplitList(attributes.GetString("keys"))) ways.push_back({std::move(key)});
        } else if (name == "action_combo") {
            // Sequences: each list is one way, so key_list1 "A,B" becomes the single way {A, B}.
            // The numbers start at 1 and the first missing one ends the loop, so lists after a gap
            // are not read.
            for (int number = 1; const auto list = attributes.FindValue(ormo::Format("key_list%d", number)); ++number)
                ways.push_back(SplitList(*list));
        }
    }

private:
    /// As the game reads them: up to the first empty item, untrimmed, so that " " is the space bar.
    static std::vector<std::string> SplitList(std::string_view text) {
        std::vector<std::string> items = ormo::SplitString(text, ',');
        items.erase(std::ranges::find(items, ""), items.end());
        return items;
    }
};

// The order of `files` is a priority, because MakeRow takes the first way that suits.
Bindings ReadBindings(const COutput& output, std::initializer_list<std::string> files) {
    const auto reader = ormo::CreateObject<CBindingsReader>();
    for (const std::string& file : files) {
        std::string error;
        Require(ormo::ParseXmlText(output.Read(file), *reader, &error), "%s: %s", file.c_str(), error.c_str());
    }
    return reader->bindings;
}

// Pad inputs under other names satisfy neither this nor IsKey, so an action bound only to those
// counts as having no way at all.
bool IsPadButton(std::string_view input) {
    return input.starts_with("GAME_PAD_BUTTON_") || input == "GAME_PAD_SELECT" || input == "GAME_PAD_START";
}

// Works by exclusion, so plain characters such as "A" or " " count as keys without being listed.
bool IsKey(std::string_view input) {
    return !input.starts_with("GAME_PAD_") && !input.starts_with("MOUSE_");
}

// Tries the table, then single characters, then the prefixes. "KEY_NUMPAD_4" loses its 11 leading
// characters and gives "NUM 4"; "GAME_PAD_BUTTON_1" loses 16 and gives "BUTTON 1", while a longer
// button name such as "L1" stands alone.
std::string GetCaption(std::string_view input) {
    // Has to be searched before the single-character rule, which would give the space bar a blank
    // cap. The four direction captions are also what GetArrow compares with, so renaming one here
    // would turn its arrow into text.
    constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {" ", "SPACE"},
        {"KEY_UP", "UP"},
        {"KEY_DOWN", "DOWN"},
        {"KEY_LEFT", "LEFT"},
        {"KEY_RIGHT", "RIGHT"},
        {"KEY_ESCAPE", "ESC"},
        {"KEY_BACKSPACE", "BKSP"},
        {"KEY_ENTER", "ENTER"},
        {"KEY_TAB", "TAB"},
        {"GAME_PAD_SELECT", "SELECT"},
        {"GAME_PAD_START", "START"},
    };
    for (const auto& [name, caption] : kNames)
        if (input == name) return std::string(caption);
    if (input.size() == 1) return std::string(input);
    if (input.starts_with("KEY_NUMPAD_")) return "NUM " + std::string(input.substr(11));
    if (input.starts_with("GAME_PAD_BUTTON_")) {
        const std::string_view button = input.substr(16);
        return button.size() == 1 ? "BUTTON " + std::string(button) : std::string(button);
    }
    // An input with no caption stops the run with its name, so a new kind of input in the controls
    // files needs a case above.
    Require(false, "no caption for %.*s", static_cast<int>(input.size()), input.data());
    return {};
}

/// The actions of the row that can be given with `accepts`, each by its first such way.
ControlRow MakeRow(const Bindings& bindings, const RowSpec& spec, bool (*accepts)(std::string_view)) {
    ControlRow row{spec.label, {}, {}};
    for (const std::string_view action : spec.actions) {
        if (action.empty()) break;
        const auto ways = bindings.find(action);
        // An action that is not bound is no error yet; MakeRows complains only when the whole row
        // stays empty.
        if (ways == bindings.end()) continue;
        // Every input of a sequence must be accepted. A way that mixes a pad button with a
        // keyboard key therefore suits neither IsPadButton nor IsKey.
        const auto way = std::ranges::find_if(
            ways->second, [&](const std::vector<std::string>& inputs) { return std::ranges::all_of(inputs, accepts); });
        if (way == ways->second.end()) continue;
        // Recorded even when its captions turn out to be in the row already. `actions` and `keys`
        // can differ in length, so they must not be matched by index.
        row.actions.emplace_back(action);
        for (const std::string& input : *way) {
            const std::string caption = GetCaption(input);
            // Two actions of one row may share a key, as grab and skitch do.
            if (std::ranges::find(row.keys, caption) == row.keys.end()) row.keys.push_back(caption);
        }
    }
    return row;
}

/// How big a key cap is drawn.
struct KeyLook {
    float height = 28;
    float gap = 8;  ///< Between two keys of one row.
    float textSize = 15;
    float arrow = 8;  ///< Half the width of an arrow key's arrow.
};
// The reference size as well as the default look: GetKeyWidth and PaintKeyCap scale their margins,
// offsets and corners by a look's height over this one's.
constexpr KeyLook kLargeKey;

// Gives a unit step in picture coordinates, where y grows downwards, or nothing for a key that
// shows text.
std::optional<Vec2> GetArrow(std::string_view key) {
    if (key == "UP") return Vec2(0, -1);
    if (key == "DOWN") return Vec2(0, 1);
    if (key == "LEFT") return Vec2(-1, 0);
    if (key == "RIGHT") return Vec2(1, 0);
    return std::nullopt;
}

TextStyle KeyStyle(const KeyLook& look) {
    return {.size = look.textSize, .color = kInk};
}

// A cap is never narrower than its height plus 2. At the large size that is 30 with a margin of
// 16, so a caption widens its cap only once it measures more than 14.
float GetKeyWidth(std::string_view key, const KeyLook& look = kLargeKey) {
    const float square = look.height + 2;
    const float margin = 16 * look.height / kLargeKey.height;
    return GetArrow(key) ? square : std::max(MeasureText(key, KeyStyle(look)) + margin, square);
}

// Painted from back to front: the ink outline, the darker side of the cap 2.5 lower, then its
// face. The numbers are for a height of 28; at a height of 16 the outline's corner of 7 becomes 4.
void PaintKeyCap(CArt& art, const Box& box, std::string_view key, const KeyLook& look = kLargeKey) {
    const float scale = look.height / kLargeKey.height;
    art.Fill(Plate(box.Inset(-1.5f * scale, -2.5f * scale).Moved(0, 1.5f * scale), 7 * scale), kInk);
    art.Fill(Plate(box.Moved(0, 2.5f * scale), 6 * scale), Shade(kPaper, 0.62f)).Fill(Plate(box, 6 * scale), kPaper);
    const Vec2 place = box.GetCentre();
    if (const std::optional<Vec2> forward = GetArrow(key)) {
        // Swapping the parts gives a direction across the arrow, because one of them is zero. For
        // "UP" on a large key the tip lies 8 above the centre and the other corners 6 below it, 8
        // to either side.
        const Vec2 side(forward->y, forward->x);
        const float tip = look.arrow, back = look.arrow * 0.75f;
        art.Fill(Polygon({place + tip * *forward, place - back * *forward + tip * side,
                          place - back * *forward - tip * side}),
                 kInk);
    } else {
        art.Text(key, place, KeyStyle(look));
    }
}

/// A row of keys that ends at `place` for kRight, or begins there for kLeft, centred on its y.
void PaintKeys(CArt& art, Vec2 place, std::span<const std::string> keys, const KeyLook& look, TextAlign align) {
    // Starts one gap short because the loop adds a gap after each key, the last included. Two
    // square large keys give -8 + 38 + 38 = 68, which is 30 + 8 + 30.
    float total = -look.gap;
    for (const std::string& key : keys) total += GetKeyWidth(key, look) + look.gap;
    float left = align == TextAlign::kRight ? place.x - total : place.x;
    for (const std::string& key : keys) {
        const float width = GetKeyWidth(key, look);
        PaintKeyCap(art, {left, place.y - look.height / 2, width, look.height}, key, look);
        left += width + look.gap;
    }
}

/// The keys end at `right`, and the label follows them.
void PaintBinding(CArt& art, Vec2 right, std::span<const std::string> keys, std::string_view label) {
    TextStyle style = Headline(17, kPaper);
    style.align = TextAlign::kLeft;
    art.Text(label, right + Vec2(12, 1), style);
    PaintKeys(art, right, keys, kLargeKey, TextAlign::kRight);
}

// Takes keys[0] to keys[3] as forward, left, back and right, the order of the actions in the first
// entry of kRows.
void PaintSteering(CArt& art, Vec2 centre, const ControlRow& steering) {
    constexpr Vec2 kDirections[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    constexpr float kPitch = 42;
    for (size_t key = 0; key < std::size(kDirections); ++key) {
        const Vec2 forward = kDirections[key];
        // Only the forward key moves vertically. The downward step is cut to 0, so the back key
        // sits at `centre` between left and right, with the forward key 42 above it.
        const Vec2 place = centre + kPitch * Vec2(forward.x, std::min(forward.y, 0.0f));
        PaintKeyCap(art, Box::Around(place, {36, 34}), steering.keys[key]);
    }
    art.Text(steering.label, centre + Vec2(0, 40), Headline(17, kPaper));
}

/// `what` names the set in an error.
std::vector<ControlRow> MakeRows(const Bindings& bindings, bool prefersPad, const std::string& what) {
    std::vector<ControlRow> rows;
    for (const RowSpec& spec : kRows) {
        ControlRow row = MakeRow(bindings, spec, prefersPad ? IsPadButton : IsKey);
        // The fallback is for a whole row, so pad buttons and keyboard keys never mix in one. For
        // a set that does not prefer the pad this repeats the same search and stays empty, which
        // the check below reports.
        if (row.actions.empty()) row = MakeRow(bindings, spec, IsKey);
        Require(!row.actions.empty(), "%s has no key for %s", what.c_str(), std::string(spec.label).c_str());
        rows.push_back(std::move(row));
    }
    // MakeRow drops repeated captions and unbound actions, so two directions on one key, or one
    // without a key, leave fewer than four. PaintSteering indexes the four without looking.
    Require(rows.front().keys.size() == 4, "%s steers with %zu keys", what.c_str(), rows.front().keys.size());
    return rows;
}

}  // namespace

std::vector<ControlRow> ReadControlRows(const COutput& output, int set) {
    // The set's own file is read first, so its ways win over those for the same action in
    // controls.xml.
    return MakeRows(ReadBindings(output, {ormo::Format("c%d.xml", set), "controls.xml"}),
                    set == zb_skateboarding::kControlSetGamepad, ormo::Format("control set %d", set));
}

std::vector<ControlRow> ReadSecondPlayerRows(const COutput& output) {
    return MakeRows(ReadBindings(output, {"c_player2.xml"}), false, "the second player's set");
}

std::string GetPauseCaption(uint32_t player) {
    return GetCaption(zb_skateboarding::kPauseKeys.at(player));
}

// Pairs the rows by index and takes the labels from `first`, so `second` needs at least as many
// rows in the same order. Both readers ensure this, as both walk kRows. With ten rows the pause
// lands at 38 + 10 * 17.5 = 213, inside the height of 240.
void PaintTwoPlayerSets(CArt& art, std::span<const ControlRow> first, std::span<const ControlRow> second) {
    constexpr float kTop = 38, kPitch = 17.5f, kMiddle = kControlPictureSize.x / 2;
    constexpr float kKeysGap = 92;  // from the middle to each player's keys
    constexpr KeyLook kSmall{.height = 16, .gap = 4, .textSize = 10, .arrow = 5};
    TextStyle name = Headline(17);
    TextStyle label = Headline(12, kPaper);
    // The sign mirrors the layout: names and keys start 92 from the middle on either side and run
    // outwards.
    for (const float side : {-1.0f, 1.0f}) {
        name.align = side < 0 ? TextAlign::kRight : TextAlign::kLeft;
        art.Text(side < 0 ? "PLAYER 1" : "PLAYER 2", {kMiddle + side * kKeysGap, 14}, name);
    }
    const auto paintRow = [&](size_t row, std::string_view text, std::span<const std::string> left,
                              std::span<const std::string> right) {
        const float y = kTop + kPitch * static_cast<float>(row);
        art.Text(text, {kMiddle, y + 1}, label);
        PaintKeys(art, {kMiddle - kKeysGap, y}, left, kSmall, TextAlign::kRight);
        PaintKeys(art, {kMiddle + kKeysGap, y}, right, kSmall, TextAlign::kLeft);
    };
    for (size_t row = 0; row < first.size(); ++row) paintRow(row, first[row].label, first[row].keys, second[row].keys);
    // The pause keys come from the game's own table and not from a controls file, so they are not
    // part of the rows. Each is an array of one, because PaintKeys wants a span.
    const std::string pause[][1] = {{GetPauseCaption(0)}, {GetPauseCaption(1)}};
    paintRow(first.size(), "PAUSE", pause[0], pause[1]);
}

// Needs the steering and kLeftRows rows at the least, or the subspans below would run past the
// end.
void PaintControlSet(CArt& art, std::span<const ControlRow> rows, std::string_view pauseKey) {
    constexpr float kRowPitch = 33;
    constexpr size_t kRowsBesideSteering = 4;
    constexpr float kLeftKeysEnd = 100, kRightKeysEnd = 325;
    // Both columns share this grid. The left one begins at row 4, under the steering, at 21 + 4 *
    // 33 = 153; its pause comes to row 6 at 219, level with the seventh row on the right.
    const auto rowMiddle = [](size_t row) { return 21 + kRowPitch * static_cast<float>(row); };
    PaintSteering(art, {112, 66}, rows.front());
    const std::span<const ControlRow> left = rows.subspan(1, kLeftRows);
    for (size_t row = 0; row < left.size(); ++row)
        PaintBinding(art, {kLeftKeysEnd, rowMiddle(kRowsBesideSteering + row)}, left[row].keys, left[row].label);
    const std::string pause[] = {std::string(pauseKey)};
    PaintBinding(art, {kLeftKeysEnd, rowMiddle(kRowsBesideSteering + kLeftRows)}, pause, "PAUSE");
    const std::span<const ControlRow> right = rows.subspan(1 + kLeftRows);
    for (size_t row = 0; row < right.size(); ++row)
        PaintBinding(art, {kRightKeysEnd, rowMiddle(row)}, right[row].keys, right[row].label);
}

}  // namespace datagen::menu
