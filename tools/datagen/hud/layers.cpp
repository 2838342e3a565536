// Where everything of the HUD stands. Lengths are pixels at 640 x 480, with y running down; the variables are explained
// in game/hud/overlay/overlay_element.h.

#include "engine/text/text_layout.h"
#include "game/hud/palette.h"
#include "tools/datagen/hud/hud.h"
#include "tools/datagen/modelling/color.h"
#include "tools/datagen/modelling/scene.h"
#include "tools/datagen/output.h"

namespace datagen {
namespace {

using namespace zb_skateboarding::palette;

// Anchors are fractions across and down, so kBottomRight is {1, 1}. Places that count from the
// right or bottom edge are therefore negative, as in {-kMargin, -112}.
constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0};
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};
constexpr float kMargin = 16;
// Ink at 175 of 255, about 69% opaque, so the game still shows through the plates.
constexpr Color kShade{kInk.r, kInk.g, kInk.b, 175};

constexpr ormo::TextJustification kLeft = ormo::kJustifyLeft;
constexpr ormo::TextJustification kCentre = ormo::kJustifyCentre;
constexpr ormo::TextJustification kRight = ormo::kJustifyRight;

struct Look {
    Color color = kit::kWhite;
    ormo::TextJustification align = kCentre;
    // Several plates behind texts give only a height and leave the width at 0.
    Vec2 size{0.0f};
};

/// An element of the scene that is being written. Each Add answers the new child.
class CElement {
public:
    // An element is only a reference to its scene object. Copies change the same object, which is
    // why the layout functions take it by value, and none may outlive the scene.
    explicit CElement(CSceneObject& object) : m_object(object) {}

    CElement AddGroup(std::string name, Vec2 place = Vec2(0)) {
        return CElement(m_object.AddChild(std::move(name)).At({place.x, place.y, 0}));
    }
    // The anchor is set only here; elements from the other methods get no anchor variables of
    // their own.
    CElement AddAnchored(std::string name, Vec2 anchor, Vec2 place) {
        return AddGroup(std::move(name), place).Set("anchorX", anchor.x).Set("anchorY", anchor.y);
    }
    CElement AddPicture(std::string name, const char* sprite, Vec2 place, const Look& look = {}) {
        return AddGroup(std::move(name), place).Set("sprite", sprite).SetLook(look);
    }
    // The default look is cream, but a look that is passed without a colour falls back to the
    // white of Look, which leaves a sprite its own colours.
    CElement AddText(std::string name, const char* font, Vec2 place, const Look& look = {kCream}) {
        return AddGroup(std::move(name), place).Set("font", font).SetLook(look);
    }

    /// Runs to the right of `place`.
    void AddBar(Vec2 place, Vec2 size, Color color) {
        constexpr float kRim = 2;
        // Later children lie over earlier ones, so the order is track, groove, fill. A bar of 120
        // x 12 gets a groove and a fill of 116 x 8. They move by the rim in x only, because
        // `place` is the middle of the bar's left end.
        AddPicture("track", "pill", place, {kInk, kLeft, size});
        AddPicture("groove", "pill", place + Vec2(kRim, 0), {kDusk, kLeft, size - 2 * kRim});
        AddPicture("fill", "pill", place + Vec2(kRim, 0), {color, kLeft, size - 2 * kRim});
    }
    void AddKeyHint(std::string name, Vec2 place, const char* font = "Block_14") {
        // Both parts start at x 0, so the label's distance from the keys is not settled by this
        // layout.
        CElement hint = AddGroup(std::move(name), place);
        hint.AddText("keys", "Buttons_Keyboard", {0, 0}, {kit::kWhite, kLeft});
        hint.AddText("label", font, {0, 0}, {kCream, kLeft});
    }
    /// An icon with a number to its left.
    void AddCount(const char* icon, float iconSize, const char* font) {
        // The origin is the icon's right edge. With a size of 32 the icon spans -32 to 0 and the
        // number ends at -36.
        AddPicture("icon", icon, {-iconSize / 2, 0}, {.size = Vec2(iconSize)});
        AddText("count", font, {-iconSize - 4, 0}, {kCream, kRight});
    }

    // The answer is another handle to the same object, so calls can be chained on a temporary.
    CElement Set(std::string variable, CValue value) {
        m_object.SetVariable(std::move(variable), std::move(value));
        return *this;
    }
    CElement Hide() {
        m_object.SetVisible(false);
        return *this;
    }

private:
    CElement SetLook(const Look& look) {
        const auto [r, g, b, a] = look.color;
        // Packs the colour as alpha, red, green, blue from the top byte down. Alpha is widened
        // first, since 255 << 24 doesn't fit a signed int. The result is stored as a signed
        // number: opaque white, 0xFFFFFFFF, is written as -1.
        Set("color", static_cast<int32_t>(uint32_t{a} << 24 | r << 16 | g << 8 | b));
        return Set("align", look.align).Set("width", look.size.x).Set("height", look.size.y);
    }

