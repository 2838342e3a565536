/*
 * Puts together each hat or helmet from a dome and a few added parts, in the same space as the
 * head. The dome is a shell from head.cpp, either printed with the helmet texture or in one flat
 * colour. The helpers return parts that are already coloured, except for MakePeak, which leaves
 * that to its caller, and MakeHeadgear appends what a style needs. Parts that come in twos are
 * modelled on the +x side and doubled by MakePair.
 */
#include "tools/datagen/skater/model/headgear.h"

#include "tools/datagen/skater/model/head.h"
#include "tools/datagen/skater/model/loft.h"

namespace datagen::skater {
namespace {

constexpr float kShellHeight = 3.2f;  ///< Clear of any hair that isn't tall.
// The dome's highest point, 18.7; parts on top are placed from it.
constexpr float kTop = kHeadRadii.y + kShellHeight;
// All three hems stop 56 degrees down in front, at a height of about 10.5 on the dome, which
// clears the eyes' texture that starts at 7.5.
constexpr Hemline kOpenHem{56, 88, 108};
constexpr Hemline kFullHem{56, 118, 120};
constexpr Hemline kHatHem{56, 78, 98};

constexpr uint32_t kRubber = 0x2C2C34;
constexpr uint32_t kSteel = 0xB8C0CC;
constexpr uint32_t kGold = 0xF5C030;
constexpr uint32_t kGlass = 0x8CD8F0;
constexpr uint32_t kRed = 0xE23A32;

// Colours the whole mesh, so parts of different colours must be painted before they are joined.
CMeshBuilder Paint(CMeshBuilder mesh, uint32_t rgb) {
    return mesh.SetMaterial(Painted(rgb));
}

CMeshBuilder MakeDome(const Hemline& hem, uint32_t rgb) {
    return Paint(MakeShell(hem, kShellHeight), rgb);
}

CMeshBuilder MakePrintedDome(const Hemline& hem) {
    return MakeShell(hem, kShellHeight).SetMaterial(Textured(kHelmetTexture));
}

// Lies close to a plane across z, which is why kAxisZ can serve as the strand's axis: the path
// never runs along it.
CMeshBuilder MakeChinStrap() {
    return MakePair(Paint(MakeStrand({{{14.6f, 2, 3.6f}, 0.6f},
                                      {{13.7f, -4, 4.6f}, 0.6f},
                                      {{12.1f, -8.4f, 4.6f}, 0.6f},
                                      {{9.6f, -12.2f, 4.6f}, 0.6f},
                                      {{4.6f, -15.2f, 4.6f}, 0.6f}},
                                     kAxisZ, 3),
                          kRubber));
}

/// Over the eyes.
CMeshBuilder MakePeak(float length) {
    // Tilted about its own centre before it is moved into place at the brow. The back of the blob
    // is buried in the dome, so just its front shows as a peak.
    return MakeBlob({0, 0, 0}, {11.5f, 1, length}).Rotate(kAxisX, -6).Translate({0, 10.6f, 13});
}

CMeshBuilder MakeCrest(uint32_t rgb) {
    // A narrow fin whose top is at 24, about 5.3 above the dome; the rest of the blob is hidden
    // inside the head.
    return Paint(MakeBlob({0, 9, -3}, {1.8f, 15, 18}, 12), rgb);
}

/// A round window in a rim, facing outward.
CMeshBuilder MakeLens(float down, float around, float radius, uint32_t rim) {
    // Both discs start beneath the dome, so they leave no gap. The glass is narrower but stands
    // 0.3 higher than the rim, or the rim would cover it.
    const auto disc = [&](float size, float height) {
        return MakeTube(GetScalpPoint(down, around, 1), GetScalpPoint(down, around, kShellHeight + height), size);
    };
    return Paint(disc(radius, 1.6f), rim).Append(Paint(disc(radius * 0.75f, 1.9f), kGlass));
}

// The last point is at x = -0.5, past the middle, so that the two halves overlap in front of the
// chin.
CMeshBuilder MakeChinGuard(uint32_t rgb) {
    return MakePair(Paint(
        MakeStrand(
            {{{14.5f, -6, 0}, 2.8f}, {{12, -11, 9}, 2.4f}, {{6, -13.5f, 14.5f}, 2.3f}, {{-0.5f, -14, 15.6f}, 2.3f}},
            kAxisY),
        rgb));
}

/// From the brow over the crown to the nape.
CMeshBuilder MakeStripe(uint32_t rgb) {
    std::vector<PathPoint> path;
    // Runs from 56 over the crown to -120 in eight steps of 22. If the hem changes so that the
    // span is no multiple of 22, the stripe stops short of the nape.
    for (float down = kFullHem.front; down >= -kFullHem.back; down -= 22)
        path.push_back({GetScalpPoint(down, 0, kShellHeight), 1});
    // The path lies at x = 0, so the scaling widens the strand to 4 on either side without moving
    // it.
    return Paint(MakeStrand(path, kAxisX, 4).Scale({4, 1, 1}), rgb);
}

// Each blade spans x from 0 to 13, so the pair meets on the shaft, whose foot is sunk 1 into the
// dome.
CMeshBuilder MakePropeller() {
    return Paint(MakeTube({0, kTop - 1, 0}, {0, kTop + 5, 0}, 0.8f, 5), kSteel)
        .Append(MakePair(Paint(MakeBlob({6.5f, kTop + 5, 0}, {6.5f, 0.6f, 2.4f}, 6), kRed)));
}

CMeshBuilder MakeAntenna() {
    constexpr Vec3 kTip{11, 29, 3};
    return Paint(MakeTube({5, 15, 2}, kTip, 0.6f, 4), kSteel).Append(Paint(MakeBlob(kTip, Vec3(2.6f), 6), 0xF0559A));
}

// The first point is inside the dome, which hides the open root.
CMeshBuilder MakeHorn() {
    return Paint(MakeStrand({{{13, 8, 0}, 4}, {{21, 11, 0}, 3.4f}, {{25, 18, 1}, 2.2f}, {{23.5f, 27, 2}, 0}}, kAxisZ),
                 0xF5ECD0);
}

// Covers the mouth, from about -2.9 down to -14.1.
CMeshBuilder MakeRespirator() {
    return Paint(MakeBlob({0, -8.5f, 12.5f}, {7, 5.6f, 6}), kRubber)
        .Append(MakePair(Paint(MakeTube({4, -9.5f, 14}, {10, -11.5f, 18}, 3.2f), kSteel)));
}

}  // namespace

CMeshBuilder MakeHeadgear(Headgear style) {
    using enum Headgear;
    // Squeezes all of a part's texture coordinates into one point at the bottom of the helmet
    // texture. MakeShell puts the front of the hem there, so a peak or a bobble matches the hem of
    // any design.
    constexpr Vec2 kHemColor{0.5f, 0.995f};
    const auto inHemColor = [&](CMeshBuilder mesh) {
        return mesh.MapInto(kHemColor, kHemColor).SetMaterial(Textured(kHelmetTexture));
    };
    switch (style) {
        // No headgear is an empty mesh.
        case kNone: break;
        case kLid: return MakePrintedDome(kOpenHem).Append(MakeChinStrap());
        case kCap: return MakePrintedDome(kHatHem).Append(inHemColor(MakePeak(12)));
        // The bobble's centre is 2 above the dome and its radius 4.4, so its lower part sinks in.
        case kBeanie: return MakePrintedDome(kOpenHem).Append(inHemColor(MakeBlob({0, kTop + 2, -2}, Vec3(4.4f))));
        case kAlpha: return MakeDome(kOpenHem, kGold).Append(MakeCrest(0xFFF4C8)).Append(MakeChinStrap());
        case kPropeller: return MakeDome(kHatHem, 0x2478E0).Append(Paint(MakePeak(10), kGold)).Append(MakePropeller());
        case kAviator: return MakeDome(kFullHem, 0x8A5A30).Append(MakePair(MakeLens(44, 27, 5, kSteel)));
        case kDiving:
            return MakeDome(kFullHem, 0xD08A3A)
                .Append(MakeChinGuard(0xD08A3A))
                .Append(MakeLens(32, 0, 5.5f, kGold))
                .Append(MakePair(MakeLens(88, 95, 6, kGold)));
        case kAntennae: return MakeDome(kOpenHem, 0x7CE04A).Append(MakePair(MakeAntenna()));
        case kMoto:
            return MakeDome(kFullHem, 0xFF7A1A).Append(MakeChinGuard(kRubber)).Append(Paint(MakePeak(13), kRubber));
        case kRacing: return MakeDome(kFullHem, kRed).Append(MakeChinGuard(kRed)).Append(MakeStripe(0xF6F4EC));
        case kSpike:
            return MakeDome(kOpenHem, kRubber)
                .Append(
                    Paint(MakeStrand({{{0, kTop - 1, 0}, 4}, {{0, kTop + 3, 0}, 1.6f}, {{0, kTop + 13, 0}, 0}}, kAxisX),
                          kGold));
        case kViking: return MakeDome(kOpenHem, kSteel).Append(MakePair(MakeHorn()));
        case kGasMask:
            return MakeDome(kFullHem, 0x66744A)
                .Append(MakeRespirator())
                .Append(MakePair(MakeLens(44, 27, 4.6f, kRubber)));
        // The brim is tilted to follow the hem, which is high in front and low behind: its front
        // edge comes to about 12 and its back edge to about -2.
        case kHardHat:
            return MakeDome(kHatHem, kGold)
                .Append(Paint(MakeBlob({0, 0, 0}, {19, 1.2f, 22}, 12).Rotate(kAxisX, -19).Translate({0, 5, 1}), kGold));
        case kKnight: return MakeDome(kFullHem, kSteel).Append(MakeChinGuard(kSteel)).Append(MakeCrest(kRed));
    }
    return {};
}

}  // namespace datagen::skater
