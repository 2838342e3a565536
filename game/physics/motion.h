/// The state of a moving point, and the bits of vector maths that the body and the edges share.
#pragma once

#include <algorithm>
#include <cmath>

#include "game/base/fwd.h"

namespace zb_skateboarding {

/// Where a point mass is and how it moves. Centimetres and seconds.
struct Motion {
    CVector3 position;
    CVector3 velocity;
    CVector3 gravityDir;  ///< On a slope only its part along the board, so not always of unit length.
    float gravityMagnitude = 0;
};

/// `v` projected onto `direction`; zero when that is zero.
inline CVector3 ProjectedOnto(const CVector3& v, CVector3 direction) {
    direction.SetProjectionOf(v);
    return direction;
}

/// Whether no component differs by `tolerance` or more.
[[nodiscard]] inline bool IsSameVector(const CVector3& a, const CVector3& b, float tolerance) {
    return IsInsideCube(a, b, tolerance);
}

[[nodiscard]] inline bool IsWorldUp(const CVector3& direction) {
    return IsSameVector(direction, kAxisY, 0.0005f);
}

/// Radians from world up.
inline float GetTilt(const CVector3& direction) {
    return direction.AngleTo(kAxisY);
}

/// How hard gravity pulls a board down a slope with that normal.
inline float GetSlopeGravity(const CVector3& normal, float gravity) {
    // A rolling ball gains five sevenths of the speed of a sliding one.
    constexpr float kRollingShare = 5.0f / 7;
    return std::abs(std::sin(std::acos(std::clamp(normal.y, -1.0f, 1.0f))) * gravity * kRollingShare);
}

constexpr float Degrees(float degrees) {
    return degrees * kPi / 180;
}

}  // namespace zb_skateboarding
