/*
 * Checks vectors and matrices at their edges: input left unnormalised, the sense of rotations, and
 * inversion in place.
 */
#include <gtest/gtest.h>

#include "engine/core/math/matrix.h"
#include "tests/support/engine/near.h"

namespace ormo {
namespace {

TEST(Vector, LeavesDegenerateInputAlone) {
    EXPECT_EQ(Normalized({0.0005f, 0, 0}), CVector3(0.0005f, 0, 0));
    // Compared exactly: a vector this close to unit length comes back unchanged.
    EXPECT_EQ(Normalized({1, 0.0001f, 0}), CVector3(1, 0.0001f, 0));
    EXPECT_TRUE(IsNear(Normalized({3, 4, 0}), {0.6f, 0.8f, 0}));
    EXPECT_EQ(CVector3(-1, -1, -1).AngleTo({}), 0);
}

TEST(Matrix, TurnsByTheRightHandRuleAndQuaternionsTheOtherWay) {
    CMatrix m;
    m.Translate({10, 0, 0}, kCombineReplace);
    // The quarter turn about y carries x to -z, and an axis of length 2 turns no further.
    m.Rotate({0, 2, 0}, kPi / 2, kCombineAfter);
    EXPECT_TRUE(IsNear(m.GetPos(), {0, 0, -10}));
    m.RotateOnto(kAxisX, -kAxisZ, kCombineReplace);
    EXPECT_TRUE(IsNear(Rotated(kAxisZ, m), kAxisX));
    // The same axis and angle as a quaternion carry x to +z.
    m.SetFromQuaternion(CQuaternion::FromAxisAngle(kAxisY, kPi / 2));
    EXPECT_TRUE(IsNear(Rotated(kAxisX, m), kAxisZ));
}

TEST(Matrix, InvertsInPlaceAndRefusesOnlyAZeroRow) {
    CMatrix m;
    m.Scale({2, 3, 4}, kCombineReplace);
    m.Rotate({1, 2, 3}, 2, kCombineAfter);
    m.Translate({5, -6, 7}, kCombineAfter);
    const CVector3 moved = Transformed({1, 2, 3}, m);
    ASSERT_TRUE(m.Invert(m));
    EXPECT_TRUE(IsNear(Transformed(moved, m), {1, 2, 3}));

    const CMatrix before = m;
    EXPECT_FALSE(m.Invert(CMatrix({}, kAxisY, kAxisZ, {})));
    EXPECT_EQ(m, before);
    // Two equal rows have no true inverse, yet this succeeds.
    EXPECT_TRUE(m.Invert(CMatrix({1, 2, 0}, {1, 2, 0}, kAxisZ, {})));
}

}  // namespace
}  // namespace ormo