    CSceneObject& m_object;
};

// What only one kind of HUD uses starts hidden.

/// The song that has begun. The two-player game shows it in each player's view, the others over the whole screen.
CElement AddMusicTrack(CElement layer) {
    CElement music = layer.AddAnchored("music", kBottomRight, {-kMargin, -112});
    // The icon spans -32 to -4, which leaves 8 pixels to the plate's right edge at 4 and 8 to the
    // end of the texts at -40.
    music.AddPicture("plate", "plate", {4, 0}, {kShade, kRight, {0, 42}});
    music.AddPicture("icon", "note", {-18, 0}, {.size = Vec2(28)});
    music.AddText("title", "Block_14", {-40, -7}, {kCream, kRight});
    music.AddText("name", "Block_12", {-40, 9}, {kSun, kRight});
    return music;
}

/// What is being said, where the music track is.
CElement AddSubtitle(CElement layer) {
    CElement subtitle = layer.AddAnchored("subtitle", kBottom, {0, -10});
    // The text is a child of the plate, while the portrait below is the plate's sibling, so the
    // two have paths of different depth.
    subtitle.AddPicture("plate", "plate", {0, 0}, {kShade})
        .AddText("text", "Plain_14", {0, 0}, {kCream, kCentre, {520, 0}});
    subtitle.AddPicture("portrait", "portrait_14", {0, -14}, {.size = Vec2(42)});
    return subtitle;
}

void LayOutPlayer(CElement layer) {
    layer.AddText("score", "Block_32", {kMargin, 28}, {kSun, kLeft});

    CElement juice = layer.AddGroup("juice", {kMargin, 56});
    // The glow comes first to lie behind the bar. It spans 2 to 142 and the bar 12 to 132, so 10
    // pixels show at each end, as they do above and below.
    juice.AddPicture("glow", "glow", {2, 0}, {kSun, kLeft, {140, 32}}).Hide();
    juice.AddBar({12, 0}, {120, 12}, kOrange);
    // Centred at 10 and 26 wide, the bolt covers the bar's left end at 12.
    juice.AddPicture("icon", "bolt", {10, 0}, {.size = Vec2(26)});

    CElement powerUp = layer.AddGroup("power_up", {kMargin, 90});
    powerUp.AddPicture("icon", "power_jump", {14, 0}, {.size = Vec2(30)});
    powerUp.AddText("name", "Block_14", {33, -6}, {kCream, kLeft});
    // It ends at 33 + 99 = 132, in line with the juice bar above, which ends at 12 + 120.
    powerUp.AddBar({33, 8}, {99, 8}, kSky);

    CElement combo = layer.AddAnchored("combo", kBottom, {0, -48});
    combo.AddText("points", "Block_24", {0, -24});
    combo.AddText("tricks", "Block_18", {0, 0});
    // Over the combo, in the view of the player who landed.
    layer.AddAnchored("perfect", kBottom, {0, -98})
        .Hide()
        .AddText("text", "Block_18", {0, 0}, {kSky})
        .Set("text", "Perfect!");

    layer.AddAnchored("ollie", kMiddle, {72, 70}).AddBar({0, 0}, {60, 10}, kSky);

    // The scale and the needle lie on a circle of radius 120 about the group.
    CElement balance = layer.AddAnchored("balance", kMiddle, {0, 36});
    // The scale's sprite is 24 pixels high with its arc 7 below the top edge, so a centre at -115
    // puts the arc at -127 + 7 = -120.
    balance.AddPicture("scale", "balance_scale", {0, -115});
    // The needle hangs from a group at the circle's centre, so turning that group carries it along
    // the arc. Its tip, 7.5 pixels below the sprite's middle, lies at -120.5.
    balance.AddGroup("swing").AddPicture("needle", "needle", {0, -128});

    CElement arrow = layer.AddAnchored("arrow", kTop, {0, 74});
    // The same sprite in brown, 7 pixels lower and added first, so that it shows below the
    // pointer.
    arrow.AddPicture("shadow", "arrow", {0, 7}, {Rgb(0x704838)});
    arrow.AddPicture("pointer", "arrow", {0, 0});

    layer.AddAnchored("duel_count", kTopRight, {-kMargin, 28}).Hide().AddCount("star", 32, "Block_24");

    // The two-player game's: the player's name over his keys, in two columns, for half a screen is too low for one.
    constexpr int kKeyRows = 13;  // the welcome's rows and the pause
    // Rounds up: 13 rows make a column of 7 and one of 6.
    constexpr int kColumnRows = (kKeyRows + 1) / 2;
    constexpr float kRowHeight = 21, kNameHeight = 24;
    CElement card = layer.AddAnchored("key_card", kTopLeft, {kMargin, 72}).Hide();
    // The last row of the first column lies at 24 + 6 * 21 = 150. The plate is 176 high about 75,
    // so it reaches 13 pixels beyond the name and that row.
    const float bottom = kNameHeight + (kColumnRows - 1) * kRowHeight;
    card.AddPicture("plate", "plate", {-4, bottom / 2}, {kShade, kLeft, {0, bottom + 26}});
    card.AddText("name", "Block_18", {8, 0}, {kSun, kLeft});
    // Rows 7 to 12 repeat the heights of rows 0 to 5. They also start at the same x, as the second
    // column's offset is not part of this layout.
    for (int row = 0; row < kKeyRows; ++row)
        card.AddKeyHint("row" + std::to_string(row), {8, kNameHeight + (row % kColumnRows) * kRowHeight});
    // Over the card, which stays for a while.
    AddMusicTrack(layer).Hide();
    AddSubtitle(layer).Hide();
}

