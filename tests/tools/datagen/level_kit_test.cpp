/*
 * Builds skate park pieces, trees, a pool, baked light and skies with the level kit and checks
 * their geometry by shooting rays or comparing corners. The solidity and pool tests put the
 * collision faces into a ray tree and ask what a ray meets first, and whether it meets it from
 * behind. The baking test matches the sides of the ground's triangles against each other, and the
 * sky test blends the colours of the faces that a direction passes through. Each test builds its
 * own parts, so none depends on another having run.
 */
#include <glm/glm.hpp>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "tools/datagen/levels/kit/light_baker.h"
#include "tools/datagen/levels/kit/pieces.h"
#include "tools/datagen/levels/kit/props.h"
#include "tools/datagen/levels/kit/sky.h"

namespace datagen::levels {
namespace {

constexpr Paint kGrey{Pattern::kConcrete, Rgb(0xC0C0C0)};
constexpr Style kStyle{kGrey, kGrey, kit::kWhite};

Piece MakeFloor() {
    // A square of 4000 x 4000 at height 0, wide enough that rays straight down within 900 of the
    // middle end on it wherever a piece leaves them through.
    return Ground({{Vec2(-2000), Vec2(2000), kGrey}});
}

std::optional<RayHit> LookDown(const CRayTree& tree, float x, float z) {
    // Starts at height 1000 and reaches down to -1000, so floors sunk below the ground are found
    // too. Empty means a hole.
    return tree.Trace({x, 1000, z}, -kUp, 2000);
}

// A face that is turned inward lets the skater through, and a hole lets him fall out of the level.
TEST(LevelKit, EveryPieceIsSolidFromAboveAndAllRound) {
    const std::pair<const char*, Piece> pieces[] = {
        {"bank", Bank(kStyle, {.deck = 100})},
        {"kicker", Kicker(kStyle, {})},
        {"stairs", Stairs(kStyle, {}, {})},
        {"pyramid", Pyramid(kStyle, {300, 400}, 70, 200)},
        {"platform", Platform(kStyle, {300, 50, 400})},
        {"half pipe", HalfPipe(kStyle, 600, 300, {.guardRail = false})},
        {"bowl corner", BowlCorner(kStyle, 700, 400, {.guardRail = false})},
        {"ledge", Ledge(kStyle, Rounded(Rectangle({900, 700}), 200))},
        {"wall", Wall(kGrey, kit::kWhite, Straight(500), 200)},
        {"planter", Planter(kStyle, kGrey, 200)},
        {"building", Building({})},
    };
    for (const auto& [name, piece] : pieces) {
        SCOPED_TRACE(name);
        // Turned by 30 degrees, so that the sides of a straight piece don't run along the rows of
        // rays.
        const CRayTree tree(MakeFloor().Add(piece, {{}, 30}).collision.faces);
        int backs = 0;
        for (float a = -901; a < 900; a += 37) {
            // 49 x 49 rays for each piece. A ray that meets nothing makes value() throw, so a hole
            // fails the test as surely as a face seen from behind does.
            for (float b = -903; b < 900; b += 37) backs += LookDown(tree, a, b).value().fromBehind;
            for (const Vec3& way : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
                // A level ray 20 above the ground, which starts 1500 before the middle and ends
                // 1500 beyond it, moved sideways by `a`. Passing a piece by is allowed here, so an
                // empty hit counts as 0.
                const auto hit = tree.Trace(glm::cross(way, kUp) * a + kUp * 20.0f - way * 1500.0f, way, 3000);
                backs += hit && hit->fromBehind;
            }
        }
        EXPECT_EQ(backs, 0);
    }
}

// The camera keeps out of a crown only by its ball: a leaf outside every ball would show it the trunk from within.
TEST(LevelKit, ATreesCrownsHoldItsLeavesWhereverItStandsAndStopNothing) {
    const Place place{{1200, 40, -700}, 35};
    const std::pair<const char*, Piece> trees[] = {
        {"tree", Tree(kit::kWhite, 720, 3)},
        {"pine", Pine(kit::kWhite, 1100)},
    };
    for (const auto& [name, tree] : trees) {
        SCOPED_TRACE(name);
        const Piece placed = Piece().Add(tree, place);
        ASSERT_FALSE(placed.crowns.empty());
        const Matrix matrix = place.ToMatrix();
        int outside = 0;
        // These corners are still in the tree's own space, while the crowns are those of the
        // placed copy. Moving the corners by the matrix of the same place shows whether Add moved
        // and turned the crowns alike.
        for (const Face& face : tree.layers[static_cast<size_t>(Layer::kCoarse)].faces) {
            for (const Vertex& corner : face.corners) {
                const Vec3 leaf = kit::TransformPoint(corner.position, matrix);
                // One ball that holds the leaf is enough. The 0.01 leaves room for rounding in
                // corners that lie right on a ball.
                outside += std::ranges::none_of(placed.crowns, [&](const Crown& crown) {
                    return glm::distance(leaf, crown.centre) <= crown.radius + 0.01f;
                });
            }
        }
        EXPECT_EQ(outside, 0);
        // The skater rides under them: nothing of them is collided with but the trunk.
        for (const Face& face : placed.collision.faces) {
            for (const Vertex& corner : face.corners)
                EXPECT_LT(
                    glm::distance(Vec2(corner.position.x, corner.position.z), Vec2(place.position.x, place.position.z)),
                    50);
        }
    }
}

TEST(LevelKit, APoolFillsItsHoleAndHasItsCopingOnAVerticalTop) {
    const Vec2 size(1200, 1000);
    // The second rectangle is the hole, from -600 to 600 in x and from -500 to 500 in z, the same
    // size as the pool that has to fill it.
    Piece park = Ground({{Vec2(-2000), Vec2(2000), kGrey}, {-size / 2.0f, size / 2.0f}});
    const CRayTree tree(park.Add(Pool(kStyle, size, 170, 400)).collision.faces);
    // The rays reach about 100 past the hole on each side, so they also cross the seam between the
    // pool's rim and the ground.
    for (float x = -701; x < 700; x += 13) {
        for (float z = -603; z < 600; z += 13) {
            const auto hit = LookDown(tree, x, z);
            ASSERT_TRUE(hit && !hit->fromBehind) << x << ", " << z;
        }
    }
    EXPECT_NEAR(LookDown(tree, 10, 20)->position.y, -170, 0.01f);

    ASSERT_EQ(park.edges.size(), 1u);
    const Path& coping = park.edges[0].path;
    for (size_t span = 0; span < coping.CountSpans(); ++span) {
        // The middle of a span, lowered by 1 so that the ray meets the wall under the coping and
        // not its edge.
        const Vec3 belowCoping = (coping.GetPoint(span) + coping.GetPoint(span + 1)) / 2.0f - kUp;
        // On the pool's axis at the same height, which keeps the ray level. A wall that leans
        // would show in the hit's normal, whose y is 0 only for a vertical face.
        const Vec3 centre = kUp * belowCoping.y;
        const RayHit wall = tree.Trace(centre, glm::normalize(belowCoping - centre), 2000).value();
        EXPECT_LT(glm::distance(wall.position, belowCoping), 0.1f);
        EXPECT_NEAR(wall.normal.y, 0, 1e-3f);
    }
}

TEST(LevelKit, BakingCutsTheGroundAlongAShadowWithinItsBudgetAndWithoutCracks) {
    // Far more than the floor and the box need by themselves, so the baker has to cut faces until
    // the budget is nearly used up.
    constexpr size_t kBudget = 3000;
    Piece park = MakeFloor();
    park.AddBox({-150, 0, -150}, {150, 300, 150}, kGrey, kGrey);
    // The sun stands at 45 degrees over -x, so the shadow runs towards +x by as much as the box is
    // high: from its top edge at x = 150 and y = 300 down to x = 150 + 300 = 450.
    const CMeshBuilder baked = BakeLight(park, {.towardsSun = {-1, 1, 0}}, {Vec3(-3000), Vec3(3000)}, kBudget);
    EXPECT_NEAR(baked.faces.size(), kBudget, 50);

    std::map<std::array<float, 4>, int> groundSides;
    std::vector<int> shaded, sunlit;
    for (const Face& face : baked.faces) {
        // Leaves out whatever rises above the ground, which is the box's walls and top.
        if (GetBounds({&face, 1}).max.y > 0) continue;
        for (size_t i = 0; i < 3; ++i) {
            const Vec3& from = face.corners[i].position;
            const Vec3& to = face.corners[(i + 1) % 3].position;
            // Keyed by direction: two triangles that share a side run along it in opposite ways,
            // so the neighbour's key has its ends swapped.
            ++groundSides[{from.x, from.z, to.x, to.z}];
            // The shadow ends at x = 450.
            if (std::abs(from.z) < 100 && from.x > 350 && from.x < 410) shaded.push_back(face.corners[i].color.r);
            // Both bands keep 40 away from the shadow's end at 450, and |z| < 100 keeps 50 away
            // from its long sides, so a soft or coarsely cut edge doesn't blur the two groups.
            if (std::abs(from.z) < 100 && from.x > 490 && from.x < 560) sunlit.push_back(face.corners[i].color.r);
        }
    }
    EXPECT_THAT(shaded, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(testing::Lt(120))));
    EXPECT_THAT(sunlit, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(testing::Gt(170))));
    for (const auto& [side, count] : groundSides) {
        // Both ends of a rim side have the same coordinate at 2000 or -2000, so their sum is 4000
        // in size: 2000 + 2000, whereas a side from 1900 to 2000 gives 3900. An inner side needs
        // its exact reverse; a long side against two short ones has none, and that is a crack.
        const bool isRim = std::max(std::abs(side[0] + side[2]), std::abs(side[1] + side[3])) == 4000;
        ASSERT_TRUE(isRim || groundSides.contains({side[2], side[3], side[0], side[1]}));
    }
}

