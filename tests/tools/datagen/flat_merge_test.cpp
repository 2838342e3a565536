/*
 * Checks that merging flat, evenly coloured faces removes corners without changing what the
 * surface shows. A ground is built and merged in place, so a test that compares keeps a copy from
 * before. Both are then measured alike: by their area, by the texture coordinates and colour seen
 * at sample points from above, and by pairing the sides of neighbouring faces to find cracks. The
 * grounds are an even one, the same one spoiled at a single corner, and one with baked light
 * around a box.
 */
#include "tools/datagen/modelling/flat_merge.h"

#include <glm/glm.hpp>
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "tools/datagen/levels/kit/light_baker.h"
#include "tools/datagen/levels/kit/pieces.h"
#include "tools/datagen/modelling/mesh_builder.h"

namespace datagen {
namespace {

constexpr int kCells = 8;
constexpr float kCell = 100;  // cm

/// Level ground of 8 x 8 cells whose red rises evenly along x and whose blue along z, as a baked light may.
CMeshBuilder MakeEvenGround() {
    CMeshBuilder ground = MakeSurface(kCells, kCells, [](Vec2 uv) { return Vec3(uv.x, 0, uv.y) * (kCells * kCell); });
    return ground.ForEachVertex([](Vertex& vertex) {
        // Rounding, unlike cutting off, still gives cell 3 for a position a hair below 300.
        const glm::ivec2 cell(glm::round(Vec2(vertex.position.x, vertex.position.z) / kCell));
        // Cells run from 0 to 8 here, so red goes from 40 to 120 and blue from 200 down to 40,
        // both within a byte.
        vertex.color = {uint8_t(40 + 10 * cell.x), 128, uint8_t(200 - 20 * cell.y), 255};
    });
}

/// What the mesh shows straight below `x, z`: texture coordinates and colour, as the faces interpolate them.
std::optional<std::array<float, 6>> LookDown(const Mesh& mesh, float x, float z) {
    // The first face that covers the point answers, whatever its height, so the mesh must not lie
    // in layers over the point.
    for (const Face& face : mesh.faces) {
        std::array<Vec2, 3> corners;
        for (size_t i = 0; i < 3; ++i) corners[i] = {face.corners[i].position.x, face.corners[i].position.z};
        const auto turn = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
        const Vec2 at(x, z);
        // `turn` gives twice the signed area of a triangle, and dividing by the whole makes the
        // weights independent of the winding. In the triangle (0, 0), (100, 0), (0, 100) the point
        // (25, 25) gets 5000, 2500 and 2500 out of 10000, so 0.5, 0.25 and 0.25.
        const float whole = turn(corners[0], corners[1], corners[2]);
        const std::array<float, 3> weights{turn(at, corners[1], corners[2]) / whole,
                                           turn(corners[0], at, corners[2]) / whole,
                                           turn(corners[0], corners[1], at) / whole};
        // A weight of 0 passes, so a point on the side between two faces is not lost.
        if (std::ranges::any_of(weights, [](float weight) { return weight < 0; })) continue;
        std::array<float, 6> seen{};
        for (size_t i = 0; i < 3; ++i) {
            const Vertex& corner = face.corners[i];
            const std::array<float, 6> values{corner.uv.x,           corner.uv.y,           float(corner.color.r),
                                              float(corner.color.g), float(corner.color.b), float(corner.color.a)};
            for (size_t value = 0; value < seen.size(); ++value) seen[value] += weights[i] * values[value];
        }
        return seen;
    }
    return std::nullopt;
}

Vec3 GetCentre(const Face& face) {
    return (face.corners[0].position + face.corners[1].position + face.corners[2].position) / 3.0f;
}

float GetArea(const Mesh& mesh) {
    float area = 0;
    for (const Face& face : mesh.faces) {
        const auto& [a, b, c] = face.corners;
        // The cross product of two sides is as long as twice the triangle's area.
        area += glm::length(glm::cross(b.position - a.position, c.position - a.position)) / 2;
    }
    return area;
}

/// Each side of a face is a side of another, turned the other way, unless it lies on the mesh's outline.
void ExpectNoCracks(const Mesh& mesh, const std::function<bool(const Vec3&, const Vec3&)>& isOutline) {
    // The sides are directed and keyed by their exact coordinates, without tolerance: corners that
    // differ by a hair count as a crack.
    std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> sides;
    const auto key = [](const Vec3& point) { return std::array{point.x, point.y, point.z}; };
    for (const Face& face : mesh.faces) {
        for (size_t i = 0; i < 3; ++i)
            ++sides[{key(face.corners[i].position), key(face.corners[(i + 1) % 3].position)}];
    }
    for (const auto& [side, count] : sides) {
        const Vec3 from(side.first[0], side.first[1], side.first[2]),
            to(side.second[0], side.second[1], side.second[2]);
        // This also finds a corner in the middle of a neighbour's side: a side from 0 to 200 has
        // no opposite when the other faces run from 200 to 100 and from 100 to 0.
        EXPECT_TRUE(isOutline(from, to) || sides.contains({side.second, side.first}))
            << from.x << "," << from.z << " to " << to.x << "," << to.z;
    }
}

TEST(FlatMerge, AnEvenSurfaceKeepsItsAreaOutlineAndValuesWithFewerFaces) {
    const CMeshBuilder before = MakeEvenGround();
    CMeshBuilder after = before;
    MergeFlatFaces(after);

    // The 49 inner corners go; the 32 on the outline, where other surfaces may meet it, stay.
    std::set<std::array<float, 2>> corners;
    for (const Face& face : after.faces) {
        for (const Vertex& corner : face.corners) corners.insert({corner.position.x, corner.position.z});
    }
    EXPECT_EQ(corners.size(), size_t(4 * kCells));
    // A polygon with n corners and none inside splits into n - 2 triangles, so 32 corners give 30
    // faces, down from 128.
    EXPECT_EQ(after.faces.size(), size_t(4 * kCells - 2));
    EXPECT_NEAR(GetArea(after), GetArea(before), 1e-3f * GetArea(before));
    // Area has no sign, so a face that was turned over would pass the check above.
    for (const Face& face : after.faces) EXPECT_GT(GetNormal(face).y, 0.99f);

    // Steps that do not divide the cell sample it at changing places, and none of these points
    // falls on a border between cells.
    for (float x = 3; x < kCells * kCell; x += 37) {
        for (float z = 5; z < kCells * kCell; z += 41) {
            const auto wanted = LookDown(before, x, z).value();
            const auto seen = LookDown(after, x, z);
            ASSERT_TRUE(seen) << x << ", " << z;
            for (size_t value = 0; value < wanted.size(); ++value) EXPECT_NEAR((*seen)[value], wanted[value], 1e-3f);
        }
    }
    const float side = kCells * kCell;
    ExpectNoCracks(after, [side](const Vec3& from, const Vec3& to) {
        return (from.x == to.x && (from.x == 0 || from.x == side)) ||
               (from.z == to.z && (from.z == 0 || from.z == side));
    });
}

/// Where the surface is not one even stretch, the corners there stay and the rest still merges.
TEST(FlatMerge, KeepsTheCornersWhereTheSurfaceIsNotEven) {
    // An inner corner, at cell 3, 4: on the outline it would stay in any case and prove nothing.
    const Vec3 bump(300, 0, 400);
    const auto isBump = [bump](const Vertex& vertex) { return vertex.position == bump; };
    const std::pair<const char*, std::function<void(CMeshBuilder&)>> unevens[] = {
        {"a brighter corner",
         [&](CMeshBuilder& ground) {
             // The smallest step that a byte can take, from 128 to 129, must already be enough to
             // keep the corner.
             ground.ForEachVertex([&](Vertex& vertex) { vertex.color.g += isBump(vertex) ? 1 : 0; });
         }},
        {"a raised corner",
         [&](CMeshBuilder& ground) {
             ground.ForEachVertex([&](Vertex& vertex) { vertex.position.y += isBump(vertex) ? 1 : 0; });
         }},
        {"a seam in the texture",
         [&](CMeshBuilder& ground) {
             for (Face& face : ground.faces) {
                 // Leaving out the faces on the right gives the one position two texture
                 // coordinates, which makes the seam.
                 if (GetCentre(face).x > bump.x) continue;
                 for (Vertex& corner : face.corners) corner.uv.x += isBump(corner) ? 0.25f : 0;
             }
         }},
        {"another material",
         [&](CMeshBuilder& ground) {
             for (Face& face : ground.faces) {
                 if (std::ranges::any_of(face.corners, isBump) && GetCentre(face).x < bump.x)
                     face.material = ground.materials.size();
             }
             ground.materials.push_back({.texture = "brick"});
         }},
    };
    for (const auto& [what, unsettle] : unevens) {
        SCOPED_TRACE(what);
        CMeshBuilder ground = MakeEvenGround();
        unsettle(ground);
        MergeFlatFaces(ground);
        const bool kept = std::ranges::any_of(ground.faces, [&](const Face& face) {
            // The raised corner now lies 1 above `bump`, where isBump would miss it. A distance of
            // 2 allows for that and is far from the next corner, 100 away.
            return std::ranges::any_of(face.corners,
                                       [&](const Vertex& corner) { return glm::distance(corner.position, bump) < 2; });
        });
        EXPECT_TRUE(kept);
        // That is fewer than half of the 128 faces, so one uneven corner does not stop the merge
        // elsewhere.
        EXPECT_LT(ground.faces.size(), size_t(kCells * kCells));
    }
}

TEST(FlatMerge, TheBakedGroundLosesMostFacesWhereItIsEvenlyLitAndGetsNoCracks) {
    constexpr levels::Paint kGrey{levels::Pattern::kConcrete, Rgb(0xC0C0C0)};
    levels::Piece park = levels::Ground({{Vec2(-2000), Vec2(2000), kGrey}});
    park.AddBox({-150, 0, -150}, {150, 300, 150}, kGrey, kGrey);
    CMeshBuilder baked = levels::BakeLight(park, {.towardsSun = {-1, 1, 0}}, {Vec3(-3000), Vec3(3000)}, 3000);
    const CMeshBuilder before = baked;
    MergeFlatFaces(baked);
    EXPECT_LT(baked.faces.size(), before.faces.size() / 2);

    // A face counts as ground when even its highest corner is at 0, which leaves out walls that
    // merely stand on it.
    const auto isGround = [](const Face& face) { return GetBounds({&face, 1}).max.y == 0; };
    // These two get faces but no materials, which is enough for the area, the look from above and
    // the sides.
    Mesh groundBefore, groundAfter;
    std::ranges::copy_if(before.faces, std::back_inserter(groundBefore.faces), isGround);
    std::ranges::copy_if(baked.faces, std::back_inserter(groundAfter.faces), isGround);
    EXPECT_NEAR(GetArea(groundAfter), GetArea(groundBefore), 1e-4f * GetArea(groundBefore));
    for (float x = -1990; x < 2000; x += 97) {
        for (float z = -1993; z < 2000; z += 89) {
            const auto wanted = LookDown(groundBefore, x, z);
            if (!wanted) continue;  // under the box
            const auto seen = LookDown(groundAfter, x, z);
            ASSERT_TRUE(seen) << x << ", " << z;
            // Colours run up to 255 here, so 0.02 is a small part of a single colour step.
            for (size_t value = 0; value < wanted->size(); ++value)
                EXPECT_NEAR((*seen)[value], (*wanted)[value], 0.02f);
        }
    }
    // The ground has two outlines: its rim, and the hole left under the box. Taking the larger of
    // the two distances describes a square, so (150, 40) is at the box and (150, 160) is not.
    ExpectNoCracks(groundAfter, [](const Vec3& from, const Vec3& to) {
        const auto onRim = [](const Vec3& point) { return std::max(std::abs(point.x), std::abs(point.z)) == 2000; };
        const auto atBox = [](const Vec3& point) { return std::max(std::abs(point.x), std::abs(point.z)) == 150; };
        return (onRim(from) && onRim(to)) || (atBox(from) && atBox(to));
    });
}

}  // namespace
}  // namespace datagen
