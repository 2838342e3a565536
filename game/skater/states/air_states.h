/// The jump, and the tricks of the air. All of them spin, and may end on an edge.
#pragma once

#include "game/skater/states/skater_state.h"

namespace zb_skateboarding {

class CStateOllie : public CSkaterState {
public:
    using CSkaterState::CSkaterState;
    void Begin() override { StartRolling(); }
    void Update(float seconds) override;

private:
    bool m_hasLeftGround = false;
};

/// One run of the trick's animation. Landing in the middle of it is a fall.
class CStateAirTrick : public CSkaterState {
public:
    CStateAirTrick(CSkater& skater, const TrickInfo& trick) : CSkaterState(skater), m_trick(trick) {}
    void Begin() override;
    void Update(float seconds) override;
    [[nodiscard]] bool CanLand() const override;

protected:
    /// Sets the animation's speed.
    virtual void Perform(float seconds) = 0;
    /// Whether the next trick may cut this one short.
    [[nodiscard]] virtual bool YieldsTo(const TrickInfo& next) const;
    /// 1 once the animation has ended or was replaced.
    float GetProgress() const;

    const TrickInfo& m_trick;
};

class CStateFlip : public CStateAirTrick {
public:
    using CStateAirTrick::CStateAirTrick;

private:
    void Perform(float seconds) override;
};

/// Stays at the height of its animation, earning more, for as long as the grab key is held.
class CStateGrab : public CStateAirTrick {
public:
    using CStateAirTrick::CStateAirTrick;

private:
    void Perform(float seconds) override;
    [[nodiscard]] bool YieldsTo(const TrickInfo& next) const override;

    bool m_released = false;
};

}  // namespace zb_skateboarding
