/*
 * Reduces the signed steering value to yes-or-no answers by its size, so left and right count
 * alike.
 */
#include "game/physics/rider.h"

#include <cmath>

namespace zb_skateboarding {

bool RiderInput::IsSteering() const {
    constexpr float kDeadZone = 0.0005f;
    return std::abs(steering) >= kDeadZone;
}

bool RiderInput::IsBackHeldWhileTurning() const {
    constexpr float kClearTurn = 0.16f;
    return back && std::abs(steering) >= kClearTurn;
}

}  // namespace zb_skateboarding
