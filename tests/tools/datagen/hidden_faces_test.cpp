#include "tools/datagen/levels/kit/hidden_faces.h"

#include <gmock/gmock.h>

#include "tools/datagen/levels/kit/pieces.h"
#include "tools/datagen/modelling/mesh_builder.h"

namespace datagen::levels {
namespace {

constexpr Paint kGrey{Pattern::kConcrete, Rgb(0xC0C0C0)};

Vec3 GetCentre(const Face& face) {
    return (face.corners[0].position + face.corners[1].position + face.corners[2].position) / 3.0f;
}

/// How many of the seen faces `isThere` picks by their centre and normal, before and after the hidden ones went.
std::pair<size_t, size_t> CountFaces(const Piece& piece,
                                     const std::function<bool(const Vec3& centre, const Vec3& normal)>& isThere) {
    const Mesh& seen = piece.layers[static_cast<size_t>(Layer::kSolid)];
    Mesh kept = seen;
    DropHiddenFaces(kept, seen.faces);
    const auto count = [&](const Mesh& mesh) {
        return size_t(std::ranges::count_if(
            mesh.faces, [&](const Face& face) { return isThere(GetCentre(face), GetNormal(face)); }));
    };
    return {count(seen), count(kept)};
}

TEST(HiddenFaces, TheGroundUnderABoxAndASidePressedIntoAnotherGo) {
    // The ground's cells are 400 across, so the box stands on four of them.
    Piece park = Ground({{Vec2(-2000), Vec2(2000), kGrey}});
    park.AddBox({-400, 0, -400}, {400, 300, 400}, kGrey, kGrey);
    // A lower box touches a higher one along x = 1200.
    park.AddBox({800, 0, -200}, {1200, 300, 200}, kGrey, kGrey);
    park.AddBox({1200, 0, -200}, {1600, 200, 200}, kGrey, kGrey);

    const auto underBox = [](const Vec3& at, const Vec3&) {
        return at.y == 0 && std::max(std::abs(at.x), std::abs(at.z)) < 400;
    };
    EXPECT_EQ(CountFaces(park, underBox), std::pair(size_t(8), size_t(0)));
    // The lower box's side goes; the higher one's shows above the lower box, so it stays.
    const auto lowerSide = [](const Vec3& at, const Vec3& normal) { return at.x == 1200 && normal.x < 0; };
    EXPECT_EQ(CountFaces(park, lowerSide), std::pair(size_t(2), size_t(0)));
    const auto higherSide = [](const Vec3& at, const Vec3& normal) { return at.x == 1200 && normal.x > 0; };
    EXPECT_EQ(CountFaces(park, higherSide), std::pair(size_t(2), size_t(2)));

    const auto [before, after] = CountFaces(park, [](const Vec3& at, const Vec3&) { return at.y > 0 && at.x != 1200; });
    EXPECT_EQ(after, before);
}

TEST(HiddenFaces, WhatShowsPastAnEdgeOrFromOneSideStays) {
    Piece park = Ground({{Vec2(-2000), Vec2(2000), kGrey}});
    // Half a ground cell sticks out from under the box, and the deck stands open below.
    park.AddBox({-400, 0, -400}, {200, 300, 400}, kGrey, kGrey);
    park.AddSolid(MakeQuad({800, 100, 1200}, {1600, 100, 1200}, {1600, 100, 400}, {800, 100, 400}), kGrey);
    // A shelter with a roof and three walls, open towards +z.
    Piece shelter;
    shelter.AddSolid(Sweep({{0, 250}, {0, 0}}, {{{-1600, 0, 1600}, {-1600, 0, 800}, {-800, 0, 800}, {-800, 0, 1600}}}),
                     kGrey);
    shelter.AddSolid(MakeQuad({-1600, 250, 1600}, {-800, 250, 1600}, {-800, 250, 800}, {-1600, 250, 800}), kGrey);
    park.Add(shelter);

    const auto [edgeBefore, edgeAfter] = CountFaces(
        park, [](const Vec3& at, const Vec3&) { return at.y == 0 && at.x > 0 && at.x < 400 && std::abs(at.z) < 400; });
    EXPECT_EQ(edgeAfter, edgeBefore);
    const auto [deckBefore, deckAfter] = CountFaces(park, [](const Vec3& at, const Vec3&) {
        return at.y == 0 && at.x > 800 && at.x < 1600 && at.z > 400 && at.z < 1200;
    });
    EXPECT_EQ(deckAfter, deckBefore);
    const auto [shelterBefore, shelterAfter] = CountFaces(park, [](const Vec3& at, const Vec3&) {
        return at.y == 0 && at.x > -1600 && at.x < -800 && at.z > 800 && at.z < 1600;
    });
    EXPECT_EQ(shelterAfter, shelterBefore);
}

}  // namespace
}  // namespace datagen::levels
