/*
 * Checks triangle queries by line, sphere and box against answers reached another way: a test of
 * each triangle in turn, the same geometry in double precision, or cases worked out by hand.
 * MakeGeometry turns lists of corners into the geometries that trees, worlds and atomics are then
 * queried through. Random input comes from fixed seeds, so a failing round can be repeated, and
 * the long random comparisons also count their meetings, so that they cannot pass by finding
 * nothing.
 */
#include "platform/kit/query/queries.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <span>
#include <tuple>

#include "platform/kit/atomic.h"
#include "platform/kit/frame.h"
#include "platform/kit/geometry.h"
#include "platform/kit/query/intersect.h"
#include "platform/kit/query/regions.h"
#include "platform/kit/query/triangle_tree.h"
#include "platform/kit/world.h"
#include "tests/support/platform/broken_contract.h"

namespace kit {
namespace {

/// Every triangle names a material of its own, so a hit that carries another triangle's shows.
constexpr uint16_t kFirstMaterial = 100;

// Gives each triangle three vertices of its own, so moving or breaking one leaves its neighbours
// alone. Vertex 7, for example, is corner 1 of triangle 2. Indices and loop counters have 16 bits,
// which limits a list to 21845 triangles (65535 vertices).
std::shared_ptr<CGeometry> MakeGeometry(const std::vector<Corners>& triangles) {
    auto geometry = CGeometry::Create(int(triangles.size()) * 3, int(triangles.size()), kGeometryPositions);
    for (uint16_t vertex = 0; vertex < triangles.size() * 3; ++vertex) {
        geometry->GetPositions()[vertex] = triangles[vertex / 3][vertex % 3];
        geometry->GetTriangles()[vertex / 3].vertices[vertex % 3] = vertex;
    }
    for (uint16_t index = 0; index < triangles.size(); ++index) {
        geometry->GetTriangles()[index].material = kFirstMaterial + index;
    }
    return geometry;
}

// Lies in the plane y = 0 with its long edge along x + z = 10. (b - a) x (c - a) is (0, 100, 0),
// so its front faces up. Many expected values below rest on these numbers.
const Corners kFloor{Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(10, 0, 0)};

// Holds one random generator that both the triangles and the queries draw from, so adding or
// reordering a draw changes everything after it. The test framework makes a new fixture for each
// test, which therefore starts from the same seed.
class RandomMesh : public testing::Test {
protected:
    Vec3 Point(float reach) {
        std::uniform_real_distribution<float> within(-reach, reach);
        // Braces fix the order of the draws as x, y, z; as arguments of an ordinary call they
        // could be drawn in another order.
        return {within(m_random), within(m_random), within(m_random)};
    }

    /// Mostly small triangles, and a few that span many of the others.
    std::vector<Corners> Triangles(const Vec3& around) {
        std::vector<Corners> triangles;
        for (int i = 0; i < 1000; ++i) {
            const Vec3 centre = around + Point(400);
            // The remainder is 0 for 20 of the 1000 triangles; those get the long reach.
            const float size = i % 50 ? 30 : 400;
            triangles.push_back({centre + Point(size), centre + Point(size), centre + Point(size)});
        }
        return triangles;
    }

