/*
 * Checks the collision queries with cases worked out by hand, then with thousands of random ones
 * compared against a plainer calculation of the same answer. A SweepResult is empty when there is
 * no contact; otherwise it holds the time as a fraction of the path and the contact normal.
 * TrianglesAndSeams supplies points close to edges and corners, while RandomSweeps steps shapes
 * along a path and measures their distance. The random generators have fixed seeds, and counters
 * at the end make sure that enough cases really reached the comparison.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/collision/math/box.h"
#include "engine/collision/math/capsule.h"
#include "engine/collision/math/plane.h"
#include "engine/collision/math/sphere.h"
#include "engine/collision/math/swept_box.h"
#include "tests/support/engine/near.h"

namespace ormo {
namespace {

// The corners wind so that Cross(b - a, c - a) points along +Y like the stated normal. The right
// angle is at the origin, and the long edge runs where x + z = 100.
const CTTriangle kFloor{{CVector3(0, 0, 0), CVector3(0, 0, 100), CVector3(100, 0, 0)}, kAxisY};

CMatrix Turn(const CVector3& axis, float radians) {
    CMatrix matrix;
    matrix.Rotate(axis, radians, kCombineReplace);
    return matrix;
}

// A level square around the Y axis, its corners listed in order round the edge.
CTBoundPlane Square(float height, float halfSize) {
    const float h = halfSize;
    return {{0, height, 0}, kAxisY, {{{-h, height, -h}, {-h, height, h}, {h, height, h}, {h, height, -h}}}};
}

void ExpectHit(const SweepResult& hit, float time, const CVector3& normal) {
    // Must stop here on an empty result, because the next lines dereference it.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->time, time, 1e-4f);
    EXPECT_TRUE(IsNear(hit->normal, normal));
}

TEST(Plane, SegmentsHitAtBothEndsButNeverWhenParallel) {
    ExpectHit(IntersectSegmentPlane({0, 5, 0}, {}, {}, kAxisY), 1, kAxisY);
    ExpectHit(IntersectSegmentPlane({}, {0, 5, 0}, {}, kAxisY), 0, kAxisY);
    EXPECT_FALSE(IntersectSegmentPlane({0, 5, 0}, {0, 1, 0}, {}, kAxisY));
    // The ends lie on opposite sides of the plane, but a drop of 0.0004 over 9 units counts as
    // parallel.
    EXPECT_FALSE(IntersectSegmentPlane({0, 0.0002f, 0}, {9, -0.0002f, 0}, {}, kAxisY));
    // The ray starts 5 above the plane and points away from it, so the time is negative: a ray
    // also meets what is behind it. The plane's normal is given with length 3, yet time and normal
    // come out in unit terms.
    ExpectHit(CTPlane({}, {0, 3, 0}).IntersectRay({0, 5, 0}, kAxisY), -5, kAxisY);
}

TEST(Plane, ClipsAndIntersects) {
    // The part behind the plane is kept. The segment falls from 4 to -4, so it starts anew
    // halfway, at (4, 0, 0), and its end stays where it was.
    const auto clipped = ClipSegmentToPlane({{0, 4, 0}, {8, -4, 0}}, {}, kAxisY);
    ASSERT_TRUE(clipped);
    EXPECT_TRUE(IsNear(clipped->start, {4, 0, 0}));
    EXPECT_TRUE(IsOnPlane(clipped->start, {}, kAxisY));
    EXPECT_FALSE(IsOnPlane(clipped->end, {}, kAxisY));
    EXPECT_FALSE(ClipSegmentToPlane({{0, -0.0004f, 0}, {8, -0.0004f, 0}}, {}, kAxisY));

    const CTPlane x({1, 0, 0}, kAxisX);
    const CTPlane y({0, 2, 0}, kAxisY);
    // The planes are x = 1, y = 2 and x + z = 4, which leaves z = 3.
    EXPECT_TRUE(IsNear(IntersectThreePlanes(x, y, {{0, 0, 4}, {1, 0, 1}}).value(), {1, 2, 3}));
    // A plane given twice leaves a whole line in common, so there is no single point to return.
    EXPECT_FALSE(IntersectThreePlanes(x, y, x));
}

TEST(Distances, BetweenSegmentsAndQuads) {
    const CTSegment alongX{{-5, 0, 0}, {5, 0, 0}};
    EXPECT_FLOAT_EQ(alongX.SquaredDistanceToSegment({{0, 0, -5}, {0, 0, 5}}), 0);
    EXPECT_FLOAT_EQ(alongX.SquaredDistanceToSegment({{0, 3, -5}, {0, 3, 5}}), 9);
    // The nearest points are the ends (5, 0, 0) and (8, 4, 0): 3 * 3 + 4 * 4 = 25.
    EXPECT_FLOAT_EQ(alongX.SquaredDistanceToSegment({{8, 4, 0}, {20, 4, 0}}), 25);
    // A segment without length acts as a point. The random sweeps below rely on this when they
    // pass {centre, centre}.
    EXPECT_FLOAT_EQ(alongX.SquaredDistanceToSegment({{0, 2, 0}, {0, 2, 0}}), 4);

    EXPECT_FLOAT_EQ(Square(0, 10).SquaredDistanceToBoundPlane(Square(3, 1), 0), 9);
    CTBoundPlane upright = Square(0, 1);
    // Standing upright, the small square cuts through the large one, so the distance is 0 although
    // no corners are near each other.
    upright.Transform(Turn(kAxisX, kPi / 2));
    EXPECT_FLOAT_EQ(Square(0, 10).SquaredDistanceToBoundPlane(upright, 0), 0);
}

TEST(SphereSweep, MeetsATrianglesFaceEdgesAndCornersFromTheFront) {
    // The centre ends exactly one radius above the face, and a touch at the very end of the path
    // still counts.
    ExpectHit(SweepSphereTriangle({{10, 20, 10}, {10, 5, 10}}, 5, kFloor), 1, kAxisY);
    // The centre moves 20 units and touches the edge at x = -5, after 15 of them, hence 0.75. The
    // next case does the same at a corner.
    ExpectHit(SweepSphereTriangle({{-20, 0, 10}, {0, 0, 10}}, 5, kFloor), 0.75f, -kAxisX);
    ExpectHit(SweepSphereTriangle({{120, 0, 0}, {100, 0, 0}}, 5, kFloor), 0.75f, kAxisX);
    EXPECT_FALSE(SweepSphereTriangle({{10, 4, 10}, {10, -20, 10}}, 5, kFloor)) << "starts inside";

    const CTSegment fromBelow{{10, -10, 10}, {10, 10, 10}};
    EXPECT_FALSE(SweepSphereTriangle(fromBelow, 5, kFloor));
    // The third member lets the triangle be met from behind as well. The contact then comes at y =
    // -5, a quarter of the way, with the normal turned towards the sphere.
    ExpectHit(SweepSphereTriangle(fromBelow, 5, {kFloor.vertices, kAxisY, true}), 0.25f, -kAxisY);
}

TEST(SphereSweep, PassesOverOnlyTheEdgesAndCornersThatItCannotMeet) {
    // Every part tested, the face first and then the earliest of the edges and the corners.
    const auto testingAll = [](const CTSegment& path, float radius, const CTTriangle& triangle) -> SweepResult {
        if ((path.end - path.start).Dot(triangle.normal) > 0) return std::nullopt;
        const auto& [v0, v1, v2] = triangle.vertices;
        // The face is tested by moving its plane out by the radius and sweeping the centre as a
        // point; the contact is then pushed back onto the triangle to see whether it lies inside.
        const CVector3 push = triangle.normal * radius;
        const SweepResult face = IntersectSegmentPlane(path.start, path.end, v0 + push, triangle.normal);
        if (face && PointInTriangle(path.PointAt(face->time) - push, v0, v1, v2)) return face;
        SweepResult best;
        for (int index = 0; index < CTTriangle::kEdgeCount; ++index) {
            const CTCylinder edge = CTCylinder::Around(triangle.GetEdge(index), radius);
            // An edge without length has no axis for a cylinder, and its corners are tested below
            // anyway.
            if (!edge.axis.IsZero()) KeepEarliest(best, edge.IntersectSegment(path.start, path.end));
        }
        for (const CVector3& corner : triangle.vertices) {
            KeepEarliest(best, IntersectSegmentSphere(path.start, path.end, corner, radius));
        }
        return best;
    };
    // Triangles smaller than the sphere, which passes by them at all distances around its radius.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> near(-6, 6), around(-20, 20), length(10, 40), turn(-1, 1);
    int edgesAndCorners = 0;
    for (int round = 0; round < 20000; ++round) {
        // Two corners lie at height 0 and the third within 0.6 of it, so the triangles are nearly
        // flat.
        CTTriangle triangle{{CVector3(near(random), 0, near(random)), CVector3(near(random), 0, near(random)),
                             CVector3(near(random), near(random) * 0.1f, near(random))}};
        auto& [a, b, c] = triangle.vertices;
        // Turns the front upwards, because the paths lead downwards more often than not and a
        // sweep from behind is ignored.
        if (Cross(b - a, c - a).y < 0) std::swap(b, c);
        // Corners in one line have no normal.
        if (Cross(b - a, c - a).IsZero()) continue;
        triangle.normal = Normalized(Cross(b - a, c - a));
        const CVector3 start(around(random), 8 + around(random) * 0.5f, around(random));
        const CVector3 heading = Normalized(CVector3(turn(random), turn(random) - 0.5f, turn(random)));
        const CTSegment path{start, start + heading * length(random)};
        const SweepResult expected = testingAll(path, 8, triangle);
        const SweepResult found = SweepSphereTriangle(path, 8, triangle);
        ASSERT_EQ(found.has_value(), expected.has_value()) << "round " << round;
        if (!found) continue;
        // Times and normals are compared exactly: leaving out a part that cannot be met must not
        // change even the rounding.
        ASSERT_EQ(found->time, expected->time) << "round " << round;
        ASSERT_EQ(found->normal, expected->normal) << "round " << round;
        // A normal other than the triangle's own means that an edge or a corner was met, which are
        // the cases this test is about.
        edgesAndCorners += found->normal != triangle.normal;
    }
    EXPECT_GT(edgesAndCorners, 500);
}

TEST(SphereSweep, OverlapAtTheStartMeetsButGivesNoContact) {
    const CTSegment resting{{}, {}};
    // The gap between the centres shrinks from 10 by 16 over the step. It equals the two radii, 2,
    // at time 0.5. The normal points from the second sphere to the first.
    ExpectHit(SweepSphereSphere({{10, 0, 0}, {}}, 1, {{}, {6, 0, 0}}, 1), 0.5f, kAxisX);
    // The centres start 1 apart, less than the 2 of both radii, so the sweep reports nothing, even
    // though the first sphere moves right through the other.
    EXPECT_FALSE(SweepSphereSphere({{1, 0, 0}, {-5, 0, 0}}, 1, resting, 1));
    EXPECT_TRUE(SpheresMeetWhileMoving({{1, 0, 0}, {5, 0, 0}}, 1, resting, 1));
    // Apart at both ends, but only 1 apart halfway.
    EXPECT_TRUE(SpheresMeetWhileMoving({{9, 1, 0}, {-9, 1, 0}}, 1, resting, 1));
    EXPECT_FALSE(SpheresMeetWhileMoving({{9, 0, 0}, {3, 0, 0}}, 1, resting, 1));
    // The centres come no closer than exactly 2, and that does not count as meeting.
    EXPECT_FALSE(SpheresMeetWhileMoving({{9, 2, 0}, {-9, 2, 0}}, 1, resting, 1)) << "only grazes";
}

TEST(OrientedBox, ALineGetsAWorldNormal) {
    // The sizes are full lengths. The quarter turn lays the long side along X, so the box reaches
    // from x = 90 to 110. The line from 80 to 100 meets it halfway, with a normal in world axes
    // rather than the box's own.
    const CTOrientedBox box({100, 0, 0}, {2, 2, 20}, Turn(kAxisY, kPi / 2));
    ExpectHit(box.IntersectSegment({{80, 0, 0}, {100, 0, 0}}), 0.5f, -kAxisX);
    EXPECT_TRUE(box.ContainsPoint({109, 0, 0}));
    EXPECT_FALSE(box.ContainsPoint({100, 0, 9}));
}

TEST(Capsule, OverlapsAWideThinBoxThatItPassesThrough) {
    const CTOrientedBox gate({}, {1000, 1000, 1}, {});
    const CTOrientedBox slab({}, {1000, 1, 1000}, {});
    // The capsule is clear of the gate at the start and at the end, so testing those two positions
    // alone would miss it.
    EXPECT_TRUE(CTCapsule({0, 0, -50}, 100, 10, {}).OverlapsOrientedBox(gate, {0, 0, 100}));
    // After 30 units the centre is at z = -20 and its surface at -10, still short of the gate.
    EXPECT_FALSE(CTCapsule({0, 0, -50}, 100, 10, {}).OverlapsOrientedBox(gate, {0, 0, 30}));
    EXPECT_TRUE(CTCapsule({}, 100, 10, {}).OverlapsOrientedBox(slab, {}));
    EXPECT_TRUE(CTCapsule({0, 200, 0}, 100, 10, {}).OverlapsOrientedBox(slab, {0, -400, 0}));
    EXPECT_FALSE(CTCapsule({0, 200, 0}, 100, 10, {}).OverlapsOrientedBox(slab, {0, 400, 0}));
}

TEST(SweptBox, ReportsFacesAndCrossedEdgesWithinTheStepOnly) {
    const CVector3 half(1, 1, 1);
    const CTSweptBox resting({{}, {}}, half, Turn(kAxisY, kPi / 2));
    // Both boxes reach 1 from their centres, so they touch when the moving one is at x = 2, after
    // 4 of its 8 units.
    ExpectHit(SweepOrientedBoxes({{{6, 0, 0}, {-2, 0, 0}}, half, {}}, resting), 0.5f, kAxisX);
    EXPECT_FALSE(SweepOrientedBoxes({{{6, 0, 0}, {3, 0, 0}}, half, {}}, resting)) << "after the step";
    EXPECT_FALSE(SweepOrientedBoxes({{{1, 0, 0}, {0, 0, 0}}, half, {}}, resting)) << "before the step";

    // Turned by 45 degrees, each box has an edge sqrt(2) from its centre. One edge runs along Z
    // and the other along X, so they cross when the centres are this far apart. The path starts 1
    // above that height and covers 4, hence 0.25. No face of either box gives this normal; it
    // comes from the two edges together.
    const float gap = 2 * std::sqrt(2.0f);
    const CTSweptBox ridge({{}, {}}, half, Turn(kAxisZ, kPi / 4));
    ExpectHit(SweepOrientedBoxes({{{0, gap + 1, 0}, {0, gap - 3, 0}}, half, Turn(kAxisX, kPi / 4)}, ridge), 0.25f,
              kAxisY);
}

/// Triangles of many sizes, near the origin and far from it, and points on and near their edges and corners, where
/// rounding decides.
class TrianglesAndSeams : public testing::Test {
protected:
    struct Case {
        CTTriangle triangle;
        CVector3 point;  ///< In the triangle's plane.
    };

    /// `each(case)` for some thousands of cases.
    void ForEach(const auto& each) {
        for (const float size : {10.0f, 100.0f, 1000.0f}) {
            // At 400000 a float moves in steps of 1/32, coarser than the short moves tested below,
            // so rounding has a real effect.
            for (const float offset : {0.0f, 3000.0f, 40000.0f, 400000.0f}) {
                // Stops at the first failure instead of repeating it for the rest of the 24000
                // cases.
                for (int i = 0; i < 2000 && !HasFailure(); ++i) each(Make(size, offset));
            }
        }
    }

    float Random(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }
    CVector3 Direction() { return Normalized({Random(-1, 1), Random(-1, 1), Random(-1, 1)}); }

private:
    Case Make(float size, float offset) {
        const CVector3 centre = Direction() * offset;
        CTTriangle triangle{{centre + Direction() * size, centre + Direction() * size, centre + Direction() * size}};
        const auto& [a, b, c] = triangle.vertices;
        triangle.normal = Normalized(Cross(b - a, c - a));
        // Weights of the corners: one or two of them within a millimetre of the edge or so, or all of them at random.
        const float nearEdge = 0.1f / size;
        // Limiting v to 1 - u keeps the point inside the triangle. Kind 0 leaves it there, 1 puts
        // it by the edge from a to c, 2 by corner a, and 3 by the edge from b to c, where u + v is
        // 1.
        float u = Random(0, 1), v = Random(0, 1 - u);
        if (const int kind = int(Random(0, 4)); kind == 1) {
            u = Random(-nearEdge, nearEdge);
        } else if (kind == 2) {
            u = Random(-nearEdge, nearEdge);
            v = Random(-nearEdge, nearEdge);
        } else if (kind == 3) {
            v = 1 - u + Random(-nearEdge, nearEdge);
        }
        return {triangle, a + (b - a) * u + (c - a) * v};
    }

    std::mt19937 m_random{5};
};

TEST_F(TrianglesAndSeams, APointSurelyInATriangleStaysInAfterAnyShortMove) {
    constexpr float kReach = 0.02f;
    int sure = 0;
    ForEach([&](const Case& test) {
        const auto& [a, b, c] = test.triangle.vertices;
        // Only a claim of being surely inside is checked, since a refusal is permitted anywhere.
        // The count of sure points guards against a function that refuses everything.
        if (!PointSurelyInTriangle(test.point, SumOfMagnitudes(test.point), kReach, a, b, c)) return;
        ++sure;
        EXPECT_TRUE(PointInTriangle(test.point, a, b, c));
        // Axes 0 to 2 move the point along +X, +Y and +Z, and 3 to 5 the opposite way.
        for (int axis = 0; axis < 6; ++axis) {
            CVector3 move;
            (&move.x)[axis % 3] = axis < 3 ? kReach : -kReach;
            EXPECT_TRUE(PointInTriangle(test.point + move, a, b, c)) << "along axis " << axis;
        }
        const CVector3 slant = Direction();
        // The reach limits the sum of the components' sizes, not the length, so a slanted move is
        // scaled to use up exactly that sum.
        const CVector3 move = slant * (kReach / SumOfMagnitudes(slant));
        EXPECT_TRUE(PointInTriangle(test.point + move, a, b, c));
    });
    // Most points lie well inside or well outside; a quarter of them at random inside.
    EXPECT_GT(sure, 24000 / 8);
    const CTTriangle& floor = kFloor;
    EXPECT_FALSE(PointSurelyInTriangle({50, 0, 0}, 50, kReach, floor.vertices[0], floor.vertices[1], floor.vertices[2]))
        << "on an edge";
    EXPECT_TRUE(
        PointSurelyInTriangle({20, 0, 20}, 40, kReach, floor.vertices[0], floor.vertices[1], floor.vertices[2]));
}

/// The point's test as it was before it learned to skip the move off the seam where the move cannot matter.
SweepResult SweepPointTriangleAlwaysMoved(const CTSegment& path, const CTTriangle& triangle) {
    if ((path.end - path.start).Dot(triangle.normal) >= kParallelTolerance) return std::nullopt;
    const auto& [v0, v1, v2] = triangle.vertices;
    const SweepResult hit = IntersectSegmentPlane(path.start, path.end, v0, triangle.normal);
    if (!hit) return std::nullopt;
    const CVector3 point = path.PointAt(hit->time);
    // The nudge of 0.01 towards the triangle's middle brings in a point on an edge, so a path
    // through the seam of two triangles does not slip between them. Only this test uses the moved
    // point; the hit keeps its own time.
    const CVector3 inwards = Normalized((v0 + v1 + v2) / 3 - point);
    return PointInTriangle(point + inwards * 0.01f, v0, v1, v2) ? hit : std::nullopt;
}

TEST_F(TrianglesAndSeams, APointMeetsATriangleExactlyAsWhenItsMoveOffTheSeamWasAlwaysMade) {
    int hits = 0;
    ForEach([&](const Case& test) {
        // From the front, slanting through the point, and as far again behind it.
        const CVector3 towards = Normalized(Direction() - test.triangle.normal * 2) * Random(1, 100);
        // Reaches past the point by a tenth to the whole of the first part, so the plane is
        // crossed between time 0.5 and about 0.91, well away from both ends.
        const CTSegment path{test.point - towards, test.point + towards * Random(0.1f, 1)};
        const SweepResult hit = SweepPointTriangle(path, test.triangle);
        const SweepResult expected = SweepPointTriangleAlwaysMoved(path, test.triangle);
        // An ASSERT in a lambda leaves only the lambda; ForEach then ends its loops through
        // HasFailure.
        ASSERT_EQ(hit.has_value(), expected.has_value());
        if (!hit) return;
        ++hits;
        EXPECT_EQ(hit->time, expected->time);
        EXPECT_EQ(hit->normal, expected->normal);
    });
    EXPECT_GT(hits, 18000 / 4);
}

/// Sweeps against the first time at which small steps find the shapes touching.
class RandomSweeps : public testing::Test {
protected:
    CVector3 Point(float reach) {
        std::uniform_real_distribution<float> within(-reach, reach);
        return {within(m_random), within(m_random), within(m_random)};
    }
    CMatrix Orientation() { return Turn(Point(1), Point(kPi).x); }

    /// One that `path` moves against the front of.
    CTTriangle Triangle(const CTSegment& path) {
        CTTriangle triangle{{Point(60), Point(60), Point(60)}};
        auto& [a, b, c] = triangle.vertices;
        // Swapping two corners turns the front round, so that the sweep does not ignore the
        // triangle as seen from behind.
        if (Cross(b - a, c - a).Dot(path.end - path.start) > 0) std::swap(b, c);
        triangle.normal = Normalized(Cross(b - a, c - a));
        return triangle;
    }

    static CTBoundPlane AsQuad(const CTTriangle& triangle) {
        const auto& [a, b, c] = triangle.vertices;
        // The distance functions take four corners, so one is added at the middle of the edge from
        // a to b, moved outwards a little to keep the corners from lying in one line. The shift is
        // at most about 0.02 for these triangles, below the slack in Compare.
        return {a, triangle.normal, {a, Lerp(a, b, 0.5f) - (c - a) * 1e-4f, b, c}};
    }

    /// `clearance(centre)` is the gap between the shapes; it is at most 0 while they touch.
    void Compare(const SweepResult& hit, const CTSegment& path, const auto& clearance) {
        constexpr int kSteps = 200;
        constexpr float kSlack = 0.05f;
        // Shapes that touch at the start are left out, because a sweep gives no contact for them.
        if (clearance(path.start) < kSlack) return;
        // Without a hit the whole path must stay clear; with one, only the part before it.
        for (int step = 0; step <= kSteps * (hit ? hit->time : 1); ++step) {
            ASSERT_GT(clearance(path.PointAt(float(step) / kSteps)), -kSlack) << "passed through at step " << step;
        }
        if (!hit) return;
        const CVector3 contact = path.PointAt(hit->time);
        EXPECT_NEAR(clearance(contact), 0, kSlack);
        // One unit along the normal must open the gap by one unit, which fails for a normal that
        // is slanted, reversed or not of unit length.
        EXPECT_NEAR(clearance(contact + hit->normal), 1, kSlack) << "the normal leads straight away";
        ++m_hits;
    }

    void Repeat(const auto& round) {
        for (int i = 0; i < 500 && !HasFailure(); ++i) round(CTSegment{Point(100), Point(100)});
        // Many random paths miss, so without this check a sweep that found nothing could pass too
        // easily.
        EXPECT_GT(m_hits, 40);
    }

private:
    std::mt19937 m_random{11};
    int m_hits = 0;
};

TEST_F(RandomSweeps, SphereAgainstTriangle) {
    Repeat([&](const CTSegment& path) {
        const CTTriangle triangle = Triangle(path);
        Compare(SweepSphereTriangle(path, 20, triangle), path, [&](const CVector3& centre) {
            // The sphere is its centre, as a segment without length, less its radius of 20.
            return std::sqrt(CTSegment{centre, centre}.SquaredDistanceToBoundPlane(AsQuad(triangle), 0)) - 20;
        });
    });
}

TEST_F(RandomSweeps, CapsuleAgainstTriangle) {
    Repeat([&](const CTSegment& path) {
        const CTTriangle triangle = Triangle(path);
        const CMatrix turn = Orientation();
        // The capsule's axis is 40 long along its own up direction, so it reaches 20 each way from
        // the centre.
        const CVector3 half = turn.GetUp() * 20;
        // This sweep takes the movement, not the end of the path.
        Compare(CTCapsule(path.start, 40, 10, turn).SweepAgainstTriangle(triangle, path.end - path.start), path,
                [&](const CVector3& centre) {
                    const CTSegment axis{centre + half, centre - half};
                    return std::sqrt(axis.SquaredDistanceToBoundPlane(AsQuad(triangle), 0)) - 10;
                });
    });
}

TEST_F(RandomSweeps, SphereAgainstTurnedBox) {
    Repeat([&](const CTSegment& path) {
        const CMatrix turn = Orientation();
        // The box is given by full sizes here, while the sweep below takes halves of them.
        const CTOrientedBox box({}, {60, 20, 80}, turn);
        // Compare needs the normal to lead from the box to the sphere, so the result goes through
        // Reversed first.
        Compare(Reversed(SweepSphereOrientedBox(path, 10, {}, {30, 10, 40}, turn)), path, [&](const CVector3& centre) {
            return std::sqrt(box.SquaredDistanceToSegment({centre, centre}, 0)) - 10;
        });
    });
}

TEST_F(RandomSweeps, TurnedBoxAgainstTriangle) {
    Repeat([&](const CTSegment& path) {
        const CTTriangle triangle = Triangle(path);
        const CMatrix turn = Orientation();
        Compare(SweepOrientedBoxTriangle({path, {20, 10, 15}, turn}, triangle), path, [&](const CVector3& centre) {
            // At scale 0.98 the half sizes 20, 10 and 15 shrink by 0.4, 0.2 and 0.3. A triangle
            // that only touches the surface therefore gives about 0, which Compare accepts, and
            // one further in gives -1, which it does not.
            const auto distance = [&](float scale) {
                const CTOrientedBox box(centre, CVector3(40, 20, 30) * scale, turn);
                return std::sqrt(box.SquaredDistanceToBoundPlane(AsQuad(triangle), 0));
            };
            // Overlapping boxes have no distance, so a smaller one tells whether the triangle is well inside.
            return distance(0.98f) == 0 ? -1 : distance(1);
        });
    });
}

}  // namespace
}  // namespace ormo
