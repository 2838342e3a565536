/*
 * Paints one of five flat-coloured scenes in a space of 200 by 100 units that doesn't depend on
 * the picture's real size. PaintLevelPostcard picks a painter by level number and gives it a
 * CPostcard, which scales each shape, cuts it to the card and passes it on to the art. Each
 * painter starts with Backdrop, which covers the whole card, and then works from back to front,
 * since a later shape covers an earlier one. The order of the calls is therefore the depth of the
 * scene.
 */
#include "tools/datagen/menus/level_pictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/vector.h"

namespace datagen::menu {
namespace {

constexpr Box kCard{0, 0, 200, 100};
constexpr float kHorizon = 78;
constexpr Color kWood = Rgb(0xD9A05B);
constexpr Color kStone = Rgb(0xB9B4C8);

/// Paints in the units of kCard, whatever the picture's size.
class CPostcard {
public:
    // The scale comes from the width alone: a picture 300 pixels wide gets 1.5, and its card is
    // then 150 pixels high.
    explicit CPostcard(CArt& art) : m_art(art), m_scale(art.GetSize().x / kCard.width) {}

    // The gradient's end points are in pixels, unlike the shapes, so the horizon is scaled here by
    // hand. The ground's box runs past the bottom of the card, where Place cuts it off.
    void Backdrop(Color zenith, Color haze, Color ground) {
        m_art.Fill(Place(Plate(kCard, 0)), LinearGradient({0, 0}, zenith, {0, kHorizon * m_scale}, haze));
        Flat(Circle({172, 20}, 11), kPaper);
        Flat(Plate({0, kHorizon, kCard.width, kCard.height}, 0), ground);
    }
    void Flat(const Outline& shape, Color color) { m_art.Fill(Place(shape), color); }
    // The ink is the same shape one unit larger, painted first, so a one-unit rim of it stays
    // visible.
    void Inked(const Outline& shape, Color color) {
        Flat(Grown(shape, 1), kInk);
        Flat(shape, color);
    }
    void Block(const Box& box, Color color) { Inked(Plate(box, 0.5f), color); }

private:
    /// Scaled, and cut to the card's round corners.
    Outline Place(const Outline& shape) const {
        // An outline answers a distance that is negative inside, so the larger of two is their
        // intersection. The point is divided into card units and the answer multiplied back into
        // pixels. The shape is captured by value because the outline is used after this call has
        // returned.
        return [shape, scale = m_scale, card = Plate(kCard.Inset(1, 1), 5)](Vec2 point) {
            return std::max(shape(point / scale), card(point / scale)) * scale;
        };
    }