    /// `find` must report exactly those of `triangles` that each query meets.
    void CompareWithBruteForce(const std::vector<Corners>& triangles, const auto& find) {
        size_t total = 0;
        for (int round = 0; round < 100; ++round) {
            const Vec3 point = Point(600);
            // Short lines too, whose walk the bounds of the tree's sides cut short, and lines that end on a triangle or
            // a hair short of it, which the slack of the exact test still lets meet it.
            const Corners& target = triangles[round * 7 % triangles.size()];
            // The weights 1/6, 2/6 and 3/6 are all positive and sum to 1, which puts the point
            // inside the triangle, off its edges. The fourth query below stops short of it by
            // 0.00005 of the line's length.
            const Vec3 onTarget = (target[0] + target[1] * 2.0f + target[2] * 3.0f) / 6.0f;
            for (const Query& query :
                 {Query(Line{point, Point(600)}), Query(Line{point, point + Point(30)}), Query(Line{point, onTarget}),
                  Query(Line{point, onTarget + (onTarget - point) * -0.00005f}), Query(Sphere{point, 80}),
                  Query(Box{point, point + glm::abs(Point(200))})}) {
                // The x of a triangle's first corner stands for the triangle, because indices
                // start again at 0 in each sector's geometry. Both lists are sorted, since a tree
                // reports in an order of its own, and compared exactly, so a triangle reported
                // twice fails as surely as a missing one.
                std::vector<float> expected;
                for (const Corners& triangle : triangles) {
                    const auto meets = [&](const auto& shape) { return Intersect(shape, triangle); };
                    if (std::visit(meets, query)) expected.push_back(triangle[0].x);
                }
                std::vector<TriangleHit> hits;
                find(query, hits);
                std::vector<float> found;
                for (const TriangleHit& hit : hits) {
                    found.push_back(hit.corners[0].x);
                    // The index must lead back to the triangle in the hit's own geometry; corners
                    // alone would not show a hit that names the wrong one.
                    ASSERT_EQ(hit.material, hit.geometry->GetTriangles()[hit.index].material) << "round " << round;
                }
                std::ranges::sort(expected);
                std::ranges::sort(found);
                ASSERT_EQ(found, expected) << "round " << round << ", shape " << query.index();
                total += found.size();
            }
        }
        EXPECT_GT(total, 300u);
    }

private:
    std::mt19937 m_random{7};
};

TEST_F(RandomMesh, AWorldOfOverlappingSectorsAgreesWithBruteForce) {
    std::vector<Corners> triangles = Triangles({-200, 0, 0});
    const std::vector<Corners> right = Triangles({700, 0, 0});
    CWorld world;
    // The sides overlap because triangles reach past their centres. Left centres lie within 400 of
    // x = -200 and the large triangles reach 400 further, to 600 at most; right ones go down to
    // 700 - 400 - 400 = -100. Tighter values would leave triangles outside the bounds of their
    // side.
    ASSERT_TRUE(world.SetSectors({{.geometry = MakeGeometry(triangles)}, {.geometry = MakeGeometry(right)}},
                                 {{.leftValue = 600, .rightValue = -100, .left = {true, 0}, .right = {true, 1}}}, {}));
    // Joined only after the left geometry has been made from the list, which from here on serves
    // as the brute-force answer for both sectors.
    triangles.insert(triangles.end(), right.begin(), right.end());

    // Trees are made by the first queries, not by SetSectors. Asking before and after shows that
    // the comparison really went through them.
    EXPECT_FALSE(HasTriangleTrees(world));
    CompareWithBruteForce(triangles, [&](const Query& query, auto& hits) { FindTriangles(world, query, hits); });
    EXPECT_TRUE(HasTriangleTrees(world));
}

TEST_F(RandomMesh, AMovedTurnedAndStretchedGeometryAgreesWithBruteForce) {
    std::vector<Corners> triangles = Triangles(Vec3(0));
    const auto geometry = MakeGeometry(triangles);
    // Applied from left to right: stretch, turn, move. The uneven stretch matters, as a sphere in
    // the world is then no sphere in the geometry's own space, and one scaled radius cannot stand
    // for it.
    const Matrix placement =
        Concat(Concat(Scaling({1.5f, 0.6f, 1}), Rotation({1, 2, 3}, 70)), Translation({90, 0, -40}));
    // The geometry was made above and keeps the unplaced corners; only the brute-force list moves.
    // As found corners are compared exactly, the query has to place them with the same rounding as
    // TransformPoint.
    for (Corners& triangle : triangles) {
        for (Vec3& corner : triangle) corner = TransformPoint(corner, placement);
    }
    CompareWithBruteForce(triangles,
                          [&](const Query& query, auto& hits) { FindTriangles(*geometry, placement, query, hits); });
}

TEST_F(RandomMesh, TheWalkByNodesOfFourSidesMeetsWhatTheWalkBySplitsMeetsInItsOrder) {
    // A soup, and a grid whose shared edges and corners a line meets in two triangles or more at the same distance.
    std::vector<Corners> triangles = Triangles(Vec3(0));
    for (int cell = 0; cell < 400; ++cell) {
        const Vec3 corner(float(cell % 20) * 10 - 100, float(cell % 7), float(cell / 20) * 10 - 100);
        // The two halves of a cell share its diagonal and lie at one height, so a line down
        // through the cell's middle, 5 along x and z from its corner, meets both at the same
        // distance.
        triangles.push_back({corner, corner + Vec3(0, 0, 10), corner + Vec3(10, 0, 0)});
        triangles.push_back({corner + Vec3(10, 0, 0), corner + Vec3(0, 0, 10), corner + Vec3(10, 0, 10)});
    }
    const auto geometry = MakeGeometry(triangles);
    const auto tree = CTriangleTree::Build(*geometry);
    const std::span<const CTriangleTree::Copied> copy = tree->GetCopyOf(*geometry);
    ASSERT_EQ(copy.size(), triangles.size());
    // Keeps only the positions whose triangles the line really meets, in the order of the walk.
    // Either walk may also offer candidates that the line misses, and those are not compared.
    const auto meets = [&](const Line& line, const auto& walk) {
        std::vector<uint32_t> met;
        walk([&](uint32_t position) {
            if (Intersect(line, copy[position].corners)) met.push_back(position);
        });
        return met;
    };

    size_t total = 0, ties = 0;
    for (int round = 0; round < 3000; ++round) {
        const Vec3 start = Point(600);
        // Steps through the 21 x 21 corners of the grid, its far border included, and starts again
        // after 441 rounds.
        const Vec3 gridCorner(float(round % 21) * 10 - 100, 0, float(round / 21 % 21) * 10 - 100);
        // Long and short lines, and lines through the grid's corners and edges.
        for (const Line& line : {Line{start, Point(600)}, Line{start, start + Point(30)},
                                 Line{gridCorner + Vec3(0, 50, 0), gridCorner - Vec3(0, 50, 0)},
                                 Line{gridCorner + Vec3(5, 40, 5), gridCorner + Vec3(5, -40, 5)}}) {
            const LineCourse course(line);
            const std::vector<uint32_t> bySplits = meets(line, [&](const auto& visit) {
                tree->ForEachCandidate(CLineRegion(course), visit, tree->GetCopyBounds(*geometry));
            });
            const std::vector<uint32_t> byNodes = meets(line, [&](const auto& visit) {
                // This walk hands over whole leaves as a first position and a count, the other one
                // single positions. Unrolling a leaf in rising order makes the two lists
                // comparable.
                const auto visitLeaf = [&](uint32_t first, uint32_t count) {
                    for (uint32_t position = first; position < first + count; ++position) visit(position);
                };
                tree->ForEachCandidateByNodes(CLineRegion(course), visitLeaf, tree->GetCopyNodes(*geometry));
            });
            // Compares order as well as content: among triangles met at equal distance, the order
            // of the walk is all that tells which comes first.
            ASSERT_EQ(byNodes, bySplits) << "round " << round;
            total += byNodes.size();
            // Counts rounds whose first two meetings are equally far, the case in which the order
            // matters. The check after the loop makes sure that there were plenty.
            ties += byNodes.size() > 1 &&
                    Intersect(line, copy[byNodes[0]].corners) == Intersect(line, copy[byNodes[1]].corners);
        }
    }
    EXPECT_GT(total, 3000u);
    EXPECT_GT(ties, 500u);
}

TEST(Intersect, MeasuresEachShapeAgainstATriangle) {
    // For a line the result is the fraction of its length: from y = 1 to -3 it crosses the floor
    // at 1/4. A line from below counts too. For a sphere it is the distance from its centre: (-3,
    // 4, 2) is nearest to (0, 0, 2), at 5. A box gives 0. The box from (6, -1, 6) overlaps the
    // triangle's bounds but lies beyond the long edge, as 6 + 6 > 10.
    const std::pair<Query, std::optional<float>> cases[] = {
        {Line{{2, 1, 2}, {2, -3, 2}}, 0.25f},       {Line{{2, -1, 2}, {2, 1, 2}}, 0.5f},
        {Line{{5, 1, 5}, {5, -1, 5}}, 0.5f},        {Line{{6, 1, 6}, {6, -1, 6}}, std::nullopt},
        {Line{{2, 3, 2}, {2, 1, 2}}, std::nullopt}, {Sphere{{2, 3, 2}, 4}, 3.0f},
        {Sphere{{-3, 4, 2}, 5.5f}, 5.0f},           {Sphere{{-3, 0, -4}, 4.5f}, std::nullopt},
        {Box{{4, -1, 4}, {9, 1, 9}}, 0.0f},         {Box{{6, -1, 6}, {9, 1, 9}}, std::nullopt},
        {Box{{1, 1, 1}, {2, 2, 2}}, std::nullopt},
    };
    for (const auto& [query, distance] : cases) {
        EXPECT_EQ(std::visit([](const auto& shape) { return Intersect(shape, kFloor); }, query), distance)
            << "case " << &query - &cases[0].first;
    }
}

TEST(Intersect, ALineMeetsBothTrianglesAtTheirSharedEdgeAndNothingInTheirPlane) {
    // The other half of a square whose diagonal is the floor's long edge. A line at x = 3, z = 7
    // runs through that edge and must meet both halves, or it could slip through the seam.
    const Corners beyond{Vec3(10, 0, 0), Vec3(0, 0, 10), Vec3(10, 0, 10)};
    const Corners flat{Vec3(0), Vec3(0), Vec3(1, 0, 1)};
    // The line that ends at y = 0.0001 stops about 0.000025 of its length too early. It still
    // meets the triangle, and its distance is held to 1 rather than running past the end. A line
    // within the plane has no single crossing and meets nothing, even where it runs over the
    // triangle.
    const std::tuple<const char*, Line, Corners, std::optional<float>> cases[] = {
        {"through the shared edge", {{3, 2, 7}, {3, -2, 7}}, kFloor, 0.5f},
        {"through it from the other side", {{3, 2, 7}, {3, -2, 7}}, beyond, 0.5f},
        {"through a corner", {{10, -1, 0}, {10, 3, 0}}, kFloor, 0.25f},
        {"ending on it", {{1, 4, 1}, {1, 0, 1}}, kFloor, 1.0f},
        {"starting on it", {{1, 0, 1}, {1, 4, 1}}, kFloor, 0.0f},
        {"a hair past its end", {{1, 4, 1}, {1, 0.0001f, 1}}, kFloor, 1.0f},
        {"in its plane", {{-1, 0, 1}, {5, 0, 1}}, kFloor, std::nullopt},
        {"against no area", {{0.5f, 1, 0.5f}, {0.5f, -1, 0.5f}}, flat, std::nullopt},
    };
    for (const auto& [what, line, triangle, distance] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Intersect(line, triangle), distance);
    }
}

TEST(Intersect, ALineAgreesWithTheCrossingWorkedOutInDoublePrecision) {
    using DVec = glm::dvec3;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> within(-100, 100);
    const auto point = [&] { return Vec3(within(random), within(random), within(random)); };
    int met = 0;
    for (int round = 0; round < 20000; ++round) {
        const Corners triangle{point(), point(), point()};
        const Line line{point(), point()};
        const DVec a(triangle[0]), b(triangle[1]), c(triangle[2]), start(line.start), end(line.end);
        const DVec normal = glm::cross(b - a, c - a);
        // Solves for the point where the line reaches the triangle's plane: 0 is its start, 1 its
        // end, and anything outside that range lies off the line.
        const double t = glm::dot(a - start, normal) / glm::dot(end - start, normal);
        const DVec crossing = start + (end - start) * t;
        // The squared length of the normal. Dividing by it turns each product below into the share
        // of the area opposite one corner; the shares sum to 1, and one turns negative when the
        // crossing lies beyond that corner's opposite edge.
        const double area = glm::dot(normal, normal);
        const double weights[] = {glm::dot(glm::cross(c - b, crossing - b), normal) / area,
                                  glm::dot(glm::cross(a - c, crossing - c), normal) / area,
                                  glm::dot(glm::cross(b - a, crossing - a), normal) / area};
        // Close to an edge or an end, rounding may go either way.
        constexpr double kMargin = 1e-3;
        // Folds five conditions into one number, positive only if all of them hold, whose size
        // tells how near the closest limit is. Weights 0.5, 0.3 and 0.2 with t = 0.95 give 0.05: a
        // meeting, with the line's end as the closest limit.
        const double nearest = std::min({weights[0], weights[1], weights[2], t, 1 - t});
        if (std::abs(nearest) < kMargin) continue;

        const std::optional<float> found = Intersect(line, triangle);
        ASSERT_EQ(found.has_value(), nearest > 0) << "round " << round;
        if (!found) continue;
        EXPECT_NEAR(*found, t, 1e-4) << "round " << round;
        ++met;
    }
    EXPECT_GT(met, 500);
}

TEST(Intersect, FourTrianglesSideBySideAnswerEachAsItsOwnTestDoes) {
    std::mt19937 random(17);
    std::uniform_real_distribution<float> within(-100, 100);
    const auto point = [&] { return Vec3(within(random), within(random), within(random)); };
    // Random ones, a flat one, and a pair that a line meets at their shared edge or a hair short of it.
    std::vector<Corners> triangles{
        {Vec3(0), Vec3(0), Vec3(1, 0, 1)}, kFloor, {Vec3(10, 0, 0), Vec3(0, 0, 10), Vec3(10, 0, 10)}};
    while (triangles.size() < 400) triangles.push_back({point(), point(), point()});
    const std::vector<Line> lines{{{3, 2, 7}, {3, -2, 7}}, {{1, 4, 1}, {1, 0.0001f, 1}}, {{-1, 0, 1}, {5, 0, 1}}};
    int met = 0;
    for (int round = 0; round < 20000; ++round) {
        // The three fixed lines get 1000 rounds each. With four picks per round among 400
        // triangles, a given special triangle comes up about 10 times for each line.
        const Line line = round < 3000 ? lines[round % lines.size()] : Line{point(), point()};
        const Corners* four[4];
        for (const Corners*& triangle : four) triangle = &triangles[random() % triangles.size()];
        float distances[4];
        const unsigned bits = IntersectFour(line, four, distances);
        for (int lane = 0; lane < 4; ++lane) {
            const std::optional<float> alone = Intersect(line, *four[lane]);
            // Bit 0 answers for the first triangle, bit 3 for the fourth. A lane's distance is
            // read only where the single test meets its triangle.
            ASSERT_EQ(bool(bits & (1u << lane)), alone.has_value()) << "round " << round << ", lane " << lane;
            if (!alone) continue;
            // Compares bits rather than values, so even 0 and -0 count as different: the test of
            // four has to round exactly as the single one does.
            EXPECT_EQ(std::bit_cast<uint32_t>(distances[lane]), std::bit_cast<uint32_t>(*alone)) << "round " << round;
            ++met;
        }
    }
    EXPECT_GT(met, 3000);
}

TEST(Intersect, ASphereMeetsATriangleByItsNearestPointWorkedOutInDoublePrecision) {
    using DVec = glm::dvec3;
    // Clamping the position along the edge to 0..1 makes an end the nearest point when the foot
    // falls outside. An edge without length would divide by zero; the area check below leaves such
    // triangles out first.
    const auto toSegment = [](const DVec& point, const DVec& from, const DVec& to) {
        const DVec edge = to - from;
        return glm::distance(point,
                             from + edge * std::clamp(glm::dot(point - from, edge) / glm::dot(edge, edge), 0.0, 1.0));
    };
    std::mt19937 random(13);
    std::uniform_real_distribution<float> within(-1, 1);
    int met = 0;
    for (int round = 0; round < 20000; ++round) {
        // Triangles from much smaller than the sphere to much larger, around spheres at all distances.
        const float size = round % 3 ? 5.0f : 300.0f;
        const auto point = [&](float reach) { return Vec3(within(random), within(random), within(random)) * reach; };
        const Corners triangle{point(size), point(size), point(size)};
        const Sphere sphere{point(size) + point(12), 8};
        const DVec a(triangle[0]), b(triangle[1]), c(triangle[2]), centre(sphere.centre);
        const DVec normal = glm::cross(b - a, c - a);
        const double area = glm::dot(normal, normal);
        if (area < 1e-3) continue;
        // The centre dropped straight onto the triangle's plane. If this foot lies on the inner
        // side of all three edges it is the nearest point; otherwise the nearest point is on an
        // edge, and the least of three segment distances gives it.
        const DVec foot = centre - normal * (glm::dot(centre - a, normal) / area);
        const bool over = glm::dot(glm::cross(b - a, foot - a), normal) >= 0 &&
                          glm::dot(glm::cross(c - b, foot - b), normal) >= 0 &&
                          glm::dot(glm::cross(a - c, foot - c), normal) >= 0;
        const double distance =
            over ? glm::distance(centre, foot)
                 : std::min({toSegment(centre, a, b), toSegment(centre, b, c), toSegment(centre, c, a)});
        // Near the surface, the slack and rounding may go either way.
        if (std::abs(distance - sphere.radius) < 1e-3 * size) continue;
        const std::optional<float> found = Intersect(sphere, triangle);
        ASSERT_EQ(found.has_value(), distance < sphere.radius) << "round " << round;
        if (!found) continue;
        EXPECT_NEAR(*found, distance, 1e-3) << "round " << round;
        ++met;
    }
    EXPECT_GT(met, 500);
}

TEST(FindTriangles, ALineThatStopsAHairShortOfAFlatFloorMeetsItAtItsEnd) {
    // Enough triangles for a tree of many leaves, each of them as flat as the floor.
    std::vector<Corners> floor;
    for (int cell = 0; cell < 400; ++cell) {
        const Vec3 corner(float(cell % 20) * 10, 0, float(cell / 20) * 10);
        floor.push_back({corner, corner + Vec3(0, 0, 10), corner + Vec3(10, 0, 0)});
        floor.push_back({corner + Vec3(10, 0, 0), corner + Vec3(0, 0, 10), corner + Vec3(10, 0, 10)});
    }
    const auto geometry = MakeGeometry(floor);
    std::mt19937 random(5);
    // Keeps the ends at least 5 inside the floor, which spans 0 to 200, so that a missed hit
    // cannot be blamed on its border.
    std::uniform_real_distribution<float> across(5, 195), aside(-50, 50);
    std::vector<TriangleHit> hits;
    for (int round = 0; round < 200; ++round) {
        const Vec3 end(across(random), 0, across(random));
        const Vec3 start = end + Vec3(aside(random), 100, aside(random));
        // The second line ends 100 * 0.00005 = 0.005 above the floor. Bounds of flat triangles
        // have no thickness, so the walk through the tree needs the slack of the exact test as
        // well, or it would drop the leaf before its triangles are tried.
        for (const float shortBy : {0.0f, 5e-5f}) {
            hits.clear();
            FindTriangles(*geometry, Matrix(1.0f), Line{start, end + (start - end) * shortBy}, hits);
            ASSERT_FALSE(hits.empty()) << "round " << round << ", short by " << shortBy;
            EXPECT_EQ(hits[0].distance, 1.0f);
        }
    }
}

TEST(FindTriangles, SkipsBrokenTrianglesAndKeepsTheFrontOfMirroredOnes) {
    // The second triangle repeats a corner and has no area; the third is given a vertex index far
    // past the 9 vertices. Only the first may be reported. Mirroring x reverses the order in which
    // its corners turn, so a normal taken from the placed corners alone would point down.
    const auto geometry = MakeGeometry({kFloor, {Vec3(1, 0, 1), Vec3(1, 0, 1), Vec3(2, 0, 2)}, kFloor});
    geometry->GetTriangles()[2].vertices[1] = 999;
    std::vector<TriangleHit> hits;
    FindTriangles(*geometry, Scaling({-1, 1, 1}), Box{Vec3(-20), Vec3(20)}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].normal, Vec3(0, 1, 0));
    EXPECT_EQ(hits[0].material, kFirstMaterial) << "read from the geometry where the tree has no copy";
}

