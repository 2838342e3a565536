/// What all the collision maths shares: its tolerances and the result of a sweep.
/// The records of this folder are plain values. Nothing in it allocates or keeps state between calls.
#pragma once

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/math/vector.h"

namespace ormo {

/// A dot product or squared length this near to zero counts as zero.
constexpr float kParallelTolerance = 0.0005f;
/// A point this near to a plane lies on it.
constexpr float kOnPlaneTolerance = 0.001f;
/// Where a search for the nearest result starts.
constexpr float kNoResult = std::numeric_limits<float>::max();

[[nodiscard]] inline bool IsNearZero(float value, float tolerance = kParallelTolerance) {
    return std::abs(value) < tolerance;
}

/// Strictly, after widening the range by `tolerance` at both ends.
[[nodiscard]] constexpr bool IsWithinRange(float value, float high, float low, float tolerance) {
    return low - tolerance < value && value < high + tolerance;
}

/// The first contact of something that moves over one step.
struct SweepHit {
    float time = 0;   ///< 0 at the start of the step, 1 at its end.
    CVector3 normal;  ///< Of the surface that is met.
};

using SweepResult = std::optional<SweepHit>;

/// On equal times the earlier finding stays.
inline void KeepEarliest(SweepResult& best, const SweepResult& candidate) {
    if (candidate && (!best || candidate->time < best->time)) best = candidate;
}

/// The same contact as the other party sees it.
inline SweepResult Reversed(SweepResult hit) {
    if (hit) hit->normal = -hit->normal;
    return hit;
}

/// For a contact that was found in a turned frame: gives its normal in the world.
inline SweepResult Rotated(SweepResult hit, const CMatrix& rotation) {
    if (hit) hit->normal = Rotated(hit->normal, rotation);
    return hit;
}

}  // namespace ormo
