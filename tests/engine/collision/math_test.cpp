#include <gtest/gtest.h>

#include <random>

#include "engine/collision/math/box.h"
#include "engine/collision/math/capsule.h"
#include "engine/collision/math/plane.h"
#include "engine/collision/math/sphere.h"
#include "engine/collision/math/swept_box.h"
#include "tests/support/near.h"

namespace ormo {
namespace {

const CTTriangle kFloor{{CVector3(0, 0, 0), CVector3(0, 0, 100), CVector3(100, 0, 0)}, kAxisY};

CMatrix Turn(const CVector3& axis, float radians) {
    CMatrix matrix;
    matrix.Rotate(axis, radians, kCombineReplace);
    return matrix;
}

CTBoundPlane Square(float height, float halfSize) {
    const float h = halfSize;
    return {{0, height, 0}, kAxisY, {{{-h, height, -h}, {-h, height, h}, {h, height, h}, {h, height, -h}}}};
}

void ExpectHit(const SweepResult& hit, float time, const CVector3& normal) {
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->time, time, 1e-4f);
    EXPECT_TRUE(IsNear(hit->normal, normal));
}

TEST(Plane, SegmentsHitAtBothEndsButNeverWhenParallel) {
    ExpectHit(IntersectSegmentPlane({0, 5, 0}, {}, {}, kAxisY), 1, kAxisY);
    ExpectHit(IntersectSegmentPlane({}, {0, 5, 0}, {}, kAxisY), 0, kAxisY);
    EXPECT_FALSE(IntersectSegmentPlane({0, 5, 0}, {0, 1, 0}, {}, kAxisY));
    EXPECT_FALSE(IntersectSegmentPlane({0, 0.0002f, 0}, {9, -0.0002f, 0}, {}, kAxisY));
    ExpectHit(CTPlane({}, {0, 3, 0}).IntersectRay({0, 5, 0}, kAxisY), -5, kAxisY);
}

TEST(Plane, ClipsAndIntersects) {
    const auto clipped = ClipSegmentToPlane({{0, 4, 0}, {8, -4, 0}}, {}, kAxisY);
    ASSERT_TRUE(clipped);
    EXPECT_TRUE(IsNear(clipped->start, {4, 0, 0}));
    EXPECT_TRUE(IsOnPlane(clipped->start, {}, kAxisY));
    EXPECT_FALSE(IsOnPlane(clipped->end, {}, kAxisY));
    EXPECT_FALSE(ClipSegmentToPlane({{0, -0.0004f, 0}, {8, -0.0004f, 0}}, {}, kAxisY));

    const CTPlane x({1, 0, 0}, kAxisX);
    const CTPlane y({0, 2, 0}, kAxisY);
    EXPECT_TRUE(IsNear(IntersectThreePlanes(x, y, {{0, 0, 4}, {1, 0, 1}}).value(), {1, 2, 3}));
    EXPECT_FALSE(IntersectThreePlanes(x, y, x));
}

TEST(Distances, BetweenSegmentsAndQuads) {
    const CTSegment alongX{{-5, 0, 0}, {5, 0, 0}};
    EXPECT_FLOAT_EQ(alongX.SquaredDistanceToSegment({{0, 0, -5}, {0, 0, 5}}), 0);
    EXPECT_FLOAT_EQ(alongX.SquaredDistanceToSegment({{0, 3, -5}, {0, 3, 5}}), 9);
    EXPECT_FLOAT_EQ(alongX.SquaredDistanceToSegment({{8, 4, 0}, {20, 4, 0}}), 25);
    EXPECT_FLOAT_EQ(alongX.SquaredDistanceToSegment({{0, 2, 0}, {0, 2, 0}}), 4);

    EXPECT_FLOAT_EQ(Square(0, 10).SquaredDistanceToBoundPlane(Square(3, 1), 0), 9);
    CTBoundPlane upright = Square(0, 1);
    upright.Transform(Turn(kAxisX, kPi / 2));
    EXPECT_FLOAT_EQ(Square(0, 10).SquaredDistanceToBoundPlane(upright, 0), 0);
}

TEST(SphereSweep, MeetsATrianglesFaceEdgesAndCornersFromTheFront) {
    ExpectHit(SweepSphereTriangle({{10, 20, 10}, {10, 5, 10}}, 5, kFloor), 1, kAxisY);
    ExpectHit(SweepSphereTriangle({{-20, 0, 10}, {0, 0, 10}}, 5, kFloor), 0.75f, -kAxisX);
    ExpectHit(SweepSphereTriangle({{120, 0, 0}, {100, 0, 0}}, 5, kFloor), 0.75f, kAxisX);
    EXPECT_FALSE(SweepSphereTriangle({{10, 4, 10}, {10, -20, 10}}, 5, kFloor)) << "starts inside";

    const CTSegment fromBelow{{10, -10, 10}, {10, 10, 10}};
    EXPECT_FALSE(SweepSphereTriangle(fromBelow, 5, kFloor));
    ExpectHit(SweepSphereTriangle(fromBelow, 5, {kFloor.vertices, kAxisY, true}), 0.25f, -kAxisY);
}

TEST(SphereSweep, OverlapAtTheStartMeetsButGivesNoContact) {
    const CTSegment resting{{}, {}};
    ExpectHit(SweepSphereSphere({{10, 0, 0}, {}}, 1, {{}, {6, 0, 0}}, 1), 0.5f, kAxisX);
    EXPECT_FALSE(SweepSphereSphere({{1, 0, 0}, {-5, 0, 0}}, 1, resting, 1));
    EXPECT_TRUE(SpheresMeetWhileMoving({{1, 0, 0}, {5, 0, 0}}, 1, resting, 1));
    EXPECT_TRUE(SpheresMeetWhileMoving({{9, 1, 0}, {-9, 1, 0}}, 1, resting, 1));
    EXPECT_FALSE(SpheresMeetWhileMoving({{9, 0, 0}, {3, 0, 0}}, 1, resting, 1));
    EXPECT_FALSE(SpheresMeetWhileMoving({{9, 2, 0}, {-9, 2, 0}}, 1, resting, 1)) << "only grazes";
}

TEST(OrientedBox, ALineGetsAWorldNormal) {
    const CTOrientedBox box({100, 0, 0}, {2, 2, 20}, Turn(kAxisY, kPi / 2));
    ExpectHit(box.IntersectSegment({{80, 0, 0}, {100, 0, 0}}), 0.5f, -kAxisX);
    EXPECT_TRUE(box.ContainsPoint({109, 0, 0}));
    EXPECT_FALSE(box.ContainsPoint({100, 0, 9}));
}

TEST(Capsule, OverlapsAWideThinBoxThatItPassesThrough) {
    const CTOrientedBox gate({}, {1000, 1000, 1}, {});
    const CTOrientedBox slab({}, {1000, 1, 1000}, {});
    EXPECT_TRUE(CTCapsule({0, 0, -50}, 100, 10, {}).OverlapsOrientedBox(gate, {0, 0, 100}));
    EXPECT_FALSE(CTCapsule({0, 0, -50}, 100, 10, {}).OverlapsOrientedBox(gate, {0, 0, 30}));
    EXPECT_TRUE(CTCapsule({}, 100, 10, {}).OverlapsOrientedBox(slab, {}));
    EXPECT_TRUE(CTCapsule({0, 200, 0}, 100, 10, {}).OverlapsOrientedBox(slab, {0, -400, 0}));
    EXPECT_FALSE(CTCapsule({0, 200, 0}, 100, 10, {}).OverlapsOrientedBox(slab, {0, 400, 0}));
}

TEST(SweptBox, ReportsFacesAndCrossedEdgesWithinTheStepOnly) {
    const CVector3 half(1, 1, 1);
    const CTSweptBox resting({{}, {}}, half, Turn(kAxisY, kPi / 2));
    ExpectHit(SweepOrientedBoxes({{{6, 0, 0}, {-2, 0, 0}}, half, {}}, resting), 0.5f, kAxisX);
    EXPECT_FALSE(SweepOrientedBoxes({{{6, 0, 0}, {3, 0, 0}}, half, {}}, resting)) << "after the step";
    EXPECT_FALSE(SweepOrientedBoxes({{{1, 0, 0}, {0, 0, 0}}, half, {}}, resting)) << "before the step";

    const float gap = 2 * std::sqrt(2.0f);
    const CTSweptBox ridge({{}, {}}, half, Turn(kAxisZ, kPi / 4));
    ExpectHit(SweepOrientedBoxes({{{0, gap + 1, 0}, {0, gap - 3, 0}}, half, Turn(kAxisX, kPi / 4)}, ridge), 0.25f,
              kAxisY);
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
        if (Cross(b - a, c - a).Dot(path.end - path.start) > 0) std::swap(b, c);
        triangle.normal = Normalized(Cross(b - a, c - a));
        return triangle;
    }

