/*
 * Paints the textures of clothes, hair and the board, each on a fresh canvas measured in pixels
 * with y down. The painters that take a Design start from its base colour or its pattern and put
 * marks in its trim and accent on top, so the order of the calls decides what covers what. The
 * detail painters know no design: they leave a layer of light and shade, which OverColor can lay
 * on a solid colour. Places are plain pixel numbers that suit each canvas's size and the way the
 * meshes spread their textures, so a canvas can't be resized without moving its marks.
 */
#include "tools/datagen/skater/model/gear_art.h"

#include <glm/glm.hpp>

#include "tools/datagen/fonts/lettering.h"
#include "tools/datagen/modelling/mesh_builder.h"
#include "tools/datagen/skater/model/body.h"

namespace datagen::skater {
namespace {

constexpr Color kOutline = Rgb(0x20202A);
// The second argument is an opacity, so a seam or a stitch tints what lies under it.
constexpr Color kSeam = Rgb(0x000010, 80);
constexpr Color kStitch = Rgb(0xFFF0D0, 70);
constexpr Color kSole = Rgb(0xF6F4EC);

using Outline = std::vector<Vec2>;

/// Points that take turns between the radii, the first of them at the top.
Outline MakeRosette(int count, std::initializer_list<float> radii) {
    // A sweep from -90 to 270 degrees ends where it began, so the last point repeats the first and
    // is dropped. The cog's 8 times 4 radii make 32 points: two on top of each tooth and two in
    // each gap.
    Outline outline = MakeArc({0, 0}, 1, -90, 270, count * radii.size());
    outline.pop_back();
    for (size_t i = 0; i < outline.size(); ++i) outline[i] *= radii.begin()[i % radii.size()];
    return outline;
}

Outline MakeDisc(Vec2 centre, float radius) {
    Outline outline = MakeArc(centre, radius, 0, 360, 20);
    outline.pop_back();
    return outline;
}

// The end of the first has to lead on to the start of the second, as nothing is reordered here.
Outline Join(Outline first, const Outline& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// Within a radius of 1, with y down.
std::vector<Outline> GetShapes(Emblem emblem) {
    using enum Emblem;
    switch (emblem) {
        case kStar: return {MakeRosette(5, {1.05f, 0.46f})};
        case kCog: return {MakeRosette(8, {1, 1, 0.7f, 0.7f})};
        case kBolt:
            return {{{0.45f, -1.05f}, {-0.7f, 0.2f}, {-0.1f, 0.2f}, {-0.45f, 1.05f}, {0.7f, -0.25f}, {0.1f, -0.25f}}};
        case kHeart:
            return {
                Join(Join(MakeArc({-0.47f, -0.35f}, 0.48f, 140, 345, 8), MakeArc({0.47f, -0.35f}, 0.48f, 195, 400, 8)),
                     {{0, 0.9f}})};
        case kDiamond: return {{{-0.55f, -0.7f}, {0.55f, -0.7f}, {1, -0.2f}, {0, 0.95f}, {-1, -0.2f}}};
        case kOrbit: return {MakeDisc({0, 0}, 0.66f), {{-1.15f, 0.45f}, {-0.1f, -0.2f}, {1.15f, -0.45f}, {0.1f, 0.2f}}};
        // The inner arc runs backwards, from 280 to 80 degrees, so that the outline comes back
        // along the inside of the crescent instead of crossing itself.
        case kMoon: return {Join(MakeArc({0, 0}, 0.95f, 45, 315, 14), MakeArc({0.45f, 0}, 0.66f, 280, 80, 10))};
        case kFlame:
            return {Join(MakeArc({0, 0.3f}, 0.7f, -10, 190, 8),
                         {{-0.55f, -0.5f}, {-0.28f, -0.15f}, {0.05f, -1.05f}, {0.35f, -0.2f}, {0.62f, -0.6f}})};
        case kCrown:
            return {{{-0.8f, 0.7f}, {-1, -0.55f}, {-0.45f, 0}, {0, -0.85f}, {0.45f, 0}, {1, -0.55f}, {0.8f, 0.7f}}};
        case kPaw:
            return {MakeDisc({0, 0.4f}, 0.52f), MakeDisc({-0.75f, -0.15f}, 0.24f), MakeDisc({-0.29f, -0.6f}, 0.26f),
                    MakeDisc({0.29f, -0.6f}, 0.26f), MakeDisc({0.75f, -0.15f}, 0.24f)};
        case kLeaf: return {Join(MakeArc({0.7f, 0.7f}, 1.5f, 178, 272, 8), MakeArc({-0.7f, -0.7f}, 1.5f, 4, 86, 8))};
        case kCross:
            return {{{-0.3f, -0.9f},
                     {0.3f, -0.9f},
                     {0.3f, -0.3f},
                     {0.9f, -0.3f},
                     {0.9f, 0.3f},
                     {0.3f, 0.3f},
                     {0.3f, 0.9f},
                     {-0.3f, 0.9f},
                     {-0.3f, 0.3f},
                     {-0.9f, 0.3f},
                     {-0.9f, -0.3f},
                     {-0.3f, -0.3f}}};
    }
    // With no shapes, PaintEmblem draws nothing.
    return {};
}

/// How much of the second colour shows at `cell`, where a repeat is 1 long and the cloth is `share` of the way down.
float GetPatternMix(Pattern pattern, Vec2 cell, float share) {
    // Blends over 0.06 of a repeat, which is about 1.5 pixels where a repeat is 25.6 long.
    const auto edge = [](float inside) { return glm::smoothstep(-0.03f, 0.03f, inside); };
    // The distance from the middle of the repeat: 0 there and 0.5 where repeats meet, so that a
    // shape tested against it is symmetrical.
    const Vec2 wave = glm::abs(glm::fract(cell) - 0.5f);
    switch (pattern) {
        case Pattern::kPlain: break;
        case Pattern::kHoops: return edge(0.2f - wave.y);
        // Goes by the whole height, not by repeats: the band lies between 0.36 and 0.64 of the way
        // down. Tripling the distance narrows the blend, which would otherwise be 0.06 of the
        // height.
        case Pattern::kBand: return edge((0.14f - std::abs(share - 0.5f)) * 3);
        // Squares half a repeat wide, with hard edges.
        case Pattern::kChecks: return (wave.x < 0.25f) != (wave.y < 0.25f);
        case Pattern::kDots: return edge(0.16f - glm::length(wave));
        // The second colour fills the bottom, with teeth along its upper edge: it starts at 0.86
        // of the way down in the middle of a repeat and at 0.735 where repeats meet.
        case Pattern::kZigzag: return edge((share - 0.86f) * 4 + wave.x);
        case Pattern::kFade: return glm::smoothstep(0.35f, 1.0f, share);
    }
    return 0;
}

// A pattern meets itself across the texture's sides when `width` is a whole number of repeats, as
// with 256 / 25.6 = 10 on the shirt.
CCanvas PaintCloth(const Design& design, int width, int height, float repeat) {
    return CCanvas(width, height).Fill([&](Vec2 point) {
        return Mix(Rgb(design.base), Rgb(design.trim), GetPatternMix(design.pattern, point / repeat, point.y / height));
    });
}

void PrintWord(CCanvas& canvas, const Design& design, Vec2 place, float size, float maxWidth) {
    // The length runs from 0 for black to about 1.73 for white. A grey of 0x404040 gives about
    // 0.43, so it counts as dark and gets the light outline.
    const bool isDark = glm::length(Vec3(ToUnit(Rgb(design.accent)))) < 0.5f;
    DrawText(canvas, design.word, place,
             {.size = size,
              .color = Rgb(design.accent),
              .outline = size / 9,
              .outlineColor = isDark ? kSole : kOutline,
              .slant = 0.15f,
              .maxWidth = maxWidth});
}

/// Lightens and darkens by up to `strength`, as `getNoise` goes from 0 to 1.
CCanvas PaintMottle(int width, int height, float strength, const std::function<float(Vec2 uv)>& getNoise) {
    return CCanvas(width, height).Map([&](Vec2 point, Color) {
        // Noise of 0.5 leaves the pixel clear. White gets half the opacity of black: at a strength
        // of 0.3, noise of 1 gives white at 0.15 and noise of 0 gives black at 0.3.
        const float light = getNoise(point / Vec2(width, height)) * 2 - 1;
        return FromUnit(light > 0 ? kit::Vec4(1, 1, 1, light * strength / 2) : kit::Vec4(0, 0, 0, -light * strength));
    });
}

}  // namespace

void PaintEmblem(CCanvas& canvas, Emblem emblem, Vec2 centre, float radius, Color color) {
    std::vector<Outline> shapes = GetShapes(emblem);
    // All outlines are drawn before any fill, because the shapes of one emblem may overlap, as the
    // orbit's do, and a later outline would cut across an earlier fill. The fill then hides the
    // inner part of the strokes.
    for (Outline& shape : shapes) {
        for (Vec2& point : shape) point = centre + point * radius;
        for (size_t i = 0; i < shape.size(); ++i)
            canvas.Line(shape[i], shape[(i + 1) % shape.size()], radius / 6, kOutline);
    }
    for (const Outline& shape : shapes) canvas.Polygon(shape, color);
}

CCanvas PaintShirt(const Design& design) {
    constexpr float kHem = 128 * kTorsoShare;
    CCanvas shirt = PaintCloth(design, 256, 128, 25.6f);
    // The trim first fills everything from just above the hem down, then the base takes back the
    // left half. That leaves a stripe 10 high on the left, while on the right the trim goes on to
    // the bottom.
    shirt.Rect({0, kHem - 7}, {256, 128}, Rgb(design.trim));
    shirt.Rect({0, kHem + 3}, {128, 128}, Rgb(design.base));
    // A quarter of the way across, where a loft has its front. The word and the larger emblem go
    // at three quarters, on the back.
    PaintEmblem(shirt, design.emblem, {64, 50}, 21, Rgb(design.accent));
    PrintWord(shirt, design, {192, 32}, 17, 62);
    PaintEmblem(shirt, design.emblem, {192, 69}, 23, Rgb(design.accent));
    return shirt;
}

CCanvas PaintHelmet(const Design& design) {
    constexpr Vec2 kCrown{64, 64};
    CCanvas helmet(128, 128, Rgb(design.base));
    // The texture is seen from above, so a band by height would run from ear to ear. These two
    // patterns get a stripe from front to back instead.
    if (design.pattern == Pattern::kBand || design.pattern == Pattern::kPlain) {
        helmet.Rect({54, 0}, {74, 128}, Rgb(design.trim)).Rect({58, 0}, {70, 128}, Rgb(design.accent));
    } else {
        helmet = PaintCloth(design, 128, 128, 25.6f);
    }
    for (const float side : {-1.0f, 1.0f}) {
        for (const float y : {-20.0f, 2.0f, 24.0f})
            helmet.Line(kCrown + Vec2(side * 19, y - 3), kCrown + Vec2(side * 19, y + 3), 4.5f, kOutline);
        PaintEmblem(helmet, design.emblem, kCrown + Vec2(side * 42, 0), 10, Rgb(design.accent));
    }
    // The ring comes last, so that it goes over the stripe or the pattern.
    return helmet.Ring(kCrown, 96, 39, Shade(Rgb(design.base), 0.55f));
}

CCanvas PaintShoe(const Design& design) {
    CCanvas shoe(64, 32, Rgb(design.base));
    // The toe cap's disc is centred just past the right edge, so only part of it shows.
    shoe.Disc({66, 27}, 16, kSole).Rect({0, 0}, {8, 32}, Rgb(design.trim));
    shoe.Line({14, 23}, {24, 17}, 3, Rgb(design.accent)).Line({24, 17}, {38, 23}, 3, Rgb(design.accent));
    // The laces get longer towards the toe, ending at 12, 14.5 and 17.
    for (const float x : {31.0f, 36.0f, 41.0f}) shoe.Line({x, 0}, {x, x * 0.5f - 3.5f}, 2, kSole);
    // The sole covers the lower part of the toe cap, so it has to follow it.
    return shoe.Rect({0, 26}, {64, 32}, kSole).Rect({0, 25}, {64, 26}, kSeam);
}

CCanvas PaintDeck(const Design& design) {
    CCanvas deck = PaintCloth(design, 256, 64, 21.3f);
    // The emblems reach in to 40 and 216, which leaves 176 for a word that is held to 104.
    for (const float x : {24.0f, 232.0f}) PaintEmblem(deck, design.emblem, {x, 32}, 16, Rgb(design.accent));
    PrintWord(deck, design, {128, 32}, 38, 104);
    return deck;
}

// Left blank: skin has no shading, but it can go through OverColor like the others.
CCanvas PaintSkinDetail() {
    return CCanvas(8, 8);
}

// The noise is looked up by direction from the centre alone, so its value is the same all along a
// ray and makes a streak.
CCanvas PaintHairDetail() {
    // Strands run outward from the crown.
    return PaintMottle(64, 64, 0.3f, [](Vec2 uv) { return Noise(glm::normalize(uv - 0.5f) * 0.45f + 0.5f, 14); });
}

CCanvas PaintPantsDetail() {
    CCanvas pants = PaintMottle(128, 128, 0.13f, [](Vec2 uv) { return Noise(uv, 6, 0, 3); });
    constexpr float kLegTop = 128 * kHipShare;
    // The lines at 0 and 128 are the two halves of one seam, which meet where the texture closes
    // around the leg.
    for (const float x : {0.0f, 64.0f, 128.0f})
        pants.Line({x, 0}, {x, 128}, 2.5f, kSeam).Line({x + 3, 0}, {x + 3, 128}, 1, kStitch);
    pants.Border({82, kLegTop + 9}, {112, kLegTop + 24}, 4, 1.6f, kSeam);
    for (const float y : {82.0f, 87.0f}) pants.Line({84, y}, {108, y + 1}, 1.5f, Rgb(0x000010, 40));
    return pants.Rect({0, 118}, {128, 128}, Rgb(0xFFFFFF, 60)).Line({0, 118}, {128, 118}, 1.2f, kSeam);
}

CCanvas PaintTapeDetail() {
    CCanvas tape = PaintMottle(128, 32, 0.16f, [](Vec2 uv) { return Noise(uv, 64); });
    // Two groups of four bolts, mirrored about the middle at 64.
    for (const float x : {26.0f, 34.0f, 94.0f, 102.0f})
        tape.Disc({x, 13}, 1, Rgb(0xC4C8D0)).Disc({x, 19}, 1, Rgb(0xC4C8D0));
    // The arrows tell the nose from the tail.
    for (const float x : {66.0f, 74.0f}) tape.Line({x, 7}, {x + 7, 16}, 3, kSole).Line({x + 7, 16}, {x, 25}, 3, kSole);
    return tape;
}

CCanvas PaintWheelDetail() {
    return CCanvas(32, 32).Disc({16, 16}, 9, kSeam).Disc({16, 16}, 5, Rgb(0x50545C));
}

// The result takes its size from the detail.
CCanvas OverColor(uint32_t rgb, const CCanvas& detail) {
    return CCanvas(detail.GetWidth(), detail.GetHeight(), Rgb(rgb)).Draw(detail, 0, 0);
}

}  // namespace datagen::skater