/// The colour that the sky shows in the direction `way` from its middle: the last face drawn there wins, since the sky
/// is drawn without a depth test. Empty where no face is.
std::optional<kit::Vec4> LookAtSky(const Mesh& sky, const Vec3& way) {
    std::optional<kit::Vec4> seen;
    for (const Face& face : sky.faces) {
        const auto& [a, b, c] = face.corners;
        // Solves for the point where the ray from the origin crosses the triangle: u and v are the
        // weights of b and c, and a has the rest.
        const Vec3 ab = b.position - a.position, ac = c.position - a.position;
        const Vec3 across = glm::cross(way, ac);
        const float det = glm::dot(ab, across);
        // The ray runs along the face's plane, or the face has no area, and the divisions below
        // would have no use.
        if (std::abs(det) < 1e-6f) continue;
        const float u = glm::dot(-a.position, across) / det;
        const float v = glm::dot(way, glm::cross(-a.position, ab)) / det;
        // Drops points outside the triangle, and those behind the viewer, where the distance along
        // `way` isn't positive.
        if (u < 0 || v < 0 || u + v > 1 || glm::dot(ac, glm::cross(-a.position, ab)) / det <= 0) continue;
        // The channels keep their scale of 0 to 255, so the colour differences in the test below
        // count in whole colour steps.
        const auto unit = [](Color color) { return kit::Vec4(color.r, color.g, color.b, color.a); };
        // No early return: a later face has to replace this one.
        seen = unit(a.color) * (1 - u - v) + unit(b.color) * u + unit(c.color) * v;
    }
    return seen;
}