void LayOutGoals(CElement layer) {
    // At 2000 wide the line crosses views much wider than 640.
    layer.AddAnchored("divider", kMiddle, {0, 0})
        .Hide()
        .AddPicture("line", "block", {0, 0}, {kInk, kCentre, {2000, 4}});

    CElement timer = layer.AddAnchored("timer", kTop, {0, 28});
    timer.AddPicture("plate", "plate", {0, 0}, {kShade, kCentre, {100, 38}});
    timer.AddText("digits", "Block_32", {0, 0});

    CElement tallies = layer.AddAnchored("tallies", kTopRight, {-kMargin, 24}).Hide();
    tallies.AddGroup("stamps").AddCount("star", 26, "Block_18");
    tallies.AddGroup("tokens", {0, 28}).AddCount("token", 24, "Block_18");

    CElement items = layer.AddAnchored("items", kTopRight, {-kMargin, 98});
    // The game sets the picture of what the challenge counts.
    items.AddCount("star", 32, "Block_32");
    items.AddText("line1", "Block_14", {0, 26}, {kSky, kRight});
    items.AddText("line2", "Block_14", {0, 42}, {kSky, kRight});

    CElement target = layer.AddAnchored("score_target", kTopRight, {-kMargin, 168}).Hide();
    target.AddText("points", "Block_24", {0, 0}, {kLime, kRight});
    // A bar runs to the right, so it starts at -120 to end at 0, flush with the right-aligned
    // texts above and below.
    target.AddBar({-120, 20}, {120, 12}, kLime);
    target.AddText("target", "Block_14", {0, 36}, {kCream, kRight});

    // Pictures are centred by default, so half the housing's width of 38 is added to keep its
    // right edge at the margin.
    CElement light = layer.AddAnchored("street_light", kTopRight, {-kMargin - 19, 270}).Hide();
    light.AddPicture("housing", "panel", {0, 0}, {.size = {38, 98}});
    // Lamps of 28 stand 29 apart, which leaves a pixel between them. Together they span -43 to 43
    // in a housing that spans -49 to 49.
    light.AddPicture("red", "lamp", {0, -29}, {.size = Vec2(28)});
    light.AddPicture("yellow", "lamp", {0, 0}, {.size = Vec2(28)});
    light.AddPicture("green", "lamp", {0, 29}, {.size = Vec2(28)});
}

void LayOutNotices(CElement layer) {
    AddMusicTrack(layer);

    CElement notice = layer.AddAnchored("notice", kTop, {0, 120}).Hide();
    notice.AddPicture("plate", "panel", {0, 0}, {.size = {0, 34}});
    notice.AddText("text", "Block_18", {0, 0}, {kSun});

    constexpr int kKeyRows = 12;  // as many as the welcome's rows
    constexpr float kRowHeight = 24;
    CElement card = layer.AddAnchored("key_card", kTopLeft, {kMargin, 120}).Hide();
    // The rows lie from 0 to 264, so the plate is centred at 132. Its height of 302 reaches 19
    // pixels beyond the first and the last row.
    card.AddPicture("plate", "plate", {-4, (kKeyRows - 1) * kRowHeight / 2},
                    {kShade, kLeft, {0, kKeyRows * kRowHeight + 14}});
    for (int row = 0; row < kKeyRows; ++row) card.AddKeyHint("row" + std::to_string(row), {8, row * kRowHeight});
}

