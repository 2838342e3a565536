/*
 * Builds scenery round the origin out of lathed, swept and boxed meshes, and returns each prop as
 * a `Piece` to be placed with `Add`. What is seen and what is collided with are often separate: a
 * plain shape stops the skater where a finer one is drawn, and some props stop nobody. Shapes that
 * vary take their numbers from `Random` and a seed, not from shared state. A sign also carries its
 * own texture in `pictures`, under a name made from its content.
 */
#include "tools/datagen/levels/kit/props.h"

#include <glm/glm.hpp>

#include "engine/core/io/text.h"
#include "tools/datagen/fonts/lettering.h"
#include "tools/datagen/levels/kit/pieces.h"

namespace datagen::levels {
namespace {

constexpr Color kBark = Rgb(0x8A6244);
constexpr Color kIron = Rgb(0x4A5468);

/// A faceted ball, pushed out of round.
CMeshBuilder MakeBlob(float radius, int seed) {
    // Faces that meet at a corner must push it equally, or the ball would crack open. So the push
    // depends on the corner's position, rounded to eighths of the unit ball to absorb float error.
    // `corner.x` stays within -8 and 8, so `32 * corner.y` keeps different pairs of x and y apart.
    CMeshBuilder blob = MakeLathe(MakeArc({0, 0}, 1, -90, 90, 4), 7).ForEachVertex([&](Vertex& vertex) {
        const glm::ivec3 corner = glm::round(vertex.position * 8.0f);
        vertex.position *= radius * (0.88f + 0.24f * Random(corner.x + 32 * corner.y, corner.z, seed));
    });
    // The flat normals come last, since the push has changed the slant of the faces.
    return blob.Rotate({1, 3, 0}, 360 * Random(seed)).FlatNormals();
}

Piece MakeTrunk(float radius, float height) {
    Piece piece;
    piece.Show(MakeLathe({{radius, 0}, {radius * 0.6f, height}}, 6), kBark, Layer::kDetail);
    // The mean width of the taper: 2 radii across at the foot and 1.2 at the top make 1.6.
    piece.sticks.push_back({{0, 0, 0}, kUp * height, 1.6f * radius});
    return piece.Block(MakeLathe({{radius, 0}, {radius, height}}, 6), "wood");
}

/// Signs that look alike share a texture, and no others do.
std::string GetPictureName(const CCanvas& picture) {
    // Unsigned, so that overflow wraps. The drawn picture is hashed rather than the text, so size
    // and colours count too.
    uint32_t hash = 0;
    for (const uint8_t byte : picture.ToPng()) hash = hash * 31 + byte;
    return ormo::Format("level_sign_%08x", hash);
}

}  // namespace

Piece Tree(Color leaves, float height, int seed) {
    Piece piece = MakeTrunk(height * 0.035f, height * 0.55f);
    // The crown reaches below the top of the trunk and hides its open end: at a height of 650 the
    // trunk ends at 357, and the crown starts at about 280.
    piece.ShowCrown(MakeBlob(height * 0.29f, seed).Translate(kUp * height * 0.72f), Shade(leaves, 1.08f));
    for (int bough = 1; bough <= 2; ++bough) {
        CMeshBuilder blob =
            MakeBlob(height * 0.2f, seed + bough).Translate(Vec3(0.21f, 0.5f + 0.04f * bough, 0) * height);
        // Moved out along x first, so the turn swings the blob round the trunk. Both boughs share
        // the random angle and so stand 165 degrees apart, whatever the seed.
        piece.ShowCrown(blob.Rotate(kUp, 360 * Random(seed, 1) + 165 * bough), leaves);
    }
    return piece;
}

Piece Pine(Color needles, float height) {
    Piece piece = MakeTrunk(height * 0.03f, height * 0.25f);
    for (int tier = 0; tier < 3; ++tier) {
        // Each cone starts below the tip of the one before. At a height of 800 the feet are at
        // 160, 336 and 512, and the tips at 464, 640 and 816.
        const float foot = height * (0.2f + 0.22f * tier);
        const CMeshBuilder cone =
            MakeLathe({{0, foot}, {height * (0.25f - 0.055f * tier), foot}, {0, foot + height * 0.38f}}, 7)
                .FlatNormals();
        piece.ShowCrown(cone, Shade(needles, 0.92f + 0.08f * tier));
    }
    return piece;
}

Piece Palm(Color leaves, float height) {
    constexpr int kFronds = 7;
    Piece piece = MakeTrunk(height * 0.028f, height);
    const CMeshBuilder frond =
        MakeSurface(2, 3, [height](Vec2 uv) {
            // The sine narrows the frond almost to a point at its tip. Along its length it first
            // rises, then droops: at a height of 700 the tip is 294 out and 84 below the top of
            // the trunk. The term with `std::abs` lets both sides hang from the midrib.
            const float side = (uv.x - 0.5f) * std::sin(0.3f + uv.y * 2.8f);
            return Vec3(side * 0.16f, 1 + uv.y * (0.3f - 0.42f * uv.y) - std::abs(side) * 0.06f, uv.y * 0.42f) * height;
        }).MakeTwoSided();
    for (int i = 0; i < kFronds; ++i)
        piece.Show(CMeshBuilder(frond).Rotate(kUp, 360.0f * i / kFronds), leaves, Layer::kCoarse);
    return piece;
}

Piece Bush(Color leaves, float radius, int seed) {
    // Sunk into the ground, so no gap shows beneath: a radius of 70 reaches from about 21 below to
    // 91 above.
    const CMeshBuilder blob = MakeBlob(radius, seed).Scale({1, 0.8f, 1}).Translate(kUp * radius * 0.5f);
    return Piece().Show(blob, leaves, Layer::kCoarse).Block(blob, "grass");
}

Piece Lamp(Color color, float height) {
    const Vec3 top = kUp * height;
    const Vec3 head = top + Vec3(0, 25, -110);
    Piece piece;
    const CMeshBuilder base = MakeLathe({{13, 0}, {11, 70}, {6, 85}}, 6);
    piece.AddPole({0, 0, 0}, top, 6, color).AddPole(top, head, 4, color);
    piece.Show(base, color, Layer::kDetail).Block(base, "metalPipe");
    piece.Show(MakeLathe({{34, -14}, {22, 4}, {0, 10}}, 8).Translate(head), color, Layer::kDetail);
    // The glass and the shade share the ring at radius 34 and height -14, with eight sides each,
    // so they meet without a gap.
    return piece.Show(MakeLathe({{0, -28}, {34, -14}}, 8).Translate(head), Rgb(0xFFF6C8), Layer::kDetail);
}

Piece Bench(Color color, float length) {
    constexpr float kSeat = 45, kHalfDepth = 25;
    const float half = length / 2;
    Piece piece;
    piece.Show(MakeBox({-half, kSeat - 7, -kHalfDepth}, {half, kSeat, kHalfDepth}), color, Layer::kCoarse);
    piece.Show(MakeBox({-half, 60, kHalfDepth - 5}, {half, 88, kHalfDepth}), color, Layer::kCoarse);
    for (const float x : {25 - half, half - 25}) {
        piece.Show(MakeBox({x - 3, 0, -20}, {x + 3, kSeat - 7, kHalfDepth}), kIron, Layer::kDetail);
        piece.Show(MakeBox({x - 3, 0, kHalfDepth}, {x + 3, 84, kHalfDepth + 4}), kIron, Layer::kDetail);
    }
    // The front edge of the seat, towards -z.
    piece.edges.push_back({Shifted(Straight(length), {-kHalfDepth, kSeat})});
    // One block from the ground up to the seat. The back rest is only seen.
    return piece.Block(MakeBox({-half, 0, -kHalfDepth}, {half, kSeat, kHalfDepth}), "wood");
}

Piece Bin(Color color) {
    Piece piece;
    piece.Show(MakeLathe({{24, 0}, {29, 78}}, 8), color, Layer::kCoarse);
    // The lid starts 2 below the rim of the body and is wider, so it covers the open top.
    piece.Show(MakeLathe({{32, 76}, {32, 86}, {0, 98}}, 8), kIron, Layer::kCoarse);
    return piece.Block(MakeCylinder(29, 90, 8), "sheetmetal");
}

Piece Cone() {
    constexpr Color kOrange = Rgb(0xFF7A28);
    Piece piece;
    piece.Show(MakeLathe({{22, 0}, {14, 4}, {10, 22}}, 8), kOrange, Layer::kDetail);
    piece.Show(MakeLathe({{10, 22}, {7, 35}}, 8), kit::kWhite, Layer::kDetail);
    // One stick stands in for all three bands. Nothing here is blocked, so a skater rides through
    // the cone.
    piece.sticks.push_back({{0, 0, 0}, kUp * 45.0f, 18});
    return piece.Show(MakeLathe({{7, 35}, {3, 52}, {0, 52}}, 8), kOrange, Layer::kDetail);
}

Piece Planter(const Style& style, const Paint& filling, float radius, float height) {
    constexpr float kRim = 35;
    constexpr int kSides = 20;
    const Path ring = Circle(radius, kSides);
    Piece piece;
    piece.AddSolid(Sweep({{0, height}, {0, 0}}, ring), style.side);
    piece.AddSolid(Sweep({{-kRim, height}, {0, height}}, ring), {style.top.pattern, style.trim});
    // The bed is level with the rim and starts at its inner edge, so `radius` must be more than
    // `kRim`.
    const Path bed = Shifted(ring, {-kRim, height});
    CMeshBuilder top;
    // A fan round the centre. The ring is closed, so the last face ends at its first point.
    for (size_t i = 0; i < kSides; ++i) top.AddFace({kUp * height}, {bed.GetPoint(i)}, {bed.GetPoint(i + 1)});
    piece.edges.push_back({Shifted(ring, {0, height})});
    return piece.AddSolid(top.MapBox(1), filling);
}

Piece Bunting(const Vec3& from, const Vec3& to, const std::vector<Color>& colors) {
    constexpr float kPennant = 55, kSag = 0.2f;
    const float length = glm::distance(from, to);
    // Rounded down, so pennants are at least `kPennant` wide: 600 gives ten of 60. Points closer
    // than that give none, and `getPoint` then never divides by zero.
    const int count = static_cast<int>(length / kPennant);
    const auto getPoint = [&](int index) {
        const float share = static_cast<float>(index) / count;
        // A parabola that is zero at both ends and deepest in the middle, at a twentieth of the
        // length: 30 for 600.
        return glm::mix(from, to, share) - kUp * (length * kSag * share * (1 - share));
    };
    Piece piece;
    for (int i = 0; i < count; ++i) {
        const Vec3 tip = (getPoint(i) + getPoint(i + 1)) / 2.0f - kUp * kPennant;
        // Its normals stay upward, so that both sides are as bright as cloth with the sun behind it.
        CMeshBuilder pennant;
        pennant.AddFace({getPoint(i)}, {getPoint(i + 1)}, {tip}).AddFace({getPoint(i + 1)}, {getPoint(i)}, {tip});
        piece.Show(pennant, colors[i % colors.size()], Layer::kDetail);
    }
    return piece;
}

Piece Sign(std::string_view text, Vec2 size, Color background, Color letters) {
    constexpr int kWidth = 512;
    constexpr float kStandOff = 3;
    CCanvas picture(kWidth, static_cast<int>(kWidth * size.y / size.x), background);
    const Vec2 pixels = picture.GetSize();
    const float margin = pixels.y * 0.06f;
    picture.Border(Vec2(margin), pixels - margin, 2 * margin, margin / 2, letters);
    DrawText(picture, text, pixels / 2.0f,
             {.size = pixels.y * 0.66f, .color = letters, .slant = 0.15f, .maxWidth = pixels.x - 8 * margin});

    // Named only once the drawing is done, since the name depends on every pixel, and before the
    // picture is moved away below.
    const std::string name = GetPictureName(picture);
    const float half = size.x / 2;
    // Seen from the front, +x is on the left, so the quad starts there and the text isn't
    // mirrored.
    CMeshBuilder board = MakeQuad({half, 0, 0}, {-half, 0, 0}, {-half, size.y, 0}, {half, size.y, 0});
    board.Translate({0, 0, -kStandOff})
        .SetMaterial({.texture = name, .sampling = {kTiled.filter, kit::Address::kClamp, kit::Address::kClamp}});
    Piece piece;
    piece.pictures.emplace(name, std::move(picture));
    return piece.Show(board, Layer::kDecal);
}

Piece Mural(Vec2 size, const std::vector<Color>& colors, int seed) {
    constexpr float kStep = 90, kWavelength = 170, kStandOff = 1.5f;
    const int bands = static_cast<int>(colors.size());
    const auto getTop = [&](int band, float x) {
        // The top of the first band and the foot of the last stay straight. Between them a wave of
        // at most 0.45 of a band, up or down, keeps neighbouring lines from crossing.
        const float wave = band % bands == 0 ? 0 : 0.45f * std::sin(x / kWavelength + 0.9f * band + seed);
        return size.y * (1 - (band + wave) / bands);
    };
    Piece piece;
    for (int band = 0; band < bands; ++band) {
        const CMeshBuilder strip = MakeSurface(static_cast<int>(size.x / kStep), 1, [&](Vec2 uv) {
            const float x = (0.5f - uv.x) * size.x;
            // `uv.y` is 0 or 1 with a single row, so a strip runs from its own top to the top of
            // the next band. Both strips get that line from `getTop`, and no gap opens.
            return Vec3(x, getTop(band + static_cast<int>(uv.y), x), -kStandOff);
        });
        piece.Show(strip, colors[band], Layer::kDecal);
    }
    return piece;
}

Piece Awning(Vec2 size, Color stripes, Color between) {
    constexpr float kStripeWidth = 60, kPitch = 0.4f, kValance = 25;
    const int count = static_cast<int>(size.x / kStripeWidth);
    // Stripes are stretched to fill the width: 400 gives six of about 66.7. Less than
    // `kStripeWidth` gives an empty piece.
    const float width = size.x / static_cast<float>(count);
    const Vec2 hem(-size.y, -size.y * kPitch);
    Piece piece;
    for (int index = 0; index < count; ++index) {
        CMeshBuilder stripe = Sweep({{hem.x, hem.y - kValance}, hem, {0, 0}}, Straight(width));
        stripe.Translate({width * (static_cast<float>(index) + 0.5f) - size.x / 2, 0, 0}).MakeTwoSided();
        piece.Show(stripe, index % 2 == 0 ? stripes : between, Layer::kDetail);
    }
    return piece;
}

Piece Billboard(std::string_view text, Vec2 size, float lift, Color background, Color letters) {
    constexpr float kThickness = 12;
    Piece piece;
    piece.Add(Sign(text, size, background, letters), {kUp * lift});
    // The front of the box is at z = 0, just behind the sign. Only the posts stop the skater.
    piece.Show(MakeBox({-size.x / 2, lift, 0}, {size.x / 2, lift + size.y, kThickness}), background, Layer::kCoarse);
    for (const float x : {-0.35f * size.x, 0.35f * size.x})
        piece.AddPole({x, 0, kThickness / 2}, {x, lift, kThickness / 2}, 8, kIron);
    return piece;
}

Piece Building(const House& house) {
    constexpr float kEaves = 45, kRoofThickness = 22;
    const Vec3 half = house.size / 2.0f;
    const float top = house.size.y;
    Piece piece;
    piece.AddBox({-half.x, 0, -half.z}, {half.x, top, half.z}, {Pattern::kAsphalt, house.roof},
                 {Pattern::kWindows, house.walls});
    if (house.gable == 0) {
        // Stands 15 out from the walls and 1 above the roof. It is only seen; the box alone is
        // solid.
        const Profile cornice{{0, top + 1}, {15, top + 1}, {15, top - 30}, {0, top - 30}};
        return piece.Show(Sweep(cornice, Rectangle({house.size.x, house.size.z})), Shade(house.walls, 1.2f),
                          Layer::kDetail);
    }

    const float ridge = top + house.gable;
    // Only the two triangles that close the gable at either end; the slopes follow below.
    piece.AddSolid(SweepEnds({{-half.z, top}, {0, ridge}, {half.z, top}}, Straight(house.size.x)),
                   {.color = Shade(house.walls, 0.95f)});
    // Carries the slope on past the wall. For the default size the eave is 45 out and 25 lower, at
    // z = 495 and y = 575.
    const Vec2 eave(half.z + kEaves, top - house.gable * kEaves / half.z);
    const Profile above{
        {-eave.x, eave.y + kRoofThickness}, {0, ridge + kRoofThickness}, {eave.x, eave.y + kRoofThickness}};
    // Runs back under the roof, from one upper edge to the other, so that it faces down and
    // outwards. With the upper ridge added, `section` is the whole outline of the roof's ends.
    const Profile below{above.back(), eave, {0, ridge}, {-eave.x, eave.y}, above.front()};
    Profile section = below;
    section.push_back(above[1]);
    const Path along = Straight(house.size.x + 2 * kEaves);
    piece.AddSolid(Sweep(above, along), {Pattern::kShingles, house.roof});
    return piece.Show(Sweep(below, along).Append(SweepEnds(section, along)), kit::kWhite, Layer::kCoarse);
}

}  // namespace datagen::levels