TEST(LevelKit, TheSkyCutOffBelowShowsTheSameAboveTheCut) {
    const Sky sky{.sun = Rgb(0xFF4000)};
    constexpr float kLowest = -30;
    // The sun stands low, so that its glow colours the foot of the dome.
    const Vec3 towardsSun(0, 0.1f, 1);
    const CMeshBuilder whole = MakeSky(sky, towardsSun);
    const CMeshBuilder cut = MakeSky(sky, towardsSun, kLowest);
    for (float bearing = -180; bearing < 180; bearing += 3.7f) {
        // Elevations on both sides of the cut at -30. Between -31 and -30 nothing is expected, as
        // the flat faces of the dome needn't end exactly at that angle.
        for (const float elevation : {-89.0f, -40.0f, -31.2f, -29.9f, -20.0f, -5.0f, -0.5f, 0.5f, 10.0f}) {
            SCOPED_TRACE(testing::Message() << bearing << ", " << elevation);
            const Vec2 angles = glm::radians(Vec2(bearing, elevation));
            // Bearing 0 looks along +z, which is where the sun stands.
            const Vec3 way(std::sin(angles.x) * std::cos(angles.y), std::sin(angles.y),
                           std::cos(angles.x) * std::cos(angles.y));
            const std::optional<kit::Vec4> before = LookAtSky(whole, way);
            const std::optional<kit::Vec4> after = LookAtSky(cut, way);
            ASSERT_TRUE(before);
            // The cut's corners round their colours to whole steps.
            if (elevation > kLowest) {
                ASSERT_TRUE(after);
                const kit::Vec4 change = glm::abs(*after - *before);
                // Rounding moves a corner's channel by at most 0.5, and a blend whose weights add
                // up to 1 can't move further than its corners. The last 0.001 is for float error.
                EXPECT_LE(std::max({change.r, change.g, change.b, change.a}), 0.501f);
            } else if (elevation < kLowest - 1) {
                EXPECT_FALSE(after);
            }
        }
    }
}

}  // namespace
}  // namespace datagen::levels
