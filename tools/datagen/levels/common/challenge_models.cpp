/*
 * Builds the challenge models in code and writes them through the given `COutput`. Small builders
 * return coloured meshes, and `WriteMarkers` and `WriteChallengeModels` encode them and choose
 * their paths. Whatever moves is split in two: `EncodeMovingPart` hangs a mesh on node 1 of a
 * two-node skeleton, and `EncodeMotion` makes the track that turns or carries that node. The halos
 * and the camera rig both rely on this pairing, so a change to the nodes on one side has to be
 * matched on the other.
 */
#include "tools/datagen/levels/common/challenge_models.h"

#include <glm/glm.hpp>

#include "tools/datagen/formats/animation.h"
#include "tools/datagen/formats/model.h"
#include "tools/datagen/levels/common/trinkets.h"
#include "tools/datagen/levels/kit/path.h"

namespace datagen::levels {
namespace {

constexpr Color kPaper = Rgb(0xF8F4E8);

/// A model whose one part is moved by the second track of an animation.
Bytes EncodeMovingPart(const Mesh& mesh) {
    return EncodeDff(
        {.parts = {{.mesh = mesh, .bone = 1, .solid = false}}, .skeleton = {{.id = 0}, {.id = 1, .parent = 0}}});
}

Bytes EncodeMotion(float seconds, const std::function<Matrix(float share)>& getPlace) {
    // A sample holds one pose per node in skeleton order: node 0 stays at rest, node 1 gets the
    // place. `getPlace` receives a share of the whole, 0.25 at 1.25 s of 5 s, so `seconds` must
    // not be zero.
    return EncodeAnm(SampleAnimation(seconds, [&](float time) {
        return std::vector<kit::NodePose>{{}, kit::ToPose(getPlace(time / seconds))};
    }));
}

/// A ring on the ground, with a low fence of light and studs that show it turning.
CMeshBuilder MakeHalo(Color color) {
    constexpr float kRadius = 105;
    CMeshBuilder halo = Glowing(MakeRing(kRadius, 6, 24).Translate(kUp * 5.0f), color);
    // Paler than the ring and 60 degrees apart; a plain circle would look still while it turns.
    for (int stud = 0; stud < 6; ++stud) {
        halo.Append(Glowing(MakeStar(15, 4).Translate({0, 34, kRadius}).Rotate(kUp, 60.0f * stud),
                            Mix(color, kit::kWhite, 0.55f)));
    }
    // The fence is a wall without thickness, so it needs both sides to be visible from inside the
    // ring too.
    return halo.Append(
        Glowing(MakeLathe({{kRadius, 5}, {kRadius, 58}}, 24).MakeTwoSided(), {color.r, color.g, color.b, 70}));
}

/// An arrow down to the giver, under a star for each rank.
CMeshBuilder MakeIcon(Color color, int stars) {
    CMeshBuilder icon =
        Shaded(MakeCutout({{0, -8}, {24, 18}, {10, 18}, {10, 30}, {-10, 30}, {-10, 18}, {-24, 18}}), color);
    // The row is centred: three stars stand at x = -28, 0 and 28, two at -14 and 14. An integer
    // division would put the pair at 0 and 28.
    for (int star = 0; star < stars; ++star)
        icon.Append(Shaded(MakeStar(14, 7), kGold).Translate({28 * (star - (stars - 1) / 2.0f), 46, 0}));
    return icon;
}

void WriteMarkers(COutput& output) {
    constexpr float kTurnSeconds = 5;
    // `turns` should be whole, so that the last pose equals the first and a repeat shows no jump.
    // With 0 the track is still written, which gives the locked halo the same pair of files as the
    // others.
    const auto writeHalo = [&](const std::string& rank, Color color, float turns) {
        const std::string stem = "worlds/common/challenge_" + rank + "_halo";
        output.Write(stem + ".dff", EncodeMovingPart(MakeHalo(color)));
        output.Write(stem + ".anm",
                     EncodeMotion(kTurnSeconds, [=](float share) { return kit::Rotation(kUp, 360 * turns * share); }));
    };
    writeHalo("rookie", kGreen, 1);
    writeHalo("pro", kCyan, 1);
    writeHalo("boss", kRed, 2);
    writeHalo("locked", Rgb(0x9098A4), 0);
    output.Write("powerup_items/challengeRook_icon.dff", EncodeMesh(MakeIcon(kGreen, 1)));
    output.Write("powerup_items/challengePro_icon.dff", EncodeMesh(MakeIcon(kCyan, 2)));
    output.Write("powerup_items/challengeBoss_icon.dff", EncodeMesh(MakeIcon(kRed, 3)));
}

/// Upright in the xy plane, from the origin towards +x and +y.
CMeshBuilder MakeChequers(int columns, int rows, float square) {
    CMeshBuilder cloth;
    for (int cell = 0; cell < columns * rows; ++cell) {
        // With four columns, cell 5 is column 1 of row 1, and the even sum makes it white.
        // Colouring by the cell number alone would give stripes for an even number of columns.
        const int column = cell % columns, row = cell / columns;
        const Vec3 corner(column * square, row * square, -1);
        cloth.Append(
            Glowing(MakeBox(corner, corner + Vec3(square, square, 2)), (column + row) % 2 ? kSlate : kit::kWhite));
    }
    return cloth;
}

/// It hovers, so that the skater passes underneath.
CMeshBuilder MakeFlag() {
    CMeshBuilder flag =
        Shaded(MakeTube({0, 215, 0}, {0, 380, 0}, 4), kGold).Append(MakeChequers(4, 3, 28).Translate({4, 292, 0}));
    flag.Append(Shaded(MakeLathe({{0, 185}, {22, 225}, {0, 225}}, 8), kOrange));
    // The radius of 130 lies inside the reach of 170, so a skater on the ring is near enough.
    return flag.Append(Glowing(MakeRing(kFlagReach - 40, 6, 24).Translate(kUp * 6.0f), kGold));
}

/// Across the z axis.
CMeshBuilder MakeGate(const CMeshBuilder& banner) {
    constexpr float kHeight = 330;
    // The banner has to start at the origin and measure 600 by 60, twice `kGateReach` by the 60
    // subtracted here, to fill the space between the posts up to their tops.
    CMeshBuilder gate = CMeshBuilder(banner).Translate({-kGateReach, kHeight - 60, 0});
    for (const float x : {-kGateReach, kGateReach}) {
        gate.Append(Shaded(MakeTube({x, 0, 0}, {x, kHeight, 0}, 9), kit::kWhite));
        gate.Append(Shaded(MakeSphere(20, 8).Translate({x, kHeight + 12, 0}), kGold));
    }
    return gate;
}

CMeshBuilder MakePennants() {
    constexpr float kWidth = 60;
    CMeshBuilder row;
    // Ten pennants fill the 600. The count follows `kGateReach`, but the last one overhangs if the
    // span isn't a multiple of 60.
    for (int index = 0; index * kWidth < 2 * kGateReach; ++index) {
        row.Append(Glowing(MakeCutout({{0, 60}, {kWidth / 2, 0}, {kWidth, 60}}, 2), index % 2 ? kGold : kOrange)
                       .Translate({index * kWidth, 0, 0}));
    }
    return row;
}

CMeshBuilder MakeNewspaper() {
    CMeshBuilder paper = Shaded(MakeBox({-30, -38, -4}, {30, 38, 4}), kPaper);
    // The print consists of boxes that pass through the sheet and stand out by 1 on either side,
    // so it shows on both faces.
    paper.Append(Shaded(MakeBox({-24, 20, -5}, {24, 32, 5}), kRed))
        .Append(Shaded(MakeBox({-24, -8, -5}, {-2, 14, 5}), kCyan));
    // Lines at -30, -22 and -14 take the full width; from -6 up they start at x = 3, to clear the
    // picture that ends at x = -2.
    for (const float y : {-30, -22, -14, -6, 2, 10})
        paper.Append(Shaded(MakeBox({y < -8 ? -24 : 3, y, -5}, {24, y + 3, 5}), kSlate));
    return paper;
}

CMeshBuilder MakeBeachBall() {
    constexpr Color kStripes[] = {kRed, kit::kWhite, kCyan, kit::kWhite, kGold, kit::kWhite};
    CMeshBuilder ball;
    for (int stripe = 0; const Color color : kStripes) {
        // Each gore spans 60 degrees from pole to pole, so six close the ball. Halfway across
        // stripe 2, `round` is 150 degrees. Separate surfaces let neighbours differ in colour
        // without blending.
        const CMeshBuilder gore = MakeSurface(2, 8, [&](Vec2 uv) {
            const float round = glm::radians(60 * (stripe + uv.x)), down = glm::radians(180 * uv.y);
            return 38.0f * Vec3(std::sin(down) * std::sin(round), std::cos(down), std::sin(down) * std::cos(round));
        });
        ball.Append(Shaded(gore, color));
        ++stripe;
    }
    return ball.Rotate(kAhead, 25);
}

CMeshBuilder MakeSpanner() {
    CMeshBuilder spanner = Shaded(MakeCutout({{-7, -10},
                                              {7, -10},
                                              {7, 14},
                                              {21, 24},
                                              {21, 42},
                                              {9, 50},
                                              {9, 30},
                                              {-9, 30},
                                              {-9, 50},
                                              {-21, 42},
                                              {-21, 24},
                                              {-7, 14}},
                                             8),
                                  Rgb(0xD8E0EC));
    return spanner.Append(Shaded(MakeBox({-9, -48, -6}, {9, -8, 6}), kRed)).Rotate(kAhead, 30);
}

CMeshBuilder MakeCup() {
    // The profile climbs the outside to the rim at y = 36, then drops inside to y = 8, which makes
    // the bowl hollow.
    return Shaded(MakeLathe({{0, -38}, {20, -38}, {5, -28}, {5, -6}, {22, 6}, {27, 36}, {22, 36}, {0, 8}}, 10), kGold);
}

CMeshBuilder MakeGoblet() {
    CMeshBuilder goblet = MakeCup();
    // At y = 20 the cup's wall is about 24.3 from the axis, so the gems sit half sunk in it.
    for (const float turn : {0, 90, 180, 270})
        goblet.Append(Glowing(MakeSphere(6, 6).Translate({0, 20, 24}).Rotate(kUp, turn), kRed));
    return goblet;
}

CMeshBuilder MakeTrophy() {
    CMeshBuilder trophy = MakeCup().Append(Shaded(MakeBox({-22, -50, -22}, {22, -38, 22}), kSlate));
    for (const float x : {-30, 30})
        trophy.Append(Shaded(MakeRing(12, 3, 10).Rotate(kAcross, 90).Translate({x, 18, 0}), kGold));
    return trophy;
}

}  // namespace

Bytes EncodeCameraGlide(const Vec3& fromEye, const Vec3& fromTarget, const Vec3& toEye, const Vec3& toTarget,
                        float seconds) {
    return EncodeMotion(seconds, [&](float share) {
        // Half eased: a shot that is cut into and out of shouldn't come to a standstill.
        const float way = (share + glm::smoothstep(0.0f, 1.0f, share)) / 2;
        // `way` starts and ends at half the average speed; a quarter through the time it is about
        // 0.2.
        const Vec3 eye = glm::mix(fromEye, toEye, way);
        const Vec3 at = glm::normalize(glm::mix(fromTarget, toTarget, way) - eye);
        // Near the vertical, the cross product with `kUp` shrinks towards zero and gives no usable
        // right axis. Each sample is checked, because a view between two good ends can still pass
        // through the vertical.
        Require(std::abs(at.y) < 0.999f, "a shot can't look straight up or down");
        const Vec3 right = glm::normalize(glm::cross(kUp, at));
        // The columns are right, up, the direction of view and the eye, so the camera looks along
        // its own +z.
        return Matrix{{right, 0}, {glm::cross(at, right), 0}, {at, 0}, {eye, 1}};
    });
}

void WriteChallengeModels(COutput& output) {
    WriteMarkers(output);
    // The first member becomes the file's stem. The finish banner's 20 squares of 30 are fixed
    // numbers, so they must be changed by hand along with `kGateReach`.
    const std::pair<const char*, CMeshBuilder> models[] = {
        {"goal_flag", MakeFlag()},
        {"race_gate", MakeGate(MakePennants())},
        {"race_finish", MakeGate(MakeChequers(20, 2, 30))},
        {"pickup_newspaper", MakeNewspaper()},
        {"pickup_beach_ball", MakeBeachBall()},
        {"pickup_spanner", MakeSpanner()},
        {"pickup_goblet", MakeGoblet()},
        {"pickup_trophy", MakeTrophy()},
    };
    for (const auto& [name, mesh] : models)
        output.Write(std::string("worlds/common/") + name + ".dff", EncodeMesh(mesh));

    // A placement's view is the frame of its first atomic, which is never drawn.
    output.Write("worlds/common/camera_rig.dff", EncodeMovingPart(MakeBox(Vec3(-1), Vec3(1))));
    // Of a character who stands on the origin and faces +z, past whoever stands in front of him.
    output.Write("worlds/common/giver_shot.anm",
                 EncodeCameraGlide({260, 125, 310}, {0, 100, 0}, {170, 150, 290}, {0, 115, 0}, 3));
}

}  // namespace datagen::levels
