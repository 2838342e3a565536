#include "tools/datagen/levels/kit/hidden_faces.h"

#include <gmock/gmock.h>

#include "tools/datagen/levels/kit/pieces.h"
#include "tools/datagen/levels/kit/ray_tree.h"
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

/// All that is seen of `piece`, but the faces that its solids and its decals' slabs hide.
std::vector<Face> GetSeen(const Piece& piece) {
    CMeshBuilder seen;
    for (const Mesh& layer : piece.layers) seen.Append(layer);
    std::vector<Face> hiders = piece.layers[static_cast<size_t>(Layer::kSolid)].faces;
    hiders.insert(hiders.end(), piece.slabs.faces.begin(), piece.slabs.faces.end());
    DropHiddenFaces(seen, hiders);
    return seen.faces;
}

TEST(HiddenFaces, ACoatUnderADecalGoesWhereNoRayThroughTheGapReachesIt) {
    constexpr Paint kIvory{.color = Rgb(0xF0E8D0)};
    constexpr Paint kRoad{Pattern::kAsphalt, Rgb(0x505058)};
    const std::vector<Patch> ground{{Vec2(-2000), Vec2(2000), kGrey}};
    // The ivory covers two rows of ground cells from x = -1600 to 1600, in pieces 400 long; the road covers those
    // between x = -800 and 800. Without what they lie on, stripes have no skirts, and what lies under them shows
    // through the gap.
    Path along;
    for (float x = -1600; x <= 1600; x += 400) along.points.push_back({x, 0, 0});
    const auto makeStreet = [&](bool closed) {
        Piece street = Ground(ground);
        street.Add(Stripe(kIvory, along, 800, 1, closed ? Over(ground) : Underlay()));
        // The road is wider than the ivory, so its sides lie on the ground.
        const Underlay onIvory = [&](Vec2 point) {
            return std::optional(std::abs(point.y) < 400 ? Beneath{kIvory, 1} : Beneath{kGrey});
        };
        street.Add(Stripe(kRoad, {{{-800, 0, 0}, {800, 0, 0}}}, 900, 2, closed ? onIvory : Underlay()));
        return street.Add(Stripe(kIvory, Shifted(along, {1200, 0}), 850));
    };
    const std::vector<Face> before = GetSeen(makeStreet(false)), after = GetSeen(makeStreet(true));
    const auto count = [](const std::vector<Face>& faces, const std::function<bool(const Vec3& centre)>& isThere) {
        return std::ranges::count_if(faces, [&](const Face& face) { return isThere(GetCentre(face)); });
    };
    const auto underStreet = [](const Vec3& at) { return at.y == 0 && std::abs(at.z) < 400 && std::abs(at.x) < 1600; };
    EXPECT_EQ(count(before, underStreet), 32);
    EXPECT_EQ(count(after, underStreet), 0);
    const auto underRoad = [](const Vec3& at) { return at.y == 0.7f && std::abs(at.x) < 800 && std::abs(at.z) < 500; };
    EXPECT_EQ(count(before, underRoad), 8);
    EXPECT_EQ(count(after, underRoad), 0);
    // Ivory past the road's ends, and the ground under the stripe without a skirt.
    for (const auto& isThere : std::vector<std::function<bool(const Vec3&)>>{
             [](const Vec3& at) { return at.y == 0.7f && std::abs(at.x) > 800 && std::abs(at.z) < 500; },
             [](const Vec3& at) { return at.y == 0 && std::abs(at.z - 1200) < 400 && std::abs(at.x) < 1600; }}) {
        EXPECT_GT(count(before, isThere), 0);
        EXPECT_EQ(count(after, isThere), count(before, isThere));
    }

    // A ray that grazes the ivory and passes under the road's end met the ivory under the road, and now meets the
    // road's skirt, painted ivory, there.
    const Vec3 eye(900, 1.3f, 0);
    const Vec3 way = glm::normalize(Vec3(-100, -0.5f, 0));
    const auto trace = [&](const std::vector<Face>& faces, bool onlyIvory) {
        std::vector<Face> traced;
        std::ranges::copy_if(faces, std::back_inserter(traced),
                             [&](const Face& face) { return !onlyIvory || face.corners[0].color == kIvory.color; });
        return CRayTree(traced).Trace(eye, way, 1000);
    };
    for (const std::vector<Face>* faces : {&before, &after}) {
        const auto hit = trace(*faces, false);
        ASSERT_TRUE(hit);
        EXPECT_FALSE(hit->fromBehind);
        EXPECT_FLOAT_EQ(trace(*faces, true)->distance, hit->distance);
    }
    EXPECT_NEAR(trace(after, false)->position.x, 800, 0.01f);
    EXPECT_LT(trace(before, false)->position.x, 800);
}

TEST(HiddenFaces, ASkirtTakesOnePieceForEachSideOfTheDecalOverOnePaint) {
    // Every corner of a skirt along a side of the decal's top would split that side, and thin pieces cost more to draw
    // than the ground that they hide. Where the paint below changes along a side, the skirt changes with it.
    constexpr Paint kIvory{.color = Rgb(0xF0E8D0)};
    const std::vector<Patch> ground{{Vec2(-2000), Vec2(2000), kGrey}};
    const Path along{{{-1600, 0, 0}, {1600, 0, 0}}};
    EXPECT_EQ(Stripe(kIvory, along, 800, 1, Over(ground)).skirtFaces, 4u * 2);
    const std::vector<Patch> halves{{Vec2(-2000), Vec2(2000), kGrey}, {{0, -2000}, {2000, 2000}, kIvory}};
    EXPECT_EQ(Stripe(kIvory, along, 800, 2, Over(halves)).skirtFaces, 6u * 2);
}

}  // namespace
}  // namespace datagen::levels