void LayOutSubtitles(CElement layer) {
    AddSubtitle(layer);
}

void LayOutChallenge(CElement layer) {
    CElement list = layer.AddAnchored("trick_list", kTopLeft, {kMargin, 130}).Hide();
    for (int index = 0; index < 10; ++index) {
        // Ten rows at steps of 25 put the last at 225 below the list's own place.
        CElement row = list.AddGroup("row" + std::to_string(index), {0, index * 25});
        row.AddPicture("box", "box", {0, 0}, {.align = kLeft});
        row.AddKeyHint("hint", {0, 0});
    }

    CElement prompt = layer.AddAnchored("prompt", kBottom, {0, -120}).Hide();
    prompt.AddPicture("plate", "panel", {0, 0}, {.size = {0, 38}});
    prompt.AddKeyHint("hint", {0, 0}, "Block_18");

    CElement dialog = layer.AddAnchored("dialog", kBottom, {0, -72}).Hide();
    dialog.AddPicture("box", "panel", {0, 0}, {.size = {590, 120}});
    // At half the box's height of 120, the tab straddles the box's upper edge.
    dialog.AddPicture("tab", "plate", {-204, -60}, {kOrange, kLeft, {0, 26}})
        .AddText("name", "Block_18", {12, 0}, {kCream, kLeft});
    dialog.AddPicture("portrait", "portrait_none", {-247, -10}, {.size = Vec2(kDialogPortraitSize)});
    // The portrait ends at -215 and the text starts at -200. Its 480 pixels end at 280, inside the
    // box's edge at 295.
    dialog.AddText("text", "Plain_18", {-200, -10}, {kCream, kLeft, {480, 62}});
    CElement answers = dialog.AddGroup("answers", {278, 40});
    // Both answers start at the same place, so they overlap until they are moved apart.
    answers.AddKeyHint("answer0", {0, 0});
    answers.AddKeyHint("answer1", {0, 0});
}

void LayOutIntro(CElement layer) {
    constexpr Vec2 kBand{2000, 96};
    // Raising the centre by half the height rests the band on the bottom edge.
    layer.AddAnchored("band", kBottom, {0, -kBand.y / 2})
        .AddPicture("shade", "block", {0, 0}, {kShade, kCentre, kBand});
    CElement texts = layer.AddAnchored("texts", kBottomLeft, {2 * kMargin, -60});
    texts.AddText("title", "Block_48", {0, 0}, {kSun, kLeft});
    texts.AddText("motto", "Block_18", {2, 38}, {kCream, kLeft});
    layer.AddAnchored("corner", kBottomRight, {-kMargin, -22}).AddKeyHint("skip", {0, 0});
}

void LayOutPointer(CElement layer) {
    // Without an anchor, this is the middle of 640 x 480.
    layer.AddPicture("MOUSE", "pointer", {320, 240}).Hide();
}

void LayOutStamps(CElement layer) {
    // The group itself carries the sprite and gets no look, so its colour, alignment and size are
    // not set.
    layer.AddAnchored("stamp", kMiddle, {0, -40}).Hide().Set("sprite", "stamp_won");

    CElement verdict = layer.AddAnchored("duel_verdict", kMiddle, {0, 0}).Hide();
    verdict.AddPicture("plate", "panel", {0, 0}, {.size = {320, 92}});
    verdict.AddText("winner", "Block_32", {0, -16}, {kSun});
    verdict.AddText("result", "Block_24", {0, 20});
}

// The name serves twice: as the scene's root object and in the file name.
constexpr std::pair<const char*, void (*)(CElement)> kLayers[] = {
    {"player", LayOutPlayer},       {"goals", LayOutGoals}, {"notices", LayOutNotices}, {"subtitles", LayOutSubtitles},
    {"challenge", LayOutChallenge}, {"intro", LayOutIntro}, {"pointer", LayOutPointer}, {"stamps", LayOutStamps},
};

}  // namespace

void WriteHudLayers(COutput& output) {
    for (const auto& [name, layOut] : kLayers) {
        // Each layer gets a fresh scene, which outlives the handles made for it.
        CScene scene;
        layOut(CElement(scene.Add(name)));
        output.Write("HUD/layer_" + std::string(name) + ".osf", scene.ToOsf());
    }
}

}  // namespace datagen
