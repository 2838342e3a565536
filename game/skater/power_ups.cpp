/*
 * Looks a power-up up in a table of durations and jump counts, and runs the carried one down until
 * it clears itself. Give loads the supply, then Update takes time off or OnJump takes jumps off,
 * and GetShareLeft compares what is left with the table. The speed boost has a timer of its own
 * beside these.
 */
#include "game/skater/power_ups.h"

#include <algorithm>

namespace zb_skateboarding {
namespace {

struct Supply {
    std::string_view name;
    float seconds;
    int32_t jumps;
};

/// By kind, from POWER_NONE.
constexpr Supply kSupplies[] = {
    {"", 0, 0},
    {"Mega Ollie", 0, 3},
    {"Super Speed", 10, 0},
    {"Molasses Time", 10, 0},
    {"Balance Booster", 20, 0},
    {"Spin Cycle", 20, 0},
    {"Super Ollie", 0, 5},
    {"Boost", 0.6f, 0},
    {"110% Juice", 20, 0},
    {"Rocket Board", 5, 0},
};

const Supply& GetSupply(PowerUpKind kind) {
    // A kind out of range gets the empty first entry.
    return kSupplies[kind >= POWER_NONE && kind <= POWER_ROCKETBOARD ? kind - POWER_NONE : 0];
}

}  // namespace

void CSkaterPowerUps::Give(PowerUpKind kind) {
    const Supply& supply = GetSupply(kind);
    if (kind == POWER_SPEED_BOOST) {
        m_boostSecondsLeft = supply.seconds;
    } else {
        m_kind = kind;
        m_secondsLeft = supply.seconds;
        m_jumpsLeft = supply.jumps;
    }
    PostGameEvent(m_skater, CLASS_SKATER, SKATER_EVENT_GET_POWERUP, static_cast<float>(kind));
    // A kind with jumps posts its use later, at each jump.
    if (supply.jumps == 0) PostGameEvent(m_skater, CLASS_SKATER, SKATER_EVENT_USE_POWERUP, static_cast<float>(kind));
}

void CSkaterPowerUps::Clear() {
    m_kind = POWER_NONE;
    m_secondsLeft = 0;
    m_jumpsLeft = 0;
}

void CSkaterPowerUps::Update(float seconds) {
    m_boostSecondsLeft = std::max(m_boostSecondsLeft - seconds, 0.0f);
    // The jump test comes first, so no time runs while jumps remain.
    if (m_jumpsLeft == 0 && (m_secondsLeft -= seconds) <= 0) Clear();
}

void CSkaterPowerUps::OnJump() {
    if (m_jumpsLeft == 0) return;
    PostGameEvent(m_skater, CLASS_SKATER, SKATER_EVENT_USE_POWERUP, static_cast<float>(m_kind));
    // Lowered before it is posted: the first Mega Ollie jump reports 2.
    PostGameEvent(m_skater, CLASS_SKATER, SKATER_EVENT_POWERUP_COUNT_CHANGE, static_cast<float>(--m_jumpsLeft));
    if (m_jumpsLeft == 0) Clear();
}

float CSkaterPowerUps::GetShareLeft() const {
    const Supply& supply = GetSupply(m_kind);
    if (supply.jumps > 0) return static_cast<float>(m_jumpsLeft) / static_cast<float>(supply.jumps);
    return supply.seconds > 0 ? m_secondsLeft / supply.seconds : 0;
}

std::string_view CSkaterPowerUps::GetName(PowerUpKind kind) {
    return GetSupply(kind).name;
}

}  // namespace zb_skateboarding