TEST(TriangleTree, AStoredTreeIsUsedAndADamagedOneRefused) {
    using Split = CTriangleTree::Split;
    constexpr uint8_t kSplit = CTriangleTree::kSplit;
    // Each side gives an axis, a triangle count, a first position and a bound along the axis. Left
    // holds position 0 up to x = 10, right holds position 1 from x = 100 on.
    const Split sound{{0, 1, 0, 10}, {0, 1, 1, 100}};
    const auto geometry = MakeGeometry({{kFloor[0] + 100.0f, kFloor[1] + 100.0f, kFloor[2] + 100.0f}, kFloor});
    // The last list maps positions to triangles: position 0 is triangle 1, the floor at the
    // origin. A sphere there must report index 1, which shows that the order was applied.
    const auto tree = CTriangleTree::Create({}, 2, {sound}, {1, 0});
    geometry->SetTriangleTree(tree);
    std::vector<TriangleHit> hits;
    FindTriangles(*geometry, kIdentity, Sphere{Vec3(0), 5}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].index, 1u);
    // The query must keep the tree it was given rather than put one of its own in its place.
    EXPECT_EQ(geometry->GetTriangleTree(), tree);

    EXPECT_FALSE(CTriangleTree::Create({}, 2, {sound}, {0, 2})) << "an order entry out of range";
    EXPECT_FALSE(CTriangleTree::Create({}, 2, {{sound.left, {0, 2, 1, 0}}}, {})) << "a leaf past the end";
    // With kSplit as the count, the next number names a split instead of a position. Split 0
    // naming itself would keep a walk going forever; the case after it names split 1 where there
    // is only one split.
    EXPECT_FALSE(CTriangleTree::Create({}, 2, {{sound.left, {0, kSplit, 0, 0}}}, {})) << "a loop";
    EXPECT_FALSE(CTriangleTree::Create({}, 2, {{sound.left, {0, kSplit, 1, 0}}}, {})) << "a missing split";
    EXPECT_FALSE(CTriangleTree::Create({}, 2, {{sound.left, {3, 1, 1, 0}}}, {})) << "no such axis";
}

