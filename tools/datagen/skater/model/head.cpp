/*
 * Builds the head and its hair around the head's centre. MakeHead lofts a skull, gives its front
 * to the textures of the eyes and the mouth, then adds a nose, ears and a thin shell of short
 * hair; MakeHair returns the rest of a style as a mesh of its own. GetScalpPoint finds places on
 * or above an ellipsoid of kHeadRadii, and MakeShell spans a cap over it, which headgear uses too.
 * Height alone keeps the layers apart: 1 for the short hair, 1.9 for a style's shells and more for
 * headgear.
 */
#include "tools/datagen/skater/model/head.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "tools/datagen/skater/model/loft.h"

namespace datagen::skater {
namespace {

// Shared by the skull and the shells. It must be a multiple of 4 for a column line to fall on the
// front at 0.25, and even for a jagged hem to alternate across the seam.
constexpr int kColumns = 16;

/// The eyes' texture and the mouth's each cover this much of the face, one above the other.
constexpr Vec2 kPatchSize{22, 11};
// The patches run from 7.5 to -3.5 and on to -14.5. The skull has a ring at each of these heights,
// so no triangle straddles a border; move them together.
constexpr float kEyesTop = 7.5f;
constexpr float kMouthTop = kEyesTop - kPatchSize.y;
constexpr float kChin = kMouthTop - kPatchSize.y;

CMeshBuilder MakeSkull() {
    // Height, share of the full width, and how far the jaw comes forward.
    constexpr Vec3 kProfile[] = {{15.5f, 0, 0},         {12, 0.63f, 0},        {kEyesTop, 0.88f, 0},
                                 {2, 0.99f, 0},         {kMouthTop, 0.99f, 0}, {-8, 0.89f, 0.6f},
                                 {-11.8f, 0.69f, 1.6f}, {kChin, 0.38f, 3},     {-15.3f, 0, 3.5f}};
    std::vector<Ring> rings;
    for (const Vec3& point : kProfile)
        rings.push_back({point.x, Vec2(kHeadRadii.x, kHeadRadii.z) * point.y, {0, point.z}});
    return MakeLoft(rings, kColumns);
}

/// Gives the front of the skull from `top` down a texture of its own.
void AddPatch(CMeshBuilder& skull, float top, std::string_view texture) {
    // Two columns to either side of the front, so u from 0.125 to 0.375, which again ends on
    // column lines.
    constexpr float kFrontU = 0.25f;
    constexpr float kHalfWidthU = 2.0f / kColumns;
    skull.materials.push_back(Textured(texture));
    for (Face& face : skull.faces) {
        const auto& [a, b, c] = face.corners;
        const float below = top - (a.position.y + b.position.y + c.position.y) / 3;
        const float u = (a.uv.x + b.uv.x + c.uv.x) / 3;
        // A face is judged by the middle of its triangle. Any material but 0 means that an earlier
        // patch has taken it.
        if (face.material != 0 || below < 0 || below > kPatchSize.y || std::abs(u - kFrontU) > kHalfWidthU) continue;
        face.material = skull.materials.size() - 1;
        // Projects the texture flat from the front: for the eyes, a corner at x = 0 and y = 2 gets
        // (0.5, 0.5). The skull's front is at most about 9.8 to either side here, within the
        // patch's 11.
        for (Vertex& corner : face.corners)
            corner.uv = Vec2(corner.position.x, top - corner.position.y) / kPatchSize + Vec2(0.5f, 0);
    }
}

// The root is sunk 1 below the scalp so that no gap shows, and the tip closes at radius 0. The
// slanted axis serves because no spike made here runs along it.
CMeshBuilder MakeSpike(float down, float around, float radius, float length, const Vec3& sweep) {
    return MakeStrand({{GetScalpPoint(down, around, -1), radius}, {GetScalpPoint(down, around, length) + sweep, 0}},
                      {1, 0.1f, 0.2f}, 5);
}

/// Hangs from the back of the head and its sides, down to `length` below the centre.
CMeshBuilder MakeMane(float length) {
    // `length` must be over 7 to keep the third ring below the second. The last ring is 1 higher
    // than the one before it, which closes the underside inwards.
    return MakeLoft({{6, {12, 10}, {0, -3}},
                     {-3, {14.6f, 11.4f}, {0, -5}},
                     {4 - length, {14.8f, 9.4f}, {0, -7.4f}},
                     {-length, {12, 6}, {0, -9}},
                     {1 - length, {0, 0}, {0, -7}}},
                    12, 2.4f);
}

CMeshBuilder MakeHairShape(Hair style) {
    CMeshBuilder hair;
    const auto fringe = [] { return MakeShell({60, 84, 130, 13}, 1.9f); };
    switch (style) {
        case Hair::kCrop: return hair;
        case Hair::kShag: return fringe();
        case Hair::kBob: return MakeShell({64, 88, 120, 3}, 1.9f).Append(MakeMane(14));
        case Hair::kLong: return fringe().Append(MakeMane(23));
        case Hair::kPonytail:
            return fringe().Append(MakeStrand({{{0, -6, -12}, 3},
                                               {{0, -7.5f, -17}, 2},
                                               {{0, -11, -21.5f}, 4.4f},
                                               {{0, -18, -22}, 3.8f},
                                               {{0, -28, -18}, 0}},
                                              kAxisX));
        case Hair::kPigtails:
            return MakeShell({63, 88, 125}, 1.9f)
                .Append(MakePair(MakeStrand({{{10, -4, -6}, 3},
                                             {{15, -5, -7}, 2},
                                             {{19.5f, -7.5f, -8}, 4.6f},
                                             {{21, -13, -8}, 4},
                                             {{19, -21, -7}, 0}},
                                            kAxisZ)));
        case Hair::kSpikes:
            hair = MakeSpike(0, 0, 5.5f, 9, {0, 0, -1});
            for (float around = 0; around < 360; around += 60) hair.Append(MakeSpike(30, around, 5.5f, 7, {0, 2, -1}));
            // Turned by 30 degrees to stand between the spikes of the ring above.
            for (float around = 30; around < 360; around += 60) hair.Append(MakeSpike(52, around, 4.6f, 5, {0, 4, -1}));
            return hair;
        case Hair::kMohawk:
            // As `around` is 180, negative angles lie in front of the crown: eight spikes from 45
            // degrees before it to 95 behind.
            for (float down = -45; down <= 95; down += 20) hair.Append(MakeSpike(down, 180, 5.5f, 12, {0, 0, -1}));
            return hair.Scale({0.7f, 1, 1});
        case Hair::kAfro: return MakeBlob({0, 9.5f, -5}, {19.5f, 16.5f, 18}, 14);
    }
    return hair;
}

}  // namespace

// An angle `down` of 90 gives the nose's side at `around` 0 and the +x side at 90. A negative
// `down` crosses the crown to the opposite side, so that a path can run over the top.
Vec3 GetScalpPoint(float down, float around, float height) {
    const float polar = glm::radians(down);
    const float azimuth = glm::radians(around);
    return Vec3(std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth)) *
           (kHeadRadii + height);
}