    static CTBoundPlane AsQuad(const CTTriangle& triangle) {
        const auto& [a, b, c] = triangle.vertices;
        return {a, triangle.normal, {a, Lerp(a, b, 0.5f) - (c - a) * 1e-4f, b, c}};
    }

    /// `clearance(centre)` is the gap between the shapes; it is at most 0 while they touch.
    void Compare(const SweepResult& hit, const CTSegment& path, const auto& clearance) {
        constexpr int kSteps = 200;
        constexpr float kSlack = 0.05f;
        if (clearance(path.start) < kSlack) return;
        for (int step = 0; step <= kSteps * (hit ? hit->time : 1); ++step) {
            ASSERT_GT(clearance(path.PointAt(float(step) / kSteps)), -kSlack) << "passed through at step " << step;
        }
        if (!hit) return;
        const CVector3 contact = path.PointAt(hit->time);
        EXPECT_NEAR(clearance(contact), 0, kSlack);
        EXPECT_NEAR(clearance(contact + hit->normal), 1, kSlack) << "the normal leads straight away";
        ++m_hits;
    }

    void Repeat(const auto& round) {
        for (int i = 0; i < 500 && !HasFailure(); ++i) round(CTSegment{Point(100), Point(100)});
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
            return std::sqrt(CTSegment{centre, centre}.SquaredDistanceToBoundPlane(AsQuad(triangle), 0)) - 20;
        });
    });
}

TEST_F(RandomSweeps, CapsuleAgainstTriangle) {
    Repeat([&](const CTSegment& path) {
        const CTTriangle triangle = Triangle(path);
        const CMatrix turn = Orientation();
        const CVector3 half = turn.GetUp() * 20;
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
        const CTOrientedBox box({}, {60, 20, 80}, turn);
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
