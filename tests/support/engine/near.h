/// Comparing vectors in tests: `EXPECT_TRUE(IsNear(position, {1, 2, 3}))`.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/math/vector.h"

namespace ormo {

// Prints both vectors in the message that `IsNear` gives on failure.
inline std::ostream& operator<<(std::ostream& out, const CVector3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

// Compares the straight-line distance, not each coordinate. A distance equal to the tolerance
// passes, and a NaN fails, since no comparison with it holds.
inline testing::AssertionResult IsNear(const CVector3& actual, const CVector3& expected, float tolerance = 1e-3f) {
    if (actual.Distance(expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

}  // namespace ormo