TEST(TriangleTree, ServesOnlyAGeometryThatItFits) {
    const auto tree = CTriangleTree::Build(*MakeGeometry({kFloor, kFloor}));
    // Another geometry will do as long as the number of triangles agrees; the one below has 1
    // triangle for a tree of 2.
    EXPECT_EQ(tree->GetCopyOf(*MakeGeometry({kFloor, kFloor})).size(), 2u);
    EXPECT_BROKEN_CONTRACT(tree->GetCopyOf(*MakeGeometry({kFloor})), "a tree of 2 triangles for 1");

    const auto geometry = MakeGeometry(std::vector<Corners>(6, kFloor));
    const auto split = CTriangleTree::Build(*geometry);
    ASSERT_EQ(split->GetSplits().size(), 1u);
    // Has to come before the bounds and nodes are asked for: they belong to the copy made last,
    // and a geometry with equal contents that is a different object is refused.
    ASSERT_EQ(split->GetCopyOf(*geometry).size(), 6u);
    EXPECT_EQ(split->GetCopyBounds(*geometry).size(), 1u);
    EXPECT_BROKEN_CONTRACT(split->GetCopyBounds(*MakeGeometry(std::vector<Corners>(6, kFloor))),
                           "bounds of a copy that was not made last");
    EXPECT_EQ(split->GetCopyNodes(*geometry).size(), 1u);
    EXPECT_BROKEN_CONTRACT(split->GetCopyNodes(*MakeGeometry(std::vector<Corners>(6, kFloor))),
                           "nodes of a copy that was not made last");
    const Box everywhere{Vec3(-100), Vec3(100)};
    const std::vector<CTriangleTree::SplitBounds> others(3);
    EXPECT_BROKEN_CONTRACT(split->ForEachCandidate(
                               CBoxRegion(everywhere), [](uint32_t) {}, others),
                           "bounds of 3 splits for 1");
}

