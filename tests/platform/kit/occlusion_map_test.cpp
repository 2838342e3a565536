#include "platform/kit/occlusion_map.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/kit/camera.h"

namespace kit {
namespace {

constexpr Vec2 kView{800, 600};

/// A camera at the origin looking along z, 90 degrees across, drawing from 10 to 10,000.
class OcclusionMap : public testing::Test {
protected:
    OcclusionMap() {
        m_camera.lens = {.viewWindow = {1, 0.75f}, .nearClip = 10, .farClip = 10000};
        m_map.Begin(m_camera.GetClipMatrix(), kView, m_camera.lens.nearClip, m_camera.lens.farClip);
    }

    /// Adds the rectangle from `low` to `high` at the depth z as two faces that share a diagonal, wound to face the
    /// camera; false if neither winding does.
    bool AddWall(Vec2 low, Vec2 high, float z, bool shareTheDiagonal = true) {
        return AddQuad({Vec3(low, z), Vec3(high.x, low.y, z), Vec3(high, z), Vec3(low.x, high.y, z)}, shareTheDiagonal);
    }

    bool AddQuad(std::array<Vec3, 4> corners, bool shareTheDiagonal = true) {
        if (!m_map.Faces(corners[0], corners[1], corners[2])) std::swap(corners[1], corners[3]);
        if (!m_map.Faces(corners[0], corners[1], corners[2])) return false;
        // The diagonal runs from corner 2 to corner 0 in the first face and back in the second.
        m_map.AddOccluder(corners[0], corners[1], corners[2], shareTheDiagonal ? 0b100 : 0);
        m_map.AddOccluder(corners[0], corners[2], corners[3], shareTheDiagonal ? 0b001 : 0);
        return true;
    }

    std::vector<Rect> FindUncovered(size_t mostRects = SIZE_MAX) {
        std::vector<Rect> rects;
        m_map.FindUncovered(32, rects, mostRects);
        return rects;
    }

