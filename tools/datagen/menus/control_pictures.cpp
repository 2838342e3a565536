#include "tools/datagen/menus/control_pictures.h"

#include <algorithm>
#include <array>

#include "game/base/options/gameplay_options.h"

namespace datagen::menu {
namespace {

using Keys = std::vector<std::string_view>;

constexpr std::string_view kMoves[] = {"OLLIE", "FLIP TRICK", "GRAB, SKITCH", "GRIND, LIP", "SPIN", "SWITCH STANCE"};

/// As the files "c0.xml" to "c4.xml" have them.
struct ControlLayout {
    std::array<std::string_view, 4> steering;  ///< Up, left, down and right; empty for the arrows.
    std::array<Keys, std::size(kMoves)> moves;
    std::string_view reset = "R";
    std::string_view pause = "ESC";
};

const ControlLayout kLayouts[zb_skateboarding::kControlSetCount] = {
    {{}, {{{"SPACE"}, {"C"}, {"V"}, {"B"}, {"Z", "X"}, {"N"}}}},
    {{}, {{{"NUM 2"}, {"NUM 4"}, {"NUM 6"}, {"NUM 8"}, {"NUM 7", "NUM 9"}, {"NUM 5"}}}},
    {{}, {{{"BUTTON 1"}, {"BUTTON 3"}, {"BUTTON 4"}, {"BUTTON 2"}, {"L1", "R1"}, {"R2"}}}, "SELECT"},
    {{"W", "A", "S", "D"}, {{{"SPACE"}, {"Q"}, {"E"}, {"F"}, {"Z", "X"}, {"C"}}}},
    {{}, {{{"SPACE"}, {"S"}, {"D"}, {"F"}, {"W", "E"}, {"A"}}}},
};

constexpr float kKeyHeight = 28;
constexpr float kKeyGap = 8;

TextStyle KeyStyle() {
    return {.size = 15, .color = kInk};
}

void PaintKeyCap(CArt& art, const Box& box) {
    art.Fill(Plate(box.Inset(-1.5f, -2.5f).Moved(0, 1.5f), 7), kInk);
    art.Fill(Plate(box.Moved(0, 2.5f), 6), Shade(kPaper, 0.62f)).Fill(Plate(box, 6), kPaper);
}

/// The keys end at `right`, and the label follows them.
void PaintBinding(CArt& art, Vec2 right, const Keys& keys, std::string_view label) {
    TextStyle style = Headline(17, kPaper);
    style.align = TextAlign::kLeft;
    art.Text(label, right + Vec2(12, 1), style);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        const float width = std::max(MeasureText(*key, KeyStyle()) + 16, kKeyHeight + 2);
        const Box box{right.x - width, right.y - kKeyHeight / 2, width, kKeyHeight};
        PaintKeyCap(art, box);
        art.Text(*key, box.GetCentre(), KeyStyle());
        right.x -= width + kKeyGap;
    }
}

void PaintSteering(CArt& art, Vec2 centre, const ControlLayout& layout) {
    constexpr Vec2 kDirections[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    constexpr float kPitch = 42;
    for (size_t key = 0; key < std::size(kDirections); ++key) {
        const Vec2 forward = kDirections[key];
        const Vec2 side(forward.y, forward.x);
        const Vec2 place = centre + kPitch * Vec2(forward.x, std::min(forward.y, 0.0f));
        PaintKeyCap(art, Box::Around(place, {36, 34}));
        art.Text(layout.steering[key], place, KeyStyle());
        if (layout.steering[key].empty())
            art.Fill(Polygon({place + 8.0f * forward, place - 6.0f * forward + 8.0f * side,
                              place - 6.0f * forward - 8.0f * side}),
                     kInk);
    }
    art.Text("PUSH, STEER, BRAKE", centre + Vec2(0, 40), Headline(17, kPaper));
}

}  // namespace

void PaintControlSet(CArt& art, int set) {
    constexpr float kRowPitch = 39;
    const auto rowMiddle = [](size_t row) { return 21 + kRowPitch * row; };
    const ControlLayout& layout = kLayouts[set];
    PaintSteering(art, {112, 66}, layout);
    PaintBinding(art, {100, rowMiddle(4)}, {layout.reset}, "RESET");
    PaintBinding(art, {100, rowMiddle(5)}, {layout.pause}, "PAUSE");
    for (size_t move = 0; move < std::size(kMoves); ++move)
        PaintBinding(art, {372, rowMiddle(move)}, layout.moves[move], kMoves[move]);
}

}  // namespace datagen::menu
