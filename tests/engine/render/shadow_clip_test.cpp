// A projected shadow's receiving triangles, cut to the part of its texture that the silhouette can darken.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/model/shadow_texture.h"

namespace ormo {
namespace {

// The middle of the texture, with an area of 0.5 * 0.5 = 0.25.
constexpr TextureBox kBox{{0.25f, 0.25f}, {0.75f, 0.75f}};
constexpr kit::Color kShade{90, 90, 90, 90};
constexpr float kTolerance = 1e-5f;

/// A point of a slanted plane, whose texture coordinates follow from where it lies, as a projection's do.
kit::Vec3 PlaceOf(kit::Vec2 uv) {
    // Linear in u and v, so the right place of any cut point can be worked out from its texture
    // coordinates alone: (0.5, 0.5) lies at (110, 15, -100).
    return {300 * uv.x - 40, 20 * uv.x + 10 * uv.y, -200 * uv.y};
}

kit::Vertex3D Corner(float u, float v) {
    return {PlaceOf({u, v}), kShade, {u, v}};
}

/// Of the triangles' texture coordinates.
float Area(const std::vector<kit::Vertex3D>& triangles) {
    // The area is signed, so a piece that came out in the opposite turn would be subtracted and
    // spoil the sum. The corners (0.3, 0.3), (0.7, 0.3) and (0.5, 0.75) give 0.4 * 0.45 / 2 =
    // 0.09.
    float area = 0;
    for (size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        const kit::Vec2 along = triangles[first + 1].uv - triangles[first].uv;
        const kit::Vec2 across = triangles[first + 2].uv - triangles[first].uv;
        area += (along.x * across.y - along.y * across.x) / 2;
    }
    return area;
}

std::vector<kit::Vertex3D> Clipped(const std::array<kit::Vertex3D, 3>& triangle) {
    std::vector<kit::Vertex3D> out;
    ClipToTextureBox(triangle, kBox, out);
    return out;
}

TEST(ShadowClip, KeepsATriangleInsideWholeAndDropsOneOutside) {
    // The last corner lies exactly on the side v = 0.75, which still counts as inside.
    const std::array inside{Corner(0.3f, 0.3f), Corner(0.7f, 0.3f), Corner(0.5f, 0.75f)};
    const std::vector<kit::Vertex3D> kept = Clipped(inside);
    ASSERT_EQ(kept.size(), 3u);
    for (size_t corner = 0; corner < 3; ++corner) {
        // Compared exactly, and in order: a triangle that needs no cut must come through without
        // its corners being worked out again.
        EXPECT_EQ(kept[corner].position, inside[corner].position);
        EXPECT_EQ(kept[corner].uv, inside[corner].uv);
    }

    // The last two are the hard ones. A triangle that only touches a side would leave a piece
    // without area, and nothing may come out for it. The one beside a corner overlaps the box in
    // both u and v taken separately, but its long edge is at v = 0.95 where u = 0.25, already past
    // the box's 0.75.
    const std::pair<const char*, std::array<kit::Vertex3D, 3>> kOutside[] = {
        {"left", {Corner(0, 0), Corner(0.2f, 0.5f), Corner(0, 1)}},
        {"right", {Corner(0.8f, 0), Corner(1, 0.5f), Corner(0.9f, 1)}},
        {"above", {Corner(0, 0), Corner(1, 0), Corner(0.5f, 0.2f)}},
        {"below", {Corner(0, 0.9f), Corner(1, 0.8f), Corner(0.5f, 1)}},
        {"touching a side", {Corner(0, 0.3f), Corner(0.25f, 0.5f), Corner(0, 0.7f)}},
        {"beside a corner, within its bounds", {Corner(0, 0.7f), Corner(0.3f, 1), Corner(0, 1)}},
    };
    for (const auto& [where, triangle] : kOutside) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(Clipped(triangle).empty());
    }
}

TEST(ShadowClip, KeepsThePartInsideWithTheTextureCoordinatesOfItsPlaces) {
    // In the second case the long edge u + v = 1.5 passes just through the box's corner (0.75,
    // 0.75), so a whole square of side 0.25 remains. In the third no corner of the triangle lies
    // in the box, yet all of the box must be covered.
    const struct {
        const char* what;
        std::array<kit::Vertex3D, 3> triangle;
        float areaInside;
    } kCases[] = {
        // Half as wide beyond the side x = 0.75, so a quarter of the area lies there.
        {"across a side", {Corner(0.5f, 0.3f), Corner(1, 0.5f), Corner(0.5f, 0.7f)}, 0.1f * 3 / 4},
        {"across a corner", {Corner(0.5f, 0.5f), Corner(1, 0.5f), Corner(0.5f, 1)}, 0.25f * 0.25f},
        {"over the whole box", {Corner(-1, -1), Corner(3, -1), Corner(-1, 3)}, 0.25f},
    };
    for (const auto& [what, triangle, areaInside] : kCases) {
        SCOPED_TRACE(what);
        const std::vector<kit::Vertex3D> kept = Clipped(triangle);
        // Area skips an incomplete last triangle, so leftover corners have to be caught here.
        ASSERT_EQ(kept.size() % 3, 0u);
        EXPECT_NEAR(Area(kept), areaInside, kTolerance) << "in the same turn as the triangle";
        for (const kit::Vertex3D& corner : kept) {
            EXPECT_TRUE(glm::all(glm::greaterThan(corner.uv, kBox.low - kTolerance)) &&
                        glm::all(glm::lessThan(corner.uv, kBox.high + kTolerance)))
                << corner.uv.x << ", " << corner.uv.y;
            // A cut has to move the position and the texture coordinates by the same share of the
            // edge. The tolerance is wider than for the coordinates, as positions run into the
            // hundreds.
            EXPECT_LT(glm::distance(corner.position, PlaceOf(corner.uv)), 1e-3f);
            EXPECT_EQ(corner.color, kShade);
        }
    }
}

TEST(ShadowClip, CutsAnEdgeThatTwoTrianglesShareAtTheSamePoint) {
    // Each walks the diagonal from (0.5, 0.1) to (0.9, 0.6) in its own direction, across the side x = 0.75.
    const std::array first{Corner(0.5f, 0.1f), Corner(0.9f, 0.6f), Corner(0.5f, 0.6f)};
    const std::array second{Corner(0.5f, 0.1f), Corner(0.9f, 0.1f), Corner(0.9f, 0.6f)};
    // The diagonal meets the side at 0.25 / 0.4 = 0.625 of its length, where v = 0.1 + 0.625 * 0.5
    // = 0.4125. The same cut may belong to several of the triangles put out, so every occurrence
    // is collected.
    const auto cutsOnTheDiagonal = [](const std::vector<kit::Vertex3D>& kept) {
        std::vector<kit::Vec3> cuts;
        for (const kit::Vertex3D& corner : kept) {
            if (glm::distance(corner.uv, kit::Vec2(0.75f, 0.4125f)) < kTolerance) cuts.push_back(corner.position);
        }
        return cuts;
    };
    const std::vector<kit::Vec3> fromFirst = cutsOnTheDiagonal(Clipped(first));
    const std::vector<kit::Vec3> fromSecond = cutsOnTheDiagonal(Clipped(second));
    // Both lists need an entry, because front() of an empty vector is undefined.
    ASSERT_FALSE(fromFirst.empty());
    ASSERT_FALSE(fromSecond.empty());
    // Equal to the last bit, not merely near: a rounding difference between the two directions
    // could open a crack along the shared edge. Checking each list against the other's first entry
    // makes all the cuts equal.
    for (const kit::Vec3& cut : fromFirst) EXPECT_EQ(cut, fromSecond.front());
    for (const kit::Vec3& cut : fromSecond) EXPECT_EQ(cut, fromFirst.front());
}

}  // namespace
}  // namespace ormo
