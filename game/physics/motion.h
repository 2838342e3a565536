#pragma once

#include "game/app/fwd.h"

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

constexpr float Degrees(float degrees) {
    return degrees * kPi / 180;
}

}  // namespace zb_skateboarding
