/*
 * Steps one multiplicative congruential state and turns it into floats, bounded integers and
 * directions. Each result comes out of Advance, so the number and order of calls fix the sequence
 * that follows a given seed.
 */
#include "engine/core/system/random.h"

#include <cmath>

#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr uint64_t kMultiplier = 16807;
constexpr uint32_t kModulus = 2147483647;
constexpr float kStateToUnit = 0x1p-31f;
constexpr float kFullTurn = 6.2831855f;  // radians

}  // namespace

void CRandom::SetSeed(uint32_t seed) {
    ORMO_CHECK_MAIN_THREAD();
    m_uSeed = seed;
    // A multiple of the modulus would never move again.
    m_uState = seed % kModulus == 0 ? 1 : seed;
}

uint32_t CRandom::Advance() {
    ORMO_CHECK_MAIN_THREAD();
    // The 64-bit multiplier keeps the product from overflowing; from 9 the state goes to 151263.
    m_uState = static_cast<uint32_t>(m_uState * kMultiplier % kModulus);
    return m_uState;
}

float CRandom::NextFloat() {
    // State 2147483646 becomes 2^31 as a float, hence exactly 1.
    return static_cast<float>(Advance()) * kStateToUnit;
}

double CRandom::NextDouble() {
    return static_cast<double>(Advance()) * kStateToUnit;
}

uint32_t CRandom::NextInt(uint32_t bound) {
    // Drawn before the bound is tested, so a bound of 0 still moves the sequence on.
    const uint32_t state = Advance();
    return bound == 0 ? 0 : state % bound;
}

CVector3 CRandom::RandomDirection() {
    const auto heading = static_cast<float>(kFullTurn * NextDouble());
    const auto elevation = static_cast<float>(kFullTurn * NextDouble());
    return {std::cos(elevation) * std::cos(heading), std::sin(elevation), std::cos(elevation) * std::sin(heading)};
}

}  // namespace ormo