TEST(TriangleTree, QueriesSeeTheCornersAndMaterialsOfTheGeometryAsItIsNow) {
    const auto first = MakeGeometry({kFloor});
    const auto second = MakeGeometry({{kFloor[0] + 100.0f, kFloor[1] + 100.0f, kFloor[2] + 100.0f}});
    const auto tree = CTriangleTree::Build(*first);
    const auto meetsNearOrigin = [](const CGeometry& geometry) {
        std::vector<TriangleHit> hits;
        FindTriangles(geometry, kIdentity, Line{Vec3(2, 5, 2), Vec3(2, -5, 2)}, hits);
        return !hits.empty();
    };
    first->SetTriangleTree(tree);
    second->SetTriangleTree(tree);
    // The order of these three queries is the test. The tree keeps a copy of corners, so each
    // change of geometry has to renew it; otherwise the second query would meet the first
    // geometry's floor.
    EXPECT_TRUE(meetsNearOrigin(*first));
    EXPECT_FALSE(meetsNearOrigin(*second)) << "a tree that serves two geometries";
    EXPECT_TRUE(meetsNearOrigin(*first));

    // Moved under a lock, then given its old tree back: the splits still cover the floor, the corners have left it.
    first->Lock(kLockPositions);
    // Lifts the floor to y = 50, above the whole line, which runs from y = 5 to -5. A copy kept
    // from before the lock would still be met.
    for (Vec3& position : first->GetPositions()) position.y += 50;
    first->Unlock();
    first->SetTriangleTree(tree);
    EXPECT_FALSE(meetsNearOrigin(*first));

    // A material changed under a lock, with the tree given back: the hit carries the new one.
    const auto materialNearOrigin = [](const CGeometry& geometry) {
        std::vector<TriangleHit> hits;
        FindTriangles(geometry, kIdentity, Line{Vec3(2, 5, 2), Vec3(2, -5, 2)}, hits);
        // Returns 0 for no hit or several, which cannot be mistaken for the materials 100 and 7
        // expected below.
        return hits.size() == 1 ? hits[0].material : uint16_t(0);
    };
    const auto painted = MakeGeometry({kFloor});
    const auto paintedTree = CTriangleTree::Build(*painted);
    painted->SetTriangleTree(paintedTree);
    // Queried before the change on purpose, so that the tree already holds the old material when
    // the new one is set.
    EXPECT_EQ(materialNearOrigin(*painted), kFirstMaterial);
    painted->Lock(kLockTriangles);
    painted->GetTriangles()[0].material = 7;
    painted->Unlock();
    painted->SetTriangleTree(paintedTree);
    EXPECT_EQ(materialNearOrigin(*painted), 7);
}