    CCamera m_camera;
    COcclusionMap m_map;
};

TEST_F(OcclusionMap, HidesABoxBehindAWallButNotOnePeekingPastItsSideByAPixel) {
    // At 1,000 the wall spans pixels 196 to 604 across and 116 to 484 down, and cells of 8 pixels from 0.
    ASSERT_TRUE(AddWall({-510, -460}, {510, 460}, 1000));
    m_map.Finish();
    // At 2,000, 400 pixels are 2,000 across.
    const auto boxOut = [](float right) { return Box{{-900, -800, 2000}, {right, 800, 2100}}; };
    EXPECT_TRUE(m_map.Hides(boxOut(900)));
    EXPECT_FALSE(m_map.Hides(boxOut(1025))) << "reaches pixel 605";
    EXPECT_FALSE(m_map.Hides({{-100, -100, 500}, {100, 100, 600}})) << "in front of the wall";
    EXPECT_FALSE(m_map.Hides({{-100, -100, 995}, {100, 100, 2000}})) << "through the wall";
    EXPECT_FALSE(m_map.Hides({{-100, -100, 0}, {100, 100, 2000}})) << "from behind the eye";

    EXPECT_TRUE(m_map.Covers({204, 150}, {596, 450}));
    EXPECT_FALSE(m_map.Covers({204, 150}, {606, 450}));
}

TEST_F(OcclusionMap, CountsOnlyFacesThatFaceTheCameraAndAreDrawn) {
    const std::array<Vec3, 3> face{Vec3(-5000, -5000, 1000), Vec3(5000, -5000, 1000), Vec3(0, 5000, 1000)};
    const bool faces = m_map.Faces(face[0], face[1], face[2]);
    EXPECT_NE(faces, m_map.Faces(face[0], face[2], face[1]));

    // Past the far clip nothing is drawn.
    ASSERT_TRUE(AddWall({-1e6f, -1e6f}, {1e6f, 1e6f}, 20000));
    m_map.Finish();
    EXPECT_FALSE(m_map.Covers({0, 0}, kView));
}

TEST_F(OcclusionMap, FacesThatShareASideCoverItWithoutAGap) {
    ASSERT_TRUE(AddWall({-5000, -5000}, {5000, 5000}, 1000));
    m_map.Finish();
    EXPECT_TRUE(FindUncovered().empty());
    EXPECT_TRUE(m_map.Covers({0, 0}, kView));

    // Apart, each keeps clear of the diagonal.
    m_map.Begin(m_camera.GetClipMatrix(), kView, m_camera.lens.nearClip, m_camera.lens.farClip);
    ASSERT_TRUE(AddWall({-5000, -5000}, {5000, 5000}, 1000, false));
    m_map.Finish();
    EXPECT_FALSE(FindUncovered().empty());
}

TEST_F(OcclusionMap, WallsPastTheSidesOfTheViewCoverOnlyTheirPartInIt) {
    // At 1,000 the view is 2,000 across and 1,500 high; x and y run against the pixels' columns and rows.
    struct Case {
        Vec2 low, high, coveredLow, coveredHigh;
    };
    const std::array<Case, 4> cases{{{{-3000, -3000}, {-500, 3000}, {610, 0}, kView},
                                     {{500, -3000}, {3000, 3000}, {0, 0}, {190, 600}},
                                     {{-3000, -3000}, {3000, -300}, {0, 430}, kView},
                                     {{-3000, 300}, {3000, 3000}, {0, 0}, {800, 170}}}};
    for (const Case& wall : cases) {
        m_map.Begin(m_camera.GetClipMatrix(), kView, m_camera.lens.nearClip, m_camera.lens.farClip);
        ASSERT_TRUE(AddWall(wall.low, wall.high, 1000));
        // Wholly beyond the view's sides, on each side.
        ASSERT_TRUE(AddWall({-3000, -3000}, {-1010, 3000}, 500));
        ASSERT_TRUE(AddWall({1010, -3000}, {3000, 3000}, 500));
        ASSERT_TRUE(AddWall({-3000, -3000}, {3000, -760}, 500));
        ASSERT_TRUE(AddWall({-3000, 760}, {3000, 3000}, 500));
        m_map.Finish();
        EXPECT_TRUE(m_map.Covers(wall.coveredLow, wall.coveredHigh)) << wall.low.x << " " << wall.low.y;
        EXPECT_FALSE(m_map.Covers({0, 0}, kView)) << wall.low.x << " " << wall.low.y;
    }
}

TEST_F(OcclusionMap, PastTheMostRectsJoinsTheNeighboursThatTakeInTheFewestPixels) {
    // Walls that leave the view uncovered down to rows 100, 300 and 200, in columns from 0, 256 and 512 on; each
    // reaches a little under the next.
    ASSERT_TRUE(AddWall({310, -3000}, {3000, 500}, 1000));
    ASSERT_TRUE(AddWall({-330, -3000}, {410, 0}, 1000));
    ASSERT_TRUE(AddWall({-3000, -3000}, {-230, 250}, 1000));
    m_map.Finish();
    const auto expect = [](const Rect& rect, int x, int width, int height) {
        EXPECT_EQ(rect.x, x);
        EXPECT_EQ(rect.width, width);
        EXPECT_EQ(rect.y, 0);
        EXPECT_NEAR(rect.height, height, 2) << x;
    };
    const std::vector<Rect> apart = FindUncovered();
    ASSERT_EQ(apart.size(), 3u);
    expect(apart[0], 0, 256, 100);
    expect(apart[1], 256, 256, 300);
    expect(apart[2], 512, 288, 200);
    // The second and third together take in 288 x 100 more pixels, the first and second 256 x 200.
    const std::vector<Rect> two = FindUncovered(2);
    ASSERT_EQ(two.size(), 2u);
    expect(two[0], 0, 256, 100);
    expect(two[1], 256, 544, 300);
    const std::vector<Rect> one = FindUncovered(1);
    ASSERT_EQ(one.size(), 1u);
    expect(one[0], 0, 800, 300);
}

TEST_F(OcclusionMap, GroundThatReachesBehindTheEyeCoversTheViewBelowTheHorizon) {
    ASSERT_TRUE(
        AddQuad({Vec3(-1e5f, -200, -1e5f), Vec3(1e5f, -200, -1e5f), Vec3(1e5f, -200, 1e5f), Vec3(-1e5f, -200, 1e5f)}));
    m_map.Finish();
    // The horizon is at row 300; the ground's far edge, 100,000 away, two pixels below it, and beyond the far clip
    // it is not drawn: 200 / 10,000 is 0.02 of the half height of 0.75, some 8 pixels.
    const std::vector<Rect> uncovered = FindUncovered();
    ASSERT_EQ(uncovered.size(), 1u);
    EXPECT_EQ(uncovered[0].x, 0);
    EXPECT_EQ(uncovered[0].width, 800);
    EXPECT_EQ(uncovered[0].y, 0);
    EXPECT_GE(uncovered[0].height, 300 + 7);
    EXPECT_LE(uncovered[0].height, 300 + 10);
}

TEST_F(OcclusionMap, AFaceOfManyCornersCoversWhatItsTrianglesWould) {
    // An octagon at 1,000, some 600 pixels across, as one face and as the fan of its triangles with shared sides.
    std::array<Vec4, 8> clip;
    for (size_t corner = 0; corner < clip.size(); ++corner) {
        const float angle = -float(corner) * 0.785398f;
        clip[corner] = m_map.ToClip(Vec3(1500 * std::cos(angle), 1500 * std::sin(angle), 1000));
    }
    ASSERT_TRUE(COcclusionMap::Faces({clip[0], clip[1], clip[2]}));
    m_map.AddOccluder(clip);
    m_map.Finish();
    std::vector<Rect> whole;
    m_map.FindUncovered(8, whole);

    m_map.Begin(m_camera.GetClipMatrix(), kView, m_camera.lens.nearClip, m_camera.lens.farClip);
    for (size_t corner = 1; corner + 1 < clip.size(); ++corner) {
        // Side 0 runs along the octagon; the others are shared, but the fan's first and last.
        const uint32_t shared = (corner > 1 ? 0b001u : 0u) | (corner + 2 < clip.size() ? 0b100u : 0u);
        m_map.AddOccluder(std::array<Vec4, 3>{clip[0], clip[corner], clip[corner + 1]}, shared);
    }
    m_map.Finish();
    std::vector<Rect> fan;
    m_map.FindUncovered(8, fan);
    ASSERT_EQ(whole.size(), fan.size());
    for (size_t index = 0; index < whole.size(); ++index) {
        EXPECT_EQ(whole[index].x, fan[index].x);
        EXPECT_EQ(whole[index].y, fan[index].y);
        EXPECT_EQ(whole[index].height, fan[index].height);
    }
    EXPECT_TRUE(m_map.Covers({300, 200}, {500, 400}));
    EXPECT_TRUE(m_map.Hides({300, 200}, {500, 400}, 1200));

    // More corners than a face may have: left out.
    m_map.Begin(m_camera.GetClipMatrix(), kView, m_camera.lens.nearClip, m_camera.lens.farClip);
    std::vector<Vec4> many(COcclusionMap::kMostCorners + 1);
    for (size_t corner = 0; corner < many.size(); ++corner) {
        const float angle = -float(corner) * 6.283185f / float(many.size());
        many[corner] = m_map.ToClip(Vec3(1500 * std::cos(angle), 1500 * std::sin(angle), 1000));
    }
    m_map.AddOccluder(many);
    m_map.Finish();
    EXPECT_FALSE(m_map.Covers({390, 290}, {410, 310}));
}

TEST_F(OcclusionMap, HidesOnlyWhatLiesFartherThanTheDepthsItKeepsByAStep) {
    // Depths are kept a few per cent at a time, rounded farther: what lies just behind a wall is drawn, what lies
    // well behind it is not, at any distance.
    for (const float depth : {50.0f, 1000.0f, 9000.0f}) {
        m_map.Begin(m_camera.GetClipMatrix(), kView, m_camera.lens.nearClip, m_camera.lens.farClip);
        ASSERT_TRUE(AddWall({-2 * depth, -2 * depth}, {2 * depth, 2 * depth}, depth));
        m_map.Finish();
        EXPECT_FALSE(m_map.Hides({100, 100}, {700, 500}, depth)) << depth;
        EXPECT_FALSE(m_map.Hides({100, 100}, {700, 500}, depth * 1.001f)) << depth;
        EXPECT_TRUE(m_map.Hides({100, 100}, {700, 500}, depth * 1.1f)) << depth;
    }
    // A wall that leans away is kept at its farther depths along each row, never nearer.
    m_map.Begin(m_camera.GetClipMatrix(), kView, m_camera.lens.nearClip, m_camera.lens.farClip);
    ASSERT_TRUE(
        AddQuad({Vec3(-2000, -2000, 1000), Vec3(2000, -2000, 4000), Vec3(2000, 2000, 4000), Vec3(-2000, 2000, 1000)}));
    m_map.Finish();
    // Its depth is 2,500 / (1 - 0.75 x / z), and x runs against the columns: at pixel column 520, where x / z is -0.3,
    // some 2,000, and at 472, where the cells round the rectangle begin, some 2,200.
    EXPECT_FALSE(m_map.Hides({480, 280}, {520, 320}, 1900));
    EXPECT_FALSE(m_map.Hides({480, 280}, {520, 320}, 2150));
    EXPECT_TRUE(m_map.Hides({480, 280}, {520, 320}, 2500));
}

}  // namespace
}  // namespace kit
