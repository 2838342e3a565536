#include "tools/datagen/modelling/seams.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tools/datagen/modelling/mesh_builder.h"

namespace datagen {
namespace {

/// Values that change evenly over the plane y = 0, as texture coordinates and a baked light do.
Vertex At(float x, float z) {
    Vertex vertex{.position = {x, 0, z}, .uv = {x / 100, z / 50}};
    vertex.color = {uint8_t(std::lround(x / 2)), uint8_t(std::lround(z / 2)), 90, 255};
    return vertex;
}

/// Ground of 200 x 200 and a strip of 100 x 100 beyond its left half, seen from above with x to the right and z
/// down. The right half is a fan round (100, 100) and the strip one round (50, 200), which lie on the sides of the
/// left half's second face: its sides have corners of other faces on them. `offSide` moves those two corners off
/// the sides, and `apart` moves a corner of the strip that it shares with the left half a little away.
Mesh MakeCutGround(float offSide, float apart) {
    Vertex strip = At(100, 200);
    strip.position.x += apart;
    Vertex middle = At(100, 100), top = At(50, 200);
    middle.position.x += offSide;
    top.position.z -= offSide;
    CMeshBuilder mesh;
    mesh.AddFace(At(0, 0), At(0, 200), At(100, 0));
    mesh.AddFace(At(100, 0), At(0, 200), At(100, 200));
    mesh.AddFace(At(100, 0), middle, At(200, 0));
    mesh.AddFace(middle, At(200, 200), At(200, 0));
    mesh.AddFace(middle, At(100, 200), At(200, 200));
    mesh.AddFace(At(0, 200), At(0, 300), top);
    mesh.AddFace(top, At(0, 300), At(100, 300));
    mesh.AddFace(top, At(100, 300), strip);
    return mesh;
}

/// The sides that no other face has turned the other way: those of the outline, and cracks.
size_t CountOpenSides(const Mesh& mesh) {
    std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> sides;
    const auto key = [](const Vec3& point) { return std::array{point.x, point.y, point.z}; };
    for (const Face& face : mesh.faces) {
        for (size_t i = 0; i < 3; ++i)
            ++sides[{key(face.corners[i].position), key(face.corners[(i + 1) % 3].position)}];
    }
    size_t open = 0;
    for (const auto& [side, count] : sides) open += !sides.contains({side.second, side.first});
    return open;
}

/// Of the faces as seen from above: a face turned over counts against it.
float GetAreaFromAbove(const Mesh& mesh) {
    float area = 0;
    for (const auto& [corners, material] : mesh.faces)
        area += glm::cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position).y;
    return area / 2;
}

TEST(Seams, SidesAreSplitAtTheCornersOnThemWithTheValuesTheyHadThere) {
    constexpr size_t kOutline = 8;
    const struct {
        const char* what;
        float offSide, apart;
        size_t inserted;
    } kCases[] = {
        {"corners exactly on the sides", 0, 0, 2},
        {"corners a little off the sides and apart", 0.004f, 0.004f, 2},
        {"a gap, which is no seam", 0.5f, 0, 0},
    };
    for (const auto& [what, offSide, apart, inserted] : kCases) {
        SCOPED_TRACE(what);
        Mesh mesh = MakeCutGround(offSide, apart);
        const size_t faces = mesh.faces.size();
        const size_t open = CountOpenSides(mesh);
        EXPECT_GT(open, kOutline);

        EXPECT_EQ(CloseSeams(mesh), inserted);
        EXPECT_EQ(mesh.faces.size(), faces + inserted);
        EXPECT_EQ(CountOpenSides(mesh), inserted ? kOutline : open);
        EXPECT_NEAR(GetAreaFromAbove(mesh), 200 * 200 + 100 * 100, 60 * offSide);
        for (const Face& face : mesh.faces) {
            EXPECT_GT(GetNormal(face).y, 0.99f);  // the winding stays
            if (!inserted) continue;
            for (const Vertex& corner : face.corners) {
                // Every corner, new or old, has the values of the plane where it lies, to a colour's rounding.
                const Vertex wanted = At(corner.position.x, corner.position.z);
                EXPECT_NEAR(corner.uv.x, wanted.uv.x, 1e-4f);
                EXPECT_NEAR(corner.uv.y, wanted.uv.y, 1e-4f);
                EXPECT_EQ(corner.color, wanted.color) << corner.position.x << ", " << corner.position.z;
            }
        }
    }
}

TEST(Seams, AMeshWhoseSidesAreSharedWholeOrOnlyTouchedStaysAsItIs) {
    CMeshBuilder mesh = MakeSurface(5, 3, [](Vec2 uv) { return Vec3(uv.x * 500, 20 * uv.x * uv.y, uv.y * 300); });
    // Standing across the surface's front side with one corner on it.
    mesh.AddFace({.position = {250, 0, 0}}, {.position = {250, 50, 10}}, {.position = {250, 50, -10}});
    mesh.Append(MakeBox({30, 0, 20}, {60, 40, 80}).SmoothNormals());
    mesh.Append(MakeSphere(30).Translate({250, 50, 150}));
    const Mesh before = mesh;
    EXPECT_EQ(CloseSeams(mesh), 0u);
    ASSERT_EQ(mesh.faces.size(), before.faces.size());
    for (size_t i = 0; i < mesh.faces.size(); ++i) {
        for (size_t corner = 0; corner < 3; ++corner) {
            const Vertex& seen = mesh.faces[i].corners[corner];
            const Vertex& wanted = before.faces[i].corners[corner];
            EXPECT_TRUE(seen.position == wanted.position && seen.normal == wanted.normal && seen.uv == wanted.uv &&
                        seen.color == wanted.color)
                << i;
        }
    }
}

}  // namespace
}  // namespace datagen
