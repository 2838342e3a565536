/*
 * Models the skater's neck, hands, clothes and board as lofts: rings of given radii, joined along
 * an axis. Pieces are turned and moved to their place in the bind pose before they are bound,
 * because the stops that share them out among bones are positions in that pose. Limbs are modelled
 * on the left, towards positive x, and paired afterwards. Pieces often overlap, so that the open
 * end of one is hidden in another, and their radii have to be changed together.
 */
#include "tools/datagen/skater/model/body.h"

#include <cmath>

#include "tools/datagen/skater/model/loft.h"

namespace datagen::skater {
namespace {

using namespace rig;

constexpr int kLimbSides = 8;
constexpr int kTrunkSides = 12;
constexpr float kSoftCorners = 2.5f;

/// Where a shirt's texture has its plain colours.
constexpr Vec2 kSleeveColor{0.25f, 0.95f};
constexpr Vec2 kTrimColor{0.75f, 0.95f};

struct Girth {
    float trunk;
    float limbs;
};

Girth GetGirth(Build build) {
    constexpr Girth kGirths[] = {{1.17f, 1.14f}, {1.0f, 1.0f}, {0.89f, 0.88f}};
    // The rows follow the order of Build. The middle one leaves the rings as they are written; the
    // first turns a trunk radius of 17 into 19.89.
    return kGirths[static_cast<int>(build)];
}

std::vector<Ring> Widen(std::vector<Ring> rings, float factor) {
    // Heights and centres stay, so a wider build still bends at the same stops.
    for (Ring& ring : rings) ring.radii *= factor;
    return rings;
}

/// A ring of a limb, which is round.
Ring At(float place, float radius) {
    return {place, Vec2(radius)};
}

/// Along the left arm: the rings' heights are distances from the spine, and their first radius is upright.
CMeshBuilder MakeArmPiece(const std::vector<Ring>& rings, float squareness = kElliptic) {
    // The turn takes the loft's y to x and its x to downwards, so a ring's positive first centre
    // lowers it: the fingertips' 1.2 makes the hand droop.
    return MakeLoft(rings, kLimbSides, squareness).Rotate(kAxisZ, -90).Translate({0, GetBindPosition(kLeftHand).y, 0});
}

CMeshBuilder BindArm(const CMeshBuilder& mesh) {
    // A bone named at two stops has the stretch between them to itself, which leaves 40 to 52 for
    // the elbow and 69 to 75 for the wrist. Hand and sleeve share this table, so they bend alike
    // where they overlap.
    return BindAlong(mesh, kAxisX,
                     {{10, kChest},
                      {21, kLeftUpperArm},
                      {40, kLeftUpperArm},
                      {52, kLeftForearm},
                      {69, kLeftForearm},
                      {75, kLeftHand},
                      {79, kLeftHand},
                      {84, kLeftFingers}});
}

CMeshBuilder MakeLegPiece(const std::vector<Ring>& rings) {
    return MakeLoft(rings, kLimbSides).Translate({GetBindPosition(kLeftThigh).x, 0, 0});
}

CMeshBuilder BindLeg(const CMeshBuilder& mesh) {
    return BindAlong(mesh, kAxisY, {{41, kLeftShin}, {55, kLeftThigh}, {78, kLeftThigh}, {96, kPelvis}});
}

CMeshBuilder BindTrunk(const CMeshBuilder& mesh) {
    return BindAlong(mesh, kAxisY, {{93, kPelvis}, {106, kSpine}, {122, kChest}});
}

CMeshBuilder InShirtColor(CMeshBuilder mesh, Vec2 place) {
    // Both corners of the target are the same point, so the whole piece gets the one colour found
    // there.
    return mesh.MapInto(place, place).SetMaterial(Textured(kShirtTexture));
}

CMeshBuilder MakeLeftHand() {
    CMeshBuilder hand = MakeArmPiece({{91, {0, 0}, {1.2f, 0}},
                                      {89.3f, {1.7f, 3.9f}, {0.9f, 0}},
                                      {82, {2.5f, 5.2f}},
                                      {76, {2.9f, 4.7f}},
                                      {70, {2.5f, 2.8f}}},
                                     kSoftCorners);
    const Vec3 wrist = GetBindPosition(kLeftHand);
    hand.Append(MakeStrand({{wrist + Vec3(3, 0, 2), 2.2f},
                            {wrist + Vec3(7, -0.8f, 6.4f), 1.8f},
                            {wrist + Vec3(9.4f, -1.2f, 7.8f), 1.4f},
                            {wrist + Vec3(10.4f, -1.3f, 8.2f), 0}},
                           kAxisY, 5));
    return BindArm(hand);
}

CMeshBuilder MakeLeftArm(Shirt style, float girth) {
    const auto piece = [girth](std::vector<Ring> rings) { return MakeArmPiece(Widen(std::move(rings), girth)); };
    CMeshBuilder arm;
    if (style == Shirt::kTee) {
        arm = InShirtColor(piece({At(35, 6.3f), At(25, 6.7f), At(19, 6.2f), At(14, 5.2f), At(8, 4)}), kSleeveColor);
        // Two rings at 37.5 make a flat hem that faces the hand. Its inner radius of 3.5 lies
        // within the bare arm, about 4.55 there, and its last ring meets the sleeve's first at 35
        // with the same 6.3.
        arm.Append(InShirtColor(piece({At(37.5f, 3.5f), At(37.5f, 6.2f), At(35, 6.3f)}), kTrimColor));
        arm.Append(piece({At(73, 3.1f), At(62, 3.9f), At(52, 4.4f), At(46, 4.2f), At(40, 4.5f), At(35, 4.6f)})
                       .SetMaterial(Textured(kSkinTexture)));
    } else {
        arm = InShirtColor(piece({At(67, 4.7f), At(52, 5.6f), At(46, 5.6f), At(40, 5.9f), At(25, 6.6f), At(19, 6.2f),
                                  At(14, 5.2f), At(8, 4)}),
                           kSleeveColor);
        // Hands aren't widened, so the cuff's inner radius has to stay below theirs in the widest
        // build too: 2 * 1.14 = 2.28, against at least 2.5.
        arm.Append(InShirtColor(piece({At(72, 2), At(72, 4), At(67, 4.7f)}), kTrimColor));
    }
    return BindArm(arm);
}

CMeshBuilder MakeLeftLeg(Pants style, float girth) {
    const bool shorts = style == Pants::kShorts;
    std::vector<Ring> rings{{95, {6, 8}, {-2, 0}},
                            {86, {8.4f, 9.8f}, {-0.7f, 0}},
                            {76, {8.5f, 9.4f}},
                            {55, {7.8f, 8.3f}},
                            {48, {7.6f, 8.1f}, {0, 0.4f}}};
    if (shorts) {
        rings.insert(rings.end(), {At(41, 8), At(41, 3)});
    } else {
        rings.insert(rings.end(), {At(41, 7.4f), At(20, 7.3f), {12, {7.2f, 7.8f}}, At(9, 4)});
    }
    // Mapped before the pocket joins, which has its own place in the texture; the hips take the
    // part above kHipShare. The trouser material comes after the pocket and before the bare leg,
    // so it covers just the cloth.
    CMeshBuilder leg = MakeLegPiece(Widen(rings, girth)).MapInto({0, kHipShare}, {1, 1});
    if (style == Pants::kCargo) {
        // Slightly inside the thigh's surface: with a girth of 1 the pocket reaches 7.6 + 2.6 =
        // 10.2 at height 60, where the leg's radius is about 8.
        const float side = GetBindPosition(kLeftThigh).x + 7.6f * girth;
        leg.Append(MakeLoft({{73, {0, 0}}, {72, {2.4f, 5.6f}}, {60, {2.6f, 5.6f}}, {59, {0, 0}}}, kLimbSides, 5)
                       .Translate({side, 0, 0})
                       .MapInto({0.5f, 0.95f}, {0.5f, 0.8f}));
    }
    leg.SetMaterial(Textured(kPantsTexture));
    if (shorts) {
        leg.Append(
            MakeLegPiece(Widen({At(43, 5), At(33, 5.4f), At(22, 4.2f)}, girth)).SetMaterial(Textured(kSkinTexture)));
        leg.Append(MakeLegPiece(Widen({At(22, 4), At(22, 4.7f), At(8, 4)}, girth)).SetMaterial(Painted(0xF4F4F0)));
    }
    return BindLeg(leg);
}

/// Along z: a ring's height is how far forward it is.
Ring Across(float z, float halfWidth, float bottom, float top) {
    // The centre is negative because callers turn the loft by 90 degrees about x, which takes its
    // z to downwards. A bottom of 0 and a top of 7 give a radius of 3.5 around -3.5, and after the
    // turn the ring spans 0 to 7.
    return {z, {halfWidth, (top - bottom) / 2}, {0, -(top + bottom) / 2}};
}

CMeshBuilder MakeDeck() {
    constexpr float kHalfLength = kDeckLength / 2;
    constexpr float kHalfWidth = kDeckWidth / 2;
    constexpr Vec2 kOutline[] = {{kHalfLength, 0}, {kHalfLength - 0.2f, 4}, {39, 7.8f},
                                 {35.5f, 10.2f},   {31, kHalfWidth},        {kKickStart, kHalfWidth}};
    std::vector<Ring> rings;
    for (const Vec2 point : kOutline) {
        // Rises from 0 at kKickStart to kKickRise at the tip. No outline point may lie closer to
        // the middle than kKickStart, since a negative base would give NaN.
        const float top = kKickRise * std::pow((point.x - kKickStart) / (kHalfLength - kKickStart), 1.3f);
        rings.push_back(Across(point.x, point.y, top - kDeckThickness, top));
    }
    // The other half mirrors the first in reverse order, so the rings run on from tip to tip. The
    // index is signed because it ends at -1.
    for (int i = std::ssize(rings) - 1; i >= 0; --i) rings.push_back({-rings[i].y, rings[i].radii, rings[i].centre});

    // Within about 32 degrees of upright, so gently sloping parts count as top or bottom too; the
    // edges keep the plain paint.
    constexpr float kFlat = 0.85f;
    return MakeLoft(rings, kLimbSides, 12)
        .Rotate(kAxisX, 90)
        .SmoothNormals(25)
        .MapPlanar({-kHalfWidth, 0, -kHalfLength}, {0, 0, kDeckLength}, {kDeckWidth, 0, 0})
        .SetMaterial(Painted(0xE8C088))
        .SetMaterial(Textured(kTapeTexture), [](const Vec3& normal) { return normal.y > kFlat; })
        .SetMaterial(Textured(kDeckTexture), [](const Vec3& normal) { return normal.y < -kFlat; });
}

CMeshBuilder MakeTruck() {
    // Heights count from the deck's top, so the ground is at -kDeckHeight and the axle one wheel
    // radius above it.
    constexpr float kAxleY = kWheelRadius - kDeckHeight;
    constexpr float kHalfTread = 1.9f;
    CMeshBuilder truck = MakeLoft({{-kDeckThickness, {3.2f, 4}},
                                   {-3.5f, {1.8f, 2}},
                                   {kAxleY + 1, {6.4f, 1.3f}},
                                   {kAxleY - 1, {6.8f, 1}},
                                   {kAxleY - 1, {0, 0}}},
                                  6, 4)
                             .SetMaterial(Painted(0xC4C8D0));
    // The picture is laid on while the wheel's ends still face along y. The turned cylinder spans
    // 0 to 3.8 in x, and moving it by half a tread less than kWheelOffset centres it there.
    const CMeshBuilder wheel =
        MakeCylinder(kWheelRadius, 2 * kHalfTread, 10)
            .MapPlanar({-kWheelRadius, 0, -kWheelRadius}, {2 * kWheelRadius, 0, 0}, {0, 0, 2 * kWheelRadius})
            .Rotate(kAxisZ, -90)
            .Translate({kWheelOffset - kHalfTread, kAxleY, 0})
            .SetMaterial(Textured(kWheelTexture));
    return truck.Append(MakePair(wheel));
}

}  // namespace

CMeshBuilder MakeNeckAndHands() {
    const CMeshBuilder neck = MakeLoft({At(148, 5), At(142, 4.7f), At(137, 5.4f)}, kLimbSides);
    // The neck is bound before the hands join, as they are already bound along the arm.
    return BindAlong(neck, kAxisY, {{138, kChest}, {142, kNeck}, {147, kHead}})
        .Append(MakePair(MakeLeftHand()))
        .SetMaterial(Textured(kSkinTexture));
}

CMeshBuilder MakeShirt(Shirt style, Build build) {
    const Girth girth = GetGirth(build);
    std::vector<Ring> rings = Widen({{138.5f, {14, 8}},
                                     {132, {17.4f, 10.8f}},
                                     {122, {17, 11.8f}},
                                     {106, {16.4f, 11.6f}},
                                     {96, {17.4f, 12.2f}},
                                     {89, {18.2f, 12.8f}},
                                     {90, {12, 8}}},
                                    girth.trunk);
    // Added after the widening, so that the collar fits the neck, which is the same in every
    // build.
    rings.insert(rings.begin(), At(140.5f, 5.8f));
    CMeshBuilder trunk = MakeLoft(rings, kTrunkSides, kSoftCorners)
                             .MapInto({0, 0}, {1, kTorsoShare - 0.01f})
                             .SetMaterial(Textured(kShirtTexture));
    trunk.Append(InShirtColor(MakeLoft({At(141.6f, 4), At(141.6f, 6), At(139.4f, 7.8f)}, kTrunkSides), kTrimColor));
    if (style == Shirt::kHoodie) {
        trunk.Append(InShirtColor(MakeBlob({0, 137.5f, -8.5f * girth.trunk}, {12, 6.5f, 7}), kTrimColor));
    }
    // The arms join after the trunk is bound: stops along y would replace their own binding along
    // x.
    return BindTrunk(trunk).Append(MakePair(MakeLeftArm(style, girth.limbs)));
}

CMeshBuilder MakePants(Pants style, Build build) {
    const Girth girth = GetGirth(build);
    const CMeshBuilder hips =
        MakeLoft(Widen({{97, {15, 10.2f}}, {88, {16.2f, 11.2f}}, {80, {12, 9.4f}}, {76, {0, 0}}}, girth.trunk),
                 kTrunkSides, kSoftCorners)
            .MapInto({0, 0}, {1, kHipShare})
            .SetMaterial(Textured(kPantsTexture))
            .BindTo(kPelvis);
    return MakePair(MakeLeftLeg(style, girth.limbs)).Append(hips);
}

CMeshBuilder MakeLeftShoe(Shoes style) {
    constexpr float kPictureHeight = 16;
    // The picture always covers a height of 16, so a low shoe shows only its lower part, from 1 -
    // 11.5 / 16, about 0.28, down to 1.
    const float collar = style == Shoes::kHigh ? kPictureHeight : 11.5f;
    const float heel = -kHeelLength - 1;
    const float toe = kToeLength + 1;
    const CMeshBuilder shoe =
        MakeLoft({Across(toe, 0, 1, 4), Across(toe - 0.8f, 3.8f, 0.4f, 5.2f), Across(15, 6, 0, 7),
                  Across(9, 6.2f, 0, 8.6f), Across(4, 5.8f, 0, collar), Across(-5, 5.4f, 0, collar),
                  Across(heel + 0.4f, 3.6f, 0, collar - 1.5f), Across(heel, 0, 1, collar - 3)},
                 kLimbSides, 3.5f)
            .Rotate(kAxisX, 90)
            .MapPlanar({0, kPictureHeight, heel}, {0, 0, toe - heel}, {0, -kPictureHeight, 0})
            .Translate({GetBindPosition(kLeftFoot).x, 0, 0})
            .SetMaterial(Textured(kShoeTexture));
    // The sole bends between the rings at 9 and 15; what lies further forward goes with the toes.
    return BindAlong(shoe, kAxisZ, {{9, kLeftFoot}, {15, kLeftToes}});
}

CMeshBuilder MakeBoard() {
    CMeshBuilder board = MakeDeck();
    for (const float z : {-kAxleOffset, kAxleOffset}) board.Append(MakeTruck().Translate({0, 0, z}));
    return board;
}

}  // namespace datagen::skater
