/*
 * Builds the shared level objects, the power-up emblems and the skater's effects out of simple
 * solids, and writes them through the given `COutput`. `WriteObjectModels` drives the output: it
 * pairs `kPowerUps` with `kPowerUpEmblems` by index, adds a halo to each emblem, then writes the
 * pickups, cameras and effects. `MakeVan` and `MakeTrolleyRail` write nothing; they return a
 * `Model` for the caller to use. Builders mostly work around the origin in the xy plane and turn
 * the result at the end, so the order of moves and turns matters throughout.
 */
#include "tools/datagen/levels/common/object_models.h"

#include <glm/glm.hpp>

#include "tools/datagen/formats/animation.h"
#include "tools/datagen/levels/common/trinkets.h"
#include "tools/datagen/levels/kit/piece.h"

namespace datagen::levels {
namespace {

/// It points towards +y, from y = 0.
std::vector<Vec2> GetChevron(float halfWidth, float rise, float thickness) {
    return {{-halfWidth, 0},        {0, rise}, {halfWidth, 0}, {halfWidth, thickness}, {0, rise + thickness},
            {-halfWidth, thickness}};
}

CMeshBuilder MakeChevrons(int count, Color color) {
    constexpr float kPitch = 18;
    CMeshBuilder mesh;
    // Offsets are -22 and -4 for two, and -31, -13 and 5 for three. Each chevron is 29 tall, so
    // the stack stays centred on y = 1.5 for any count. A pitch of 18 leaves gaps of 6 between
    // bands that are 12 thick.
    for (int i = 0; i < count; ++i)
        mesh.Append(MakeCutout(GetChevron(24, 17, 12)).Translate(kUp * (kPitch * (i - count / 2.0f) - 4)));
    return Shaded(mesh, color);
}

/// Its nose is towards +y.
CMeshBuilder MakeRocket() {
    CMeshBuilder rocket = Shaded(MakeLathe({{0, -22}, {8, -22}, {12, -4}, {11, 14}}, 8), kit::kWhite);
    // The nose starts at the body's last point, (11, 14), and the flame below ends at its foot, y
    // = -22; move these together or a gap opens.
    rocket.Append(Shaded(MakeLathe({{11, 14}, {7, 26}, {0, 35}}, 8), kRed));
    for (const float turn : {0, 120, 240}) {
        rocket.Append(Shaded(MakeCutout({{8, -20}, {21, -30}, {20, -14}, {11, -2}}, 2).Rotate(kUp, turn), kRed));
    }
    return rocket.Append(Glowing(MakeLathe({{0, -44}, {7, -28}, {5, -22}}, 6), kGold));
}

CMeshBuilder MakeBolt() {
    return Shaded(MakeCutout({{12, 34}, {-20, -5}, {-3, -5}, {-12, -34}, {20, 7}, {3, 7}}), kGold);
}

CMeshBuilder MakeBalloon() {
    CMeshBuilder balloon =
        Shaded(MakeLathe({{0, -12}, {12, -3}, {20, 11}, {18, 24}, {9, 32}, {0, 34}}, 10).SmoothNormals(), kPink);
    // The string runs up to -10, past the balloon's lowest point at -12, so that the two stay
    // joined.
    return balloon.Append(Shaded(MakeTube({0, -36, 0}, {0, -10, 0}, 1.5f, 4), kit::kWhite));
}

CMeshBuilder MakeHourglass() {
    CMeshBuilder glass = Shaded(MakeLathe({{17, -24}, {14, -12}, {3, 0}, {14, 12}, {17, 24}}, 8), kOrange);
    // A cylinder rises from its base, so these caps cover -30 to -24 and 24 to 30. They close the
    // glass, whose profile is open at both ends.
    for (const float y : {-30, 24}) glass.Append(Shaded(MakeCylinder(21, 6, 8).Translate(kUp * y), Rgb(0x8A5430)));
    return glass;
}

CMeshBuilder MakeSeesaw() {
    CMeshBuilder seesaw = Shaded(MakeCutout({{-17, -28}, {17, -28}, {0, 0}}), kCyan);
    seesaw.Append(Shaded(MakeBox({-33, 0, -7}, {33, 6, 7}), kit::kWhite));
    // Radius 10 at y = 15 sinks the balls by 1 into the plank, whose top is at 6.
    for (const float x : {-23, 23}) seesaw.Append(Shaded(MakeSphere(10, 8).Translate({x, 15, 0}), kCyan));
    return seesaw;
}

/// A band that winds upward from y = 0 and widens from one radius to the other.
CMeshBuilder MakeHelix(Vec2 radii, float height, float turns, float width) {
    // `uv.x` runs along the band and `uv.y` across it, with 14 steps to a turn. The top edge ends
    // at `height + width`: the emblem's helix is 57 tall and, once lowered by 30, reaches from -30
    // to 27. It climbs 16 a turn, more than its width of 9, so the windings stay apart. The band
    // has no thickness and is seen from both sides.
    return MakeSurface(static_cast<int>(turns * 14), 1,
                       [=](Vec2 uv) {
                           const float angle = glm::radians(uv.x * turns * 360);
                           const float radius = glm::mix(radii.x, radii.y, uv.x);
                           return Vec3(radius * std::sin(angle), uv.x * height + (1 - uv.y) * width,
                                       radius * std::cos(angle));
                       })
        .MakeTwoSided();
}

CMeshBuilder MakeCage() {
    CMeshBuilder cage = MakeRing(29, 3, 12);
    // One ring lies flat and two stand at right angles to each other, which suggests a ball with
    // few triangles.
    for (const float turn : {0, 90}) cage.Append(MakeRing(29, 3, 12).Rotate(kAcross, 90).Rotate(kUp, turn));
    return Shaded(cage, kGreen).Append(Shaded(MakeSphere(14, 8), kOrange));
}

CMeshBuilder MakeJuiceCup() {
    CMeshBuilder cup = Shaded(MakeLathe({{0, -30}, {13, -30}, {19, 12}}, 10), kOrange);
    cup.Append(Shaded(MakeCylinder(21, 5, 10).Translate(kUp * 12.0f), kit::kWhite));
    return cup.Append(Shaded(MakeTube({0, 15, 0}, {9, 36, 0}, 2.5f, 5), kGreen));
}

/// In the order of `kPowerUps`.
constexpr CMeshBuilder (*kPowerUpEmblems[])() = {
    [] { return MakeChevrons(2, kGreen); },
    [] { return MakeChevrons(3, kViolet); },
    MakeBolt,
    MakeBalloon,
    MakeHourglass,
    MakeSeesaw,
    [] {
        // Lowered by about half its height, since a helix starts at y = 0 and the emblems surround
        // the origin.
        return Shaded(MakeHelix({4, 26}, 48, 3, 9).Translate(kUp * -30.0f), kViolet);
    },
    MakeCage,
    MakeJuiceCup,
    [] { return MakeRocket().Rotate(kAhead, 25); },
};
// This catches a missing or surplus emblem, which would otherwise let the loop in
// `WriteObjectModels` run past the end. It can't catch two in the wrong order; that would compile
// and give power-ups each other's emblems.
static_assert(std::size(kPowerUpEmblems) == std::size(kPowerUps));

// A standing ring that frames an emblem, so emblems should stay within 48 of the origin. The
// function of the same name in challenge_models.cpp is separate; the unnamed namespaces keep them
// apart.
CMeshBuilder MakeHalo() {
    return Glowing(MakeRing(48, 3.5f).Rotate(kAcross, 90), Rgb(0xFFFBE0));
}

/// Standing up, facing z.
CMeshBuilder MakeCoin(float radius, float thickness) {
    // Centred while it still lies flat, then stood up: a thickness of 8 ends up from z = -4 to 4.
    // Turning first would shift the coin upward instead.
    return MakeCylinder(radius, thickness, 14).Translate(kUp * (-thickness / 2)).Rotate(kAcross, 90);
}

CMeshBuilder MakeWheel(float radius, float width) {
    // The hub is 3 wider than the tyre, so it shows by 1.5 on each side. The axle lies along z.
    return Shaded(MakeCoin(radius, width), kSlate).Append(Shaded(MakeCoin(radius * 0.55f, width + 3), kit::kWhite));
}

CMeshBuilder MakeTeleport() {
    CMeshBuilder gate = Shaded(MakeRing(kTeleportRadius, 20, 24), kViolet);
    gate.Append(Glowing(MakeRing(kTeleportRadius - 20, 8, 24), kCyan));
    CMeshBuilder veil = Glowing(MakeLathe({{kTeleportRadius - 20, 0}, {0, 0}}, 24).MakeTwoSided(), Rgb(0xFFFFFF, 170));
    // Recoloured before it joins the gate, so the rings keep their colours, and while still
    // centred, so that distance from the origin is the radius. The centre is white, and the rim at
    // 140 of 160 is 87.5 % violet.
    gate.Append(veil.ForEachVertex([](Vertex& vertex) {
        vertex.color = Mix(kit::kWhite, kViolet, glm::length(vertex.position) / kTeleportRadius);
    }));
    // Raised by 112, less than the radius of 160, so the bottom of the ring lies below the ground
    // and the skater can ride through.
    return gate.Rotate(kAcross, 90).Translate(kUp * (kTeleportRadius * 0.7f));
}

CMeshBuilder MakeBoostPad() {
    const Vec2 half = kBoostPadSize / 2.0f;
    // The quarter turn lays the outline down with its +y towards +z, but facing the ground; `Flip`
    // makes it face up. Each layer needs its own height, here 1.5, 2.2 and 3, or the surfaces
    // would flicker through each other.
    const auto lay = [](const std::vector<Vec2>& outline, float height, Color color) {
        return Glowing(MakePolygon(outline).Rotate(kAcross, 90).Flip().Translate(kUp * height), color);
    };
    const auto getOblong = [](Vec2 corner) {
        return std::vector<Vec2>{-corner, {corner.x, -corner.y}, corner, {-corner.x, corner.y}};
    };
    CMeshBuilder pad = lay(getOblong(half), 1.5f, kCyan).Append(lay(getOblong(half - 9.0f), 2.2f, kSlate));
    // Each chevron is 100 long. They start at z = -135, -50 and 35, so the last ends at 135 and
    // the row is centred on the pad.
    for (int i = 0; i < 3; ++i) {
        pad.Append(lay(GetChevron(half.x - 25, 55, 45), 3, Mix(kOrange, Rgb(0xFFF060), i / 2.0f))
                       .Translate(kAhead * (i * 85.0f - 135)));
    }
    return pad;
}

/// A camera placement's view is the frame of its first atomic, so it needs one, although it is never drawn.
Model MakeCamera(const Matrix& view) {
    return {.parts = {{.mesh = MakeBox(Vec3(-1), Vec3(1)), .frame = 0, .solid = false}}, .frames = {{.matrix = view}}};
}

/// Looks a character, who stands on the origin and faces +z, in the face.
Matrix GetConversationView() {
    // The tilt has to act in the camera's own axes, before the turn and the move. Six degrees down
    // over the 336 to the character meets him at a height of about 115. "giver_shot.anm" ends on
    // this same eye and height, so change them together.
    return kit::Concat(kit::Rotation(kAcross, 6), Place{{170, 150, 290}, 210}.ToMatrix());
}

void WriteSkaterEffects(COutput& output) {
    constexpr float kTurnSeconds = 0.5f;
    output.Write("models/common/rocket1.dff", EncodeMesh(MakeRocket().Rotate(kAcross, 90)));
    output.Write("models/common/balance_booster_short.dff",
                 EncodeMesh(Glowing(MakeRing(42, 2.5f, 20), Rgb(0x60E8FF, 190))));

    const CMeshBuilder spiral = Glowing(MakeHelix({35, 65}, 150, 3, 7), Rgb(0xD0A0FF, 170));
    // Node 1 carries the mesh, and the track below lists its poses in the same order, root first.
    // One full turn ends where it began, so the spiral can repeat without a jump.
    output.Write("models/common/spiral.dff", EncodeDff({.parts = {{.mesh = spiral, .bone = 1, .solid = false}},
                                                        .skeleton = {{.id = 0}, {.id = 1, .parent = 0}}}));
    output.Write(
        "models/common/spiral.anm", EncodeAnm(SampleAnimation(kTurnSeconds, [](float seconds) {
            return std::vector<kit::NodePose>{{}, kit::ToPose(kit::Rotation(kUp, -360 * seconds / kTurnSeconds))};
        })));
}

}  // namespace

Model MakeVan(Color color) {
    constexpr float kHalfWidth = 90, kRear = -190, kFront = 190, kWaist = 108, kRoof = 190, kGripHeight = 90;
    constexpr Color kGlass = Rgb(0x3C6498);
    // Outlines are side views, with the front towards +x.
    const auto slab = [](const std::vector<Vec2>& outline, float halfWidth, Color paint) {
        return Shaded(MakeCutout(outline, 2 * halfWidth).Rotate(kUp, -90), paint);
    };
    const auto box = [](const Vec3& min, const Vec3& max, Color paint) { return Shaded(MakeBox(min, max), paint); };

    CMeshBuilder van =
        slab({{kRear, 30}, {kFront - 6, 30}, {kFront, 50}, {kFront, 90}, {kFront - 8, kWaist}, {kRear, kWaist}},
             kHalfWidth, color);
    van.Append(slab({{kRear, kWaist},
                     {kFront - 8, kWaist},
                     {150, kRoof - 12},
                     {130, kRoof},
                     {kRear + 16, kRoof},
                     {kRear, kRoof - 14}},
                    kHalfWidth, Rgb(0xFFF8E8)));
    // Panes are slabs or boxes that stand out slightly from the body, by 1 at the sides, so they
    // aren't hidden in its surface. The windscreen follows the slope of the cab, about 1.5 in
    // front of it.
    van.Append(slab({{85, 118}, {162, 118}, {140, 168}, {85, 168}}, kHalfWidth + 1, kGlass));
    van.Append(slab({{170, 118}, {179, 118}, {156, 168}, {147, 168}}, kHalfWidth - 12, kGlass));
    for (const float z : {-160, -40})
        van.Append(box({-kHalfWidth - 1, 118, z}, {kHalfWidth + 1, 168, z + 108}, kGlass));
    van.Append(box({-65, 120, kRear - 1}, {65, 165, kRear}, kGlass));
    van.Append(box({-kHalfWidth - 3, 28, kRear - 10}, {kHalfWidth + 3, 44, kFront + 8}, Rgb(0xD8DCE4)));
    van.Append(Shaded(MakeTube({-70, kGripHeight, kRear - 14}, {70, kGripHeight, kRear - 14}, 4), kGold));
    for (const float side : {-1, 1}) {
        van.Append(Glowing(MakeCoin(13, 6).Translate({side * 58, 76, kFront}), Rgb(0xFFF6C0)));
        van.Append(Glowing(MakeCoin(9, 6).Translate({side * 70, 64, kRear}), kRed));
        van.Append(box({side * 62, kGripHeight - 3, kRear - 14}, {side * 68, kGripHeight + 3, kRear}, kGold));
        // `MakeWheel` has its axle along z, so it is turned to lie across the van. The height
        // equals the radius of 33, which rests the wheels on the ground.
        for (const float z : {-115, 115})
            van.Append(MakeWheel(33, 24).Rotate(kUp, 90).Translate({side * (kHalfWidth - 5), 33, z}));
    }
    // A dark, see-through quad just above the ground serves as a shadow, 14 wider than the body
    // all round.
    const Vec3 shade(kHalfWidth + 14, 3, kFront + 14);
    van.Append(Glowing(MakeQuad(shade * Vec3(-1, 1, 1), shade, shade * Vec3(1, 1, -1), shade * Vec3(-1, 1, -1)),
                       Rgb(0x141C48, 90)));

    // The detailed mesh is marked as not solid; this plain box, never drawn, is the part left to
    // collide with.
    const CMeshBuilder hull = MakeBox({-kHalfWidth, 0, kRear}, {kHalfWidth, kRoof, kFront});
    // Both grips hang from root node 0 on the axis of the rear bar, at x = -45 and 45, inside its
    // ends at 70. Their ids come from `kVanGrips`, so whoever attaches a skater finds them by the
    // same numbers.
    const auto grip = [](int node, float x) { return Node{node, 0, kit::Translation({x, kGripHeight, kRear - 14})}; };
    return {.parts = {{.mesh = van, .solid = false}, {.mesh = hull, .visible = false}},
            .skeleton = {{.id = 0}, grip(kVanGrips[0], -45), grip(kVanGrips[1], 45)}};
}

Model MakeTrolleyRail(Color color, float length, float facing) {
    constexpr float kRadius = 5, kAxle = 14;
    // The tube's axis lies one radius below `kTrolleyRailHeight`, which puts the top of the rail
    // at exactly 60.
    const Vec3 end(0, kTrolleyRailHeight - kRadius, length / 2);
    CMeshBuilder rail = Shaded(MakeTube(end * Vec3(1, 1, -1), end, kRadius), color);
    // Trestles stand 40 in from the ends: at z = -160 and 160 for a length of 400. At a length of
    // 80 they would coincide, so rails need to be clearly longer.
    for (const float z : {40 - end.z, end.z - 40}) {
        rail.Append(
            Shaded(MakeCutout({{-45, kAxle - 4}, {45, kAxle - 4}, {45, kAxle + 4}, {0, end.y}, {-45, kAxle + 4}}, 8)
                       .Translate(kAhead * z),
                   kGold));
        for (const float x : {-38, 38}) rail.Append(MakeWheel(kAxle, 14).Translate({x, kAxle, z}));
    }
    // `facing` is baked into the mesh after everything is attached, so rail, trestles and wheels
    // turn as one.
    return {.parts = {{.mesh = rail.Rotate(kUp, facing), .solid = false}}};
}

void WriteObjectModels(COutput& output) {
    const auto write = [&](std::string_view name, const Mesh& mesh) {
        output.Write("worlds/common/" + std::string(name) + ".dff", EncodeMesh(mesh));
    };
    // One index serves both arrays, so the name and the emblem of a power-up match only while
    // their order does.
    for (size_t i = 0; i < std::size(kPowerUps); ++i)
        write("powerup_" + std::string(kPowerUps[i]), kPowerUpEmblems[i]().Append(MakeHalo()));
    write("token", Shaded(MakeCoin(32, 8), kGold).Append(Glowing(MakeStar(24, 11), Rgb(0xFFF8C8))));
    write("pickup_star", Shaded(MakeStar(42, 14), kGold));
    // Flat normals give the six-sided gem hard facets instead of a rounded sheen.
    write("pickup_gem", Shaded(MakeLathe({{0, -34}, {32, 8}, {20, 26}, {0, 26}}, 6).FlatNormals(), kCyan));
    write("pickup_wheel", MakeWheel(32, 24));
    write("teleport", MakeTeleport());
    write("boost_pad", MakeBoostPad());
    output.Write("worlds/common/camera.dff", EncodeDff(MakeCamera(kit::kIdentity)));
    output.Write("worlds/boardwalk/camera/default_npc_cam.dff", EncodeDff(MakeCamera(GetConversationView())));
    WriteSkaterEffects(output);
}

}  // namespace datagen::levels