TEST(PickAtomic, TakesTheNearestTriangleRatherThanTheNearestSphere) {
    const auto geometry = MakeGeometry({kFloor});
    const auto placedAt = [&](const Vec3& position) {
        auto frame = std::make_shared<CFrame>();
        frame->Translate(position, Combine::kReplace);
        return CAtomic(geometry, frame);
    };
    CAtomic low = placedAt({0, 0, 0});
    CAtomic high = placedAt({0, 20, 0});
    // Highest of the three, and the line passes through its sphere but misses its triangle, which
    // after the shift covers only x + z <= 0 while the line runs at 2 + 2.
    CAtomic beside = placedAt({-5, 40, -5});
    CWorld world;
    for (CAtomic* atomic : {&low, &high, &beside}) world.Add(*atomic);

    const Line down{{2, 100, 2}, {2, -100, 2}};
    std::vector<AtomicHit> hits;
    FindAtomics(world, down, hits);
    // The search for atomics goes by spheres, so the one beside is found as well.
    EXPECT_EQ(hits.size(), 3u);
    // Of the triangles really met, the one at y = 20 comes first, at 80 / 200 = 0.4 of the line
    // against 0.5 for the one at y = 0.
    EXPECT_EQ(PickAtomic(world, down), &high);
    // Without this flag the atomic is passed over, and the next triangle down the line wins.
    high.SetFlag(kAtomicCollisionTest, false);
    EXPECT_EQ(PickAtomic(world, down), &low);
}

}  // namespace
}  // namespace kit
