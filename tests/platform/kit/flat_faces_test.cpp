/*
 * Checks how JoinFlatFaces merges coplanar triangles into convex faces. Each test builds a Grid,
 * may bend it or add bad triangles, then calls Join, which refills the grid's faces and corners. A
 * face is only a range in the corners, so areas and corners must be read before the next Join on
 * the same grid. The expected areas are multiples of 10000, one square.
 */
#include "platform/kit/flat_faces.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace kit {
namespace {

/// A grid of squares of 100 on the ground, each two triangles facing up; `material` picks each square's material.
struct Grid {
    // Points are stored row by row, with one more per row and column than there are squares. With
    // 2 columns, square (1, 1) starts at point 1 * 3 + 1 = 4.
    Grid(int columns, int rows, auto material) {
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) positions.push_back(Vec3(column * 100, 0, row * 100));
        }
        const auto at = [&](int column, int row) { return uint16_t(row * (columns + 1) + column); };
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const auto paint = uint16_t(material(column, row));
                triangles.push_back({{at(column, row), at(column, row + 1), at(column + 1, row + 1)}, paint});
                triangles.push_back({{at(column, row), at(column + 1, row + 1), at(column + 1, row)}, paint});
            }
        }
    }

    // Returns a copy of the faces, so looping over the result is fine, but AreaOf reads the
    // corners of the latest call.
    std::vector<FlatFace> Join(float leastArea = 0, size_t mostCorners = 12) {
        faces.clear();
        corners.clear();
        JoinFlatFaces(positions, triangles, 4, leastArea, mostCorners, faces, corners);
        return faces;
    }

    // Sums a fan of triangles from the first corner. Lengths carry no sign, so the sum is exact
    // only for a convex face; corners along a straight side add nothing wrong.
    float AreaOf(const FlatFace& face) const {
        float area = 0;
        const Vec3& origin = corners[face.firstCorner];
        for (uint32_t corner = 1; corner + 1 < face.cornerCount; ++corner) {
            area += glm::length(glm::cross(corners[face.firstCorner + corner] - origin,
                                           corners[face.firstCorner + corner + 1] - origin)) /
                    2;
        }
        return area;
    }

    std::vector<Vec3> positions;
    std::vector<Triangle> triangles;
    std::vector<FlatFace> faces;
    std::vector<Vec3> corners;
};

TEST(FlatFaces, JoinsATriangulatedSquareIntoOneConvexFaceTurnedAsItsTriangles) {
    Grid grid(1, 2, [](int, int) { return 0; });
    const std::vector<FlatFace> faces = grid.Join();
    ASSERT_EQ(faces.size(), 1u);
    // The rectangle's four corners and the two on its long sides, which its neighbours' sides would meet.
    EXPECT_EQ(faces[0].cornerCount, 6u);
    EXPECT_FLOAT_EQ(grid.AreaOf(faces[0]), 20000);
    // Corners are indexed from 0 because this is the only face. Adding cornerCount before taking 1
    // keeps the unsigned index from wrapping: corner 0 looks back to (0 + 6 - 1) % 6 = 5. The two
    // corners on the long sides turn by nothing, hence at least 0.
    for (uint32_t corner = 0; corner < faces[0].cornerCount; ++corner) {
        const Vec3& before = grid.corners[(corner + faces[0].cornerCount - 1) % faces[0].cornerCount];
        const Vec3& at = grid.corners[corner];
        const Vec3& after = grid.corners[(corner + 1) % faces[0].cornerCount];
        EXPECT_GE(glm::cross(at - before, after - at).y, 0) << "convex at corner " << corner;
    }
    const auto& facing = faces[0].facing;
    const Vec3 normal = glm::cross(grid.corners[facing[1]] - grid.corners[facing[0]],
                                   grid.corners[facing[2]] - grid.corners[facing[0]]);
    const Vec3 first = glm::cross(grid.positions[grid.triangles[0].vertices[1]] - grid.positions[0],
                                  grid.positions[grid.triangles[0].vertices[2]] - grid.positions[0]);
    EXPECT_GT(glm::dot(normal, first), 0) << "turned the way its triangles are";
}

TEST(FlatFaces, KeepsApartWhatDiffersOrWouldNotBeConvex) {
    struct Case {
        const char* what;
        int (*material)(int column, int row);
        size_t faces;
    };
    // The L's three squares can't form one convex face, so they take two, and the lone square
    // makes three.
    const Case cases[] = {
        {"two materials", [](int column, int) { return column < 1 ? 0 : 1; }, 2},
        {"a square of one material in the corner of an L of another",
         [](int column, int row) { return column == 1 && row == 1 ? 1 : 0; }, 3},
    };
    for (const Case& test : cases) {
        Grid grid(2, 2, test.material);
        const std::vector<FlatFace> faces = grid.Join();
        EXPECT_EQ(faces.size(), test.faces) << test.what;
        float area = 0;
        for (const FlatFace& face : faces) area += grid.AreaOf(face);
        EXPECT_FLOAT_EQ(area, 40000) << test.what << ": every triangle in one face";
    }

    // A fold: the far half raised, out of the near half's plane.
    Grid folded(2, 2, [](int, int) { return 0; });
    // Only the points at z = 200 rise; those at z = 100 stay as the edge both planes share.
    for (Vec3& position : folded.positions) {
        if (position.z > 100) position.y = 50;
    }
    EXPECT_EQ(folded.Join().size(), 2u);
}

TEST(FlatFaces, LeavesOutSmallFacesTooManyCornersAndBrokenTriangles) {
    Grid grid(2, 2, [](int, int) { return 0; });
    // The whole grid is 40000, so a least area one above it leaves nothing.
    EXPECT_TRUE(grid.Join(40001).empty());
    // At most six corners: the square takes more than one face.
    for (const FlatFace& face : grid.Join(0, 6)) EXPECT_LE(face.cornerCount, 6u);
    // The outline has eight points, over the limit of six; grid.faces still holds that last Join.
    EXPECT_GT(grid.faces.size(), 1u);

    grid.triangles.push_back({{0, 0, 1}, 0});   // no area
    grid.triangles.push_back({{0, 1, 99}, 0});  // a corner out of range
    // This triangle has a real area of 5000, so keeping it would show in the sum below.
    grid.triangles.push_back({{0, 1, 3}, 9});   // a material out of range
    float area = 0;
    for (const FlatFace& face : grid.Join()) area += grid.AreaOf(face);
    EXPECT_FLOAT_EQ(area, 40000);
}

}  // namespace
}  // namespace kit
