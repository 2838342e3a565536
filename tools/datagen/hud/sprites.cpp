// The HUD's pictures. Lengths are texels, of which two make a pixel at 640 x 480. White ones are tinted by the game.

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "game/hud/palette.h"
#include "tools/datagen/fonts/lettering.h"
#include "tools/datagen/formats/flip_book.h"
#include "tools/datagen/hud/hud.h"
#include "tools/datagen/skater/model/cast.h"
#include "tools/datagen/skater/model/portrait.h"

namespace datagen {
namespace {

using namespace zb_skateboarding::palette;
using Outline = std::vector<Vec2>;

constexpr int kSheetSize = 1024;
// Empty texels around each picture keep filtering from blending in a neighbour.
constexpr int kGutter = 4;
constexpr float kStroke = 4;
constexpr int kIconSize = 64;
constexpr Vec2 kIconCentre{kIconSize / 2.0f};

/// Clockwise from straight up.
Vec2 Towards(float radians) {
    // The cosine is negated because y runs down: 0 gives {0, -1} and a quarter turn gives {1, 0}.
    return {std::sin(radians), -std::cos(radians)};
}

// The line stays open: n points give n - 1 segments, and fewer than two draw nothing. To close it,
// repeat the first point at the end.
void DrawStroke(CCanvas& canvas, const Outline& points, float width, Color color) {
    for (size_t i = 1; i < points.size(); ++i) canvas.Line(points[i - 1], points[i], width, color);
}

// Needs at least one corner. The stroke is centred on the edge and twice as wide as the rim; the
// fill then covers its inner half, which leaves kStroke texels outside the shape. Corners must
// keep that distance from the canvas's edge, or the rim is cut.
void DrawOutlined(CCanvas& canvas, Outline corners, const CBrush& fill) {
    corners.push_back(corners.front());
    DrawStroke(canvas, corners, 2 * kStroke, kInk);
    corners.pop_back();
    canvas.Polygon(corners, fill);
}

Outline MakeStar(Vec2 centre, float radius) {
    Outline corners;
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart. Even ones are points at the full radius, starting straight
        // up, and odd ones are notches at half of it.
        corners.push_back(centre + Towards(i * std::numbers::pi_v<float> / 5) * (i % 2 ? radius / 2 : radius));
    }
    return corners;
}

Outline MakeBolt() {
    return {{38, 6}, {15, 36}, {29, 36}, {25, 58}, {49, 27}, {34, 27}};
}

CBrush Sunshine(float height) {
    // For a height of 64 the blend runs from 16 to 64.
    return LinearGradient({0, height * 0.25f}, kSun, {0, height}, kOrange);
}

CCanvas DrawRounded(int size, float radius) {
    CCanvas canvas(size, size);
    // The radius sets the shape: half the size gives a disc, as for the pill with 24 and 12, and 0
    // gives a plain square.
    return canvas.RoundedRect(Vec2(0), canvas.GetSize(), radius, kit::kWhite);
}

CCanvas DrawGlow() {
    CCanvas canvas(56, 56);
    // Only the alpha falls towards the rim. The colour stays white, so a tint doesn't darken as it
    // fades.
    return canvas.Fill(RadialGradient(Vec2(28), 28, kit::kWhite, Rgb(0xFFFFFF, 0)));
}

CCanvas DrawPanel() {
    CCanvas canvas(64, 64);
    Color face = kInk;
    face.a = 225;
    // The face is inset by a texel and has a radius smaller by one, so its edge stays hidden under
    // the border.
    return canvas.RoundedRect(Vec2(1), Vec2(63), 24, face).Border(Vec2(0), Vec2(64), 25, kStroke, kSun);
}

CCanvas DrawBadge(Color face) {
    CCanvas canvas(kIconSize, kIconSize);
    // The face's radius is 27 against the ink's 31, which leaves a rim as wide as that of the
    // outlined icons.
    return canvas.Disc(kIconCentre, 31, kInk)
        .Disc(kIconCentre, 31 - kStroke, LinearGradient({0, 16}, face, {0, 64}, Shade(face, 0.78f)));
}

CCanvas DrawShapeIcon(const Outline& corners, const CBrush& fill) {
    CCanvas canvas(kIconSize, kIconSize);
    DrawOutlined(canvas, corners, fill);
    return canvas;
}

CCanvas DrawSignBadge(Color face, std::string_view sign) {
    CCanvas canvas = DrawBadge(face);
    DrawText(canvas, sign, kIconCentre, {.size = 38, .color = kInk, .stretch = 1});
    return canvas;
}

CCanvas DrawLineBadge(Color face, std::initializer_list<Outline> strokes) {
    CCanvas canvas = DrawBadge(face);
    for (const Outline& stroke : strokes) DrawStroke(canvas, stroke, 6, kInk);
    return canvas;
}

CCanvas DrawToken() {
    CCanvas canvas = DrawBadge(kSun);
    canvas.Ring(kIconCentre, 22, 3, kOrange);
    DrawText(canvas, "Z", kIconCentre, {.size = 32, .color = Shade(kOrange, 0.6f), .stretch = 1});
    return canvas;
}

CCanvas DrawBox(bool ticked) {
    CCanvas canvas(40, 40);
    // The outer square is 30 texels wide and the inner one 22, so the rim is 4 on each side.
    canvas.RoundedRect({2, 5}, {32, 35}, 8, kInk).RoundedRect({6, 9}, {28, 31}, 4, ticked ? kLime : kCream);
    if (ticked) DrawStroke(canvas, {{10, 20}, {15, 26}, {24, 13}}, 5, kInk);
    return canvas;
}

// What the item counter counts, each as the world shows it.

CCanvas DrawNewspaper() {
    CCanvas canvas(kIconSize, kIconSize);
    DrawOutlined(canvas, {{10, 14}, {50, 10}, {54, 50}, {14, 54}}, kCream);
    DrawStroke(canvas, {{17, 22}, {46, 19}}, 5, kInk);
    // Each line rises by 3 over its length, as the headline does, to follow the tilt of the sheet.
    for (const float y : {31.0f, 38.0f, 45.0f}) DrawStroke(canvas, {{19, y + 1}, {47, y - 2}}, 2, kDusk);
    return canvas;
}

CCanvas DrawParcel() {
    CCanvas canvas(kIconSize, kIconSize);
    const Color cardboard = Rgb(0xC8935A);
    DrawOutlined(canvas, {{10, 18}, {54, 18}, {54, 54}, {10, 54}}, cardboard);
    // The lid comes after the body and covers its top edge, then the tape runs over both.
    DrawOutlined(canvas, {{6, 10}, {58, 10}, {58, 22}, {6, 22}}, Shade(cardboard, 1.15f));
    canvas.Rect({28, 10}, {36, 54}, kCoral);
    return canvas;
}

CCanvas DrawBeachBall() {
    CCanvas canvas(kIconSize, kIconSize);
    canvas.Disc(kIconCentre, 28, kInk).Disc(kIconCentre, 28 - kStroke, kit::kWhite);
    constexpr Color kStripes[] = {kCoral, kSky, kSun};
    for (int stripe = 0; stripe < 3; ++stripe) {
        // The stripes start 120 degrees apart and each sweeps 6 * 0.17 = 1.02 radians, about 58
        // degrees, so white gaps of about 62 remain.
        const float from = stripe * 2 * std::numbers::pi_v<float> / 3;
        Outline wedge{kIconCentre};
        // The white disc has a radius of 24. Stopping at 23.5 keeps the colours off the ink rim.
        for (int step = 0; step <= 6; ++step) wedge.push_back(kIconCentre + Towards(from + step * 0.17f) * 23.5f);
        canvas.Polygon(wedge, kStripes[stripe]);
    }
    // The hub hides the point where the three wedges meet.
    return canvas.Disc(kIconCentre, 6, kit::kWhite);
}

CCanvas DrawSpanner() {
    CCanvas canvas(kIconSize, kIconSize);
    const Color steel = Rgb(0xB8C4D0);
    // Each part is laid down wider in ink, then narrower in steel. The ends follow the handle, so
    // their rims cross it.
    canvas.Line({18, 46}, {44, 20}, 14, kInk).Line({18, 46}, {44, 20}, 7, steel);
    canvas.Disc({46, 18}, 13, kInk).Disc({46, 18}, 9, steel).Disc({46, 18}, 4, kInk);
    canvas.Disc({16, 48}, 11, kInk).Disc({16, 48}, 7, steel);
    return canvas;
}

CCanvas DrawGoblet() {
    return DrawShapeIcon(
        {{12, 8}, {52, 8}, {48, 26}, {36, 36}, {36, 48}, {46, 56}, {18, 56}, {28, 48}, {28, 36}, {16, 26}},
        Sunshine(kIconSize));
}

CCanvas DrawTrophy() {
    CCanvas canvas(kIconSize, kIconSize);
    // The handles come first, so that the cup covers their inner sides.
    canvas.Ring({14, 22}, 8, 5, kInk).Ring({50, 22}, 8, 5, kInk);
    DrawOutlined(canvas,
                 {{16, 8}, {48, 8}, {46, 28}, {36, 38}, {36, 46}, {44, 56}, {20, 56}, {28, 46}, {28, 38}, {18, 28}},
                 Sunshine(kIconSize));
    return canvas;
}

/// For the tricks that a challenge counts.
CCanvas DrawBoard() {
    CCanvas canvas(kIconSize, kIconSize);
    DrawOutlined(canvas, {{5, 26}, {12, 16}, {52, 16}, {59, 26}, {52, 36}, {12, 36}}, kCoral);
    DrawStroke(canvas, {{20, 26}, {44, 26}}, 3, kCream);
    canvas.Disc({19, 47}, 8, kInk).Disc({45, 47}, 8, kInk);
    return canvas.Disc({19, 47}, 4, kCream).Disc({45, 47}, 4, kCream);
}

/// An arc of the circle on which the balance needle swings, green in the middle and red at the ends.
CCanvas DrawBalanceScale() {
    // Two texels make a pixel, so this is the radius of 120 that the balance group in layers.cpp
    // is built around. Change both together.
    constexpr float kRadius = 240;
    // About 24 degrees to each side. The arc's ends lie 98 texels from the middle, and with the
    // outline's half width of 12 they still fit the canvas's half width of 112.
    constexpr float kHalfAngle = 0.42f;
    constexpr Vec2 kPivot{112, 14 + kRadius};
    // Measured as in Towards, with 0 straight up and positive to the right, so the angle can be
    // fed back to it.
    const auto getAngle = [=](Vec2 point) { return std::atan2(point.x - kPivot.x, kPivot.y - point.y); };
    const auto arc = [=](float halfWidth) {
        return [=](Vec2 point) {
            // The clamp holds the nearest point at the end of the arc for points beyond it, which
            // rounds the ends. Less the half width, the distance is negative inside the band and
            // positive outside.
            const Vec2 nearest = kPivot + Towards(std::clamp(getAngle(point), -kHalfAngle, kHalfAngle)) * kRadius;
            return glm::distance(point, nearest) - halfWidth;
        };
    };
    const auto danger = [=](Vec2 point) {
        const float lean = std::abs(getAngle(point)) / kHalfAngle;
        // Lean is 0 in the middle and 1 at the arc's ends. The first weight passes 0 at a lean of
        // 0.2 and 1 at 0.53, the second 0 at 0.57 and 1 at 0.9, so yellow lies between the two
        // blends.
        return Mix(Mix(kLime, kSun, lean * 3 - 0.6f), kCoral, lean * 3 - 1.7f);
    };
    CCanvas canvas(224, 48);
    return canvas.Shape(Vec2(0), canvas.GetSize(), arc(8 + kStroke), kInk)
        .Shape(Vec2(0), canvas.GetSize(), arc(8), danger);
}

CCanvas DrawNeedle() {
    CCanvas canvas(36, 40);
    // The tip points down, to the scale below it, and the white fill can take a tint.
    DrawOutlined(canvas, {{5, 5}, {31, 5}, {18, 35}}, kit::kWhite);
    return canvas;
}

CCanvas DrawArrow() {
    CCanvas canvas(112, 112);
    DrawOutlined(canvas, {{56, 7}, {98, 58}, {72, 58}, {72, 100}, {40, 100}, {40, 58}, {14, 58}}, Sunshine(112));
    return canvas;
}

CCanvas DrawPointer() {
    CCanvas canvas(48, 48);
    // Ink goes under both the ring and the dot, so the pointer stands out on light ground too.
    return canvas.Ring(Vec2(24), 22, 10, kInk)
        .Ring(Vec2(24), 19, 4, kCream)
        .Disc(Vec2(24), 6, kInk)
        .Disc(Vec2(24), 3, kSun);
}

CCanvas DrawStamp(std::string_view word, Color color) {
    CCanvas canvas(560, 152);
    const Vec2 size = canvas.GetSize();
    canvas.RoundedRect(Vec2(0), size, 34, kInk)
        .RoundedRect(Vec2(6), size - 6.0f, 28, LinearGradient({0, 40}, color, {0, size.y}, Shade(color, 0.8f)))
        .Border(Vec2(14), size - 14.0f, 21, 5, kCream);
    // The limit of 470 on a canvas of 560 leaves 45 texels at each side for the slant, the outline
    // and the border.
    DrawText(canvas, word, size / 2.0f,
             {.size = 90, .color = kCream, .outline = 7, .outlineColor = kInk, .slant = 0.15f, .maxWidth = 470});
    return canvas;
}

/// A head in a ring, with the sky behind it.
CCanvas FramePortrait(const std::function<void(CCanvas&, int size)>& paint) {
    constexpr int kSize = 2 * kDialogPortraitSize;
    constexpr Vec2 kCentre{kSize / 2.0f};
    constexpr float kRadius = kSize / 2.0f - 1;
    CCanvas picture(kSize, kSize);
    // The sky fills the whole square first, and `paint` draws over it; only then is the result cut
    // to a disc.
    picture.Fill(LinearGradient({0, 0}, kSky, {0, kSize}, kCream));
    paint(picture, kSize);

    // Serves as the brush of the disc below, which reads the picture at each point it covers. The
    // disc reaches from 2 to 126, so the truncated positions stay inside the 128 texels. The
    // picture is held by reference and must outlive that call.
    const auto getPixel = [&picture](Vec2 point) {
        return picture.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    CCanvas canvas(kSize, kSize);
    return canvas.Disc(kCentre, kRadius - 1, getPixel)
        .Ring(kCentre, kRadius, 9, kInk)
        .Ring(kCentre, kRadius - 2, 5, kSun);
}

CCanvas DrawPortrait(int character) {
    return FramePortrait(
        [character](CCanvas& picture, int size) { skater::PaintPortrait(picture, character, 0, 0, size); });
}

/// For whoever has no face of their own, such as an info spot.
CCanvas DrawStandInPortrait() {
    return FramePortrait([](CCanvas& picture, int size) {
        const float half = size / 2.0f;
        // A star reaches further up than down, so its centre is set 4 texels below the middle.
        // With a half size of 64 its radius is 44.8.
        DrawOutlined(picture, MakeStar({half, half + 4}, half * 0.7f), Sunshine(static_cast<float>(size)));
    });
}

std::vector<std::pair<std::string, CCanvas>> DrawSprites() {
    // The order is that of the packing, where a row is as high as its tallest picture, so large
    // ones stand together. The first stamp, the scale and the arrow fill the first row up to 912;
    // the next stamp, 560 wide, starts a new one at 160.
    std::vector<std::pair<std::string, CCanvas>> sprites{
        {"stamp_won", DrawStamp("NAILED IT!", kLime)},
        {"balance_scale", DrawBalanceScale()},
        {"arrow", DrawArrow()},
        {"stamp_lost", DrawStamp("TRY AGAIN", kCoral)},
        {"block", DrawRounded(8, 0)},
        {"pill", DrawRounded(24, 12)},
        {"plate", DrawRounded(40, 20)},
        {"glow", DrawGlow()},
        {"panel", DrawPanel()},
        {"needle", DrawNeedle()},
        {"pointer", DrawPointer()},
        {"box", DrawBox(false)},
        {"box_ticked", DrawBox(true)},
        {"bolt", DrawShapeIcon(MakeBolt(), Sunshine(kIconSize))},
        {"star", DrawShapeIcon(MakeStar({32, 34}, 27), Sunshine(kIconSize))},
        {"newspaper", DrawNewspaper()},
        {"parcel", DrawParcel()},
        {"beach_ball", DrawBeachBall()},
        {"spanner", DrawSpanner()},
        {"goblet", DrawGoblet()},
        {"trophy", DrawTrophy()},
        {"board", DrawBoard()},
        {"token", DrawToken()},
        {"lamp", DrawBadge(kit::kWhite)},
        {"note", DrawSignBadge(kSun, "\u266B")},
        {"power_jump", DrawLineBadge(kLime, {{{20, 30}, {32, 18}, {44, 30}}, {{20, 44}, {32, 32}, {44, 44}}})},
        {"power_speed", DrawLineBadge(kCoral, {{{20, 20}, {32, 32}, {20, 44}}, {{34, 20}, {46, 32}, {34, 44}}})},
        {"power_time", DrawLineBadge(kSky, {{{32, 16}, {32, 33}, {43, 40}}})},
        {"power_balance", DrawLineBadge(kSun, {{{16, 28}, {48, 24}}, {{32, 28}, {24, 44}, {40, 44}, {32, 28}}})},
        {"power_spin", DrawSignBadge(kSky, "\u21BB")},
        {"power_juice", DrawSignBadge(kOrange, "\u26A1")},
    };
    for (const skater::Character& character : skater::GetCast()) {
        // The number is the character's own index, not the place in the cast, so the name holds if
        // the cast is reordered.
        sprites.emplace_back("portrait_" + std::to_string(character.index), DrawPortrait(character.index));
    }
    sprites.emplace_back("portrait_none", DrawStandInPortrait());
    return sprites;
}

}  // namespace

// Packs the pictures into one sheet, left to right in rows, and notes where each landed. The
// layers refer to a picture by its name, so renaming one here means renaming it there.
void WriteHudSprites(COutput& output) {
    CCanvas sheet(kSheetSize, kSheetSize);
    FlipBook book{.pages = {{"hud_sprites.png"}}};
    int left = kGutter;
    int top = kGutter;
    // The lowest edge of any picture so far. A new row starts below it, so rows can't overlap
    // whatever their heights.
    int bottom = 0;
    for (const auto& [name, picture] : DrawSprites()) {
        // Counts the gutter on the right as well: a picture that ends at 1020 still fits, and one
        // that ends at 1021 moves to the next row.
        if (left + picture.GetWidth() + kGutter > sheet.GetWidth()) {
            left = kGutter;
            top = bottom + kGutter;
        }
        bottom = std::max(bottom, top + picture.GetHeight());
        // A full sheet stops the run before the picture is drawn, rather than leaving it cut off.
        Require(bottom < sheet.GetHeight(), "the HUD's sheet has no room for %s", name.c_str());
        sheet.Draw(picture, left, top);
        const Vec2 corner(left, top);
        // Positions are stored as fractions of the sheet. The first stamp, at {4, 4} and 560 x
        // 152, runs from 4 / 1024 to 564 / 1024 across and to 156 / 1024 down.
        book.frames.push_back(
            {.uvMin = corner / sheet.GetSize(), .uvMax = (corner + picture.GetSize()) / sheet.GetSize(), .name = name});
        left += picture.GetWidth() + kGutter;
    }
    // The book names this picture as its page, so the two file names must agree.
    output.Write("HUD/hud_sprites.png", sheet.ToPng());
    output.Write("HUD/hud_sprites.txa", EncodeTxa(book));
}

}  // namespace datagen