CMeshBuilder MakeShell(const Hemline& hem, float height) {
    constexpr int kRows = 4;  // One more turns the hem in.
    const auto getPosition = [&](int column, int row) {
        const float around = 360.0f * column / kColumns;
        const float forward = std::cos(glm::radians(around));
        // The root keeps the hem near its front value for longer: between 84 at the side and 60 in
        // front, 45 degrees off the nose gives about 64, not 67.
        const float reach =
            forward > 0 ? glm::mix(hem.side, hem.front, std::sqrt(forward)) : glm::mix(hem.side, hem.back, -forward);
        if (row < kRows) return GetScalpPoint(reach * row / kRows, around, height);
        // The jag is left to the last two rows, so the cap above stays smooth. The very last dips
        // below the scalp, which gives the hem its thickness.
        return GetScalpPoint(reach + hem.jag * (column % 2), around, row == kRows ? height : -0.5f);
    };
    return MakeSleeve(kColumns, kRows + 1, getPosition).ForEachVertex([](Vertex& vertex) {
        const float angle = vertex.uv.x * glm::two_pi<float>();
        // Row 4 of 5 already reaches the rim at 0.5, and the turned-in row is held there too.
        const float radius = std::min(vertex.uv.y * (kRows + 1) / kRows, 1.0f) / 2;
        vertex.uv = Vec2(0.5f) + Vec2(std::sin(angle), std::cos(angle)) * radius;
    });
}

CMeshBuilder MakeHead(const Character& character) {
    CMeshBuilder head = MakeSkull().SetMaterial(Textured(kSkinTexture));
    // The patches must come before the nose, which lies in the mouth's area and would otherwise be
    // open to being taken for skull.
    AddPatch(head, kEyesTop, character.GetEyesTexture());
    AddPatch(head, kMouthTop, character.GetMouthTexture());
    head.Append(MakeBlob({0, -3.4f, 14.2f}, {2.1f, 1.8f, 2.1f}, 6)
                    .Append(MakePair(MakeBlob({14, -2.6f, 1}, {1.8f, 3.3f, 2.4f}, 6)))
                    .SetMaterial(Textured(kSkinTexture)));
    return head.Append(MakeShell({53, 86, 126}, 1).SetMaterial(Textured(kHairTexture)));
}

CMeshBuilder MakeHair(Hair style) {
    // Seen from above, so that the texture's strands run down every shape.
    constexpr float kReach = 30;
    // Maps x and z from -30..30 to 0..1, so the crown falls on the middle of the texture, where
    // the strands start. The mohawk reaches farthest, about 27.4 back.
    return MakeHairShape(style)
        .MapPlanar({-kReach, 0, -kReach}, {2 * kReach, 0, 0}, {0, 0, 2 * kReach})
        .SetMaterial(Textured(kHairTexture));
}

// These rise through a dome of headgear, whose top is at 18.7; the afro reaches 26. A new style
// that does so belongs here.
bool IsTall(Hair style) {
    return style == Hair::kSpikes || style == Hair::kMohawk || style == Hair::kAfro;
}

}  // namespace datagen::skater
