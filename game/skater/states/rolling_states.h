/// The states in which the skater does no trick.
#pragma once

#include "game/skater/states/skater_state.h"

namespace zb_skateboarding {

/// Stands beside the board until the player sets off.
class CStateReady : public CSkaterState {
public:
    using CSkaterState::CSkaterState;
    void Update(float seconds) override;

private:
    void SettleBody();
    void PassTheTime(float seconds);

    float m_idleSeconds = 0;
};

/// Rolls, and flies wherever it has left the ground without a jump.
class CStateSkating : public CSkaterState {
public:
    using CSkaterState::CSkaterState;
    void Begin() override { StartRolling(); }
    void Update(float seconds) override;
    RiderInput FilterInput(RiderInput input) const override;

private:
    void Fly(float seconds);
    void Roll(float seconds);
    void TakeGestures();
    AnimationId ChoosePose() const;

    float m_secondsAtRest = 0;
    bool m_hasFlown = false;
};

/// The first moment after a flight. It rolls like any other, but walls don't stagger it.
class CStateLanding : public CStateSkating {
public:
    using CStateSkating::CStateSkating;
    void Begin() override;
    void Update(float seconds) override;

private:
    float m_seconds = 0;
};

/// Falls, slides to a halt and gets up again.
class CStateFallDown : public CSkaterState {
public:
    using CSkaterState::CSkaterState;
    void Begin() override;
    void Update(float seconds) override;
    RiderInput FilterInput(RiderInput) const override { return {}; }

private:
    AnimationId m_getUp = kNoAnimation;
    bool m_gettingUp = false;
};

}  // namespace zb_skateboarding