    CArt& m_art;
    float m_scale;
};

void PaintNeighborhood(CPostcard& card) {
    card.Backdrop(Rgb(0x3FA4F0), Rgb(0xCDEBFF), kLime);
    // It starts and ends four units outside the card, so that the ink at its ends is cut away.
    card.Block({-4, 88, 208, 16}, kSlate);
    for (const auto& [x, wall] : {std::pair{12.0f, kSun}, {76.0f, kPaper}, {140.0f, kTeal}}) {
        card.Block({x + 46, 62, 4, 18}, kWood);
        card.Inked(Circle({x + 50, 54}, 11), Shade(kLime, 0.7f));
        card.Block({x, 50, 42, 31}, wall);
        card.Inked(Polygon({{x - 5, 50}, {x + 21, 28}, {x + 47, 50}}), kPink);
        card.Block({x + 6, 62, 10, 19}, kOrange);
        card.Block({x + 24, 58, 12, 11}, kDusk);
    }
}

void PaintBoardwalk(CPostcard& card) {
    constexpr int kCars = 8;
    constexpr Vec2 kHub{62, 42};
    card.Backdrop(Rgb(0x18B7E0), Rgb(0xFFE9B0), kTeal);
    card.Inked(Union(Stroke(kHub, {46, 76}, 2), Stroke(kHub, {78, 76}, 2)), kPaper);
    // Taking the absolute distance to the circle turns the disc into a ring 1.6 units thick.
    card.Inked([rim = Circle(kHub, 28)](Vec2 point) { return std::abs(rim(point)) - 0.8f; }, kPaper);
    for (int car = 0; car < kCars; ++car) {
        const float angle = 2 * ormo::kPi * (car + 0.5f) / kCars;
        const Vec2 place = kHub + 28.0f * Vec2(std::cos(angle), std::sin(angle));
        card.Flat(Stroke(kHub, place, 1), kPaper);
        card.Inked(Circle(place, 4.5f), car % 2 ? kPink : kSun);
    }
    card.Block({122, 56, 44, 20}, kPaper);
    card.Block({129, 61, 30, 8}, kDusk);
    card.Inked(Polygon({{116, 56}, {144, 38}, {172, 56}}), kPink);
    for (float x = 10; x < kCard.width; x += 25) card.Block({x, 80, 4, 14}, Shade(kWood, 0.7f));
    card.Block({-4, 76, 208, 6}, kWood);
}

void PaintRooftops(CPostcard& card) {
    card.Backdrop(Rgb(0x6B3FB5), kOrange, kNight);
    float x = 2;
    for (const float top : {46.0f, 24.0f, 56.0f, 36.0f, 62.0f, 48.0f}) {
        // The box is as high as the card, so its foot always falls below the edge and is cut.
        card.Block({x, top, 30, kCard.height}, top < 47 ? kDusk : kNight);
        for (float y = top + 6; y < kCard.height; y += 12)
            card.Flat(Union(Plate({x + 6, y, 6, 6}, 0), Plate({x + 18, y, 6, 6}, 0)), kSun);
        x += 33;
    }
    card.Block({108, 22, 16, 13}, kWood);
    card.Inked(Polygon({{105, 22}, {116, 14}, {127, 22}}), kPink);
}

void PaintCastle(CPostcard& card) {
    card.Backdrop(Rgb(0x4C7FE0), Rgb(0xE4D9FF), Shade(kLime, 0.8f));
    // The wall comes next and hides the feet of these.
    for (float x = 56; x < 146; x += 14) card.Block({x, 44, 8, 8}, kStone);
    card.Block({46, 51, 108, 33}, kStone);
    card.Inked(Union(Circle({100, 70}, 10), Plate({90, 70, 20, 14}, 0)), Shade(kWood, 0.6f));
    for (const float x : {30.0f, 144.0f}) {
        card.Block({x, 34, 26, 52}, Shade(kStone, 1.12f));
        card.Inked(Polygon({{x - 4, 34}, {x + 13, 8}, {x + 30, 34}}), kPink);
        card.Block({x + 10, 44, 6, 12}, kNight);
    }
}

void PaintSkatepark(CPostcard& card) {
    card.Backdrop(kNight, kPink, kStone);
    for (float x = 14; x < 150; x += 16)
        card.Inked(Polygon({{x, 12}, {x + 11, 12}, {x + 5.5f, 23}}), static_cast<int>(x) % 32 < 16 ? kSun : kTeal);
    // Subtracted from the ramp by negating its distance. Its round lower corners make the curves,
    // and its bottom at 80 leaves eight units of floor above the ramp's end at 88.
    const Outline hollow = Plate({38, -20, 124, 100}, 38);
    card.Inked(
        [hollow, ramp = Plate({16, 42, 168, 46}, 1)](Vec2 point) { return std::max(ramp(point), -hollow(point)); },
        kWood);
    for (const float x : {38.0f, 162.0f}) card.Inked(Circle({x, 42}, 2.5f), kPaper);
    card.Inked(Star({100, 50}, 16, 7, 5), kSun);
}

}  // namespace

// `level` indexes the table directly, so it has to be from 0 to 4.
void PaintLevelPostcard(CArt& art, int level) {
    constexpr void (*kPainters[])(CPostcard&) = {PaintNeighborhood, PaintBoardwalk, PaintRooftops, PaintCastle,
                                                 PaintSkatepark};
    CPostcard card(art);
    kPainters[level](card);
}

}  // namespace datagen::menu
