/// The power-up that a skater carries: one at a time, working from the moment it is taken. The two ollies last for a
/// number of jumps, the others for a time.
#pragma once

#include <string_view>

#include "game/base/game_events.h"

namespace zb_skateboarding {

/// Posts, with the skater's identity as their device: SKATER_EVENT_GET_POWERUP and SKATER_EVENT_USE_POWERUP (value: the
/// kind), and SKATER_EVENT_POWERUP_COUNT_CHANGE (value: the jumps left).
class CSkaterPowerUps {
public:
    explicit CSkaterPowerUps(const IObject& skater) : m_skater(skater) {}

    /// POWER_SPEED_BOOST is a short push that leaves the carried power-up alone.
    void Give(PowerUpKind kind);
    void Clear();
    void Update(float seconds);
    /// Spends one jump of an ollie power-up.
    void OnJump();

    PowerUpKind GetKind() const { return m_kind; }
    [[nodiscard]] bool IsPushedByBoost() const { return m_boostSecondsLeft > 0; }
    /// 0 for a timed power-up.
    int32_t GetJumpsLeft() const { return m_jumpsLeft; }
    /// From 1 when it is taken down to 0.
    float GetShareLeft() const;
    /// What the HUD calls a kind; empty for POWER_NONE.
    static std::string_view GetName(PowerUpKind kind);

private:
    const IObject& m_skater;
    PowerUpKind m_kind = POWER_NONE;
    float m_secondsLeft = 0;
    int32_t m_jumpsLeft = 0;
    float m_boostSecondsLeft = 0;
};

}  // namespace zb_skateboarding
