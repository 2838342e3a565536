/// The tricks that last for as long as they are balanced. They earn points by the second and keep the combo open.
#pragma once

#include "game/skater/states/skater_state.h"

namespace zb_skateboarding {

class CStateBalanced : public CSkaterState {
public:
    CStateBalanced(CSkater& skater, const TrickInfo& trick) : CSkaterState(skater), m_trick(trick) {}
    void Begin() override;
    void End(int32_t nextId) override;
    RiderInput FilterInput(RiderInput input) const override;

protected:
    /// False when the skater has tipped over and fallen.
    [[nodiscard]] bool KeepBalance(float seconds);
    /// Whether the state `id` goes on with the same kind of trick.
    [[nodiscard]] bool IsSameFamily(int32_t id) const;

    const TrickInfo& m_trick;

private:
    CBalance::Rules GetRules() const;
    float GetPush() const;
};

class CStateManual : public CStateBalanced {
public:
    using CStateBalanced::CStateBalanced;
    void Begin() override;
    void Update(float seconds) override;
};

class CStateGrind : public CStateBalanced {
public:
    using CStateBalanced::CStateBalanced;
    void Begin() override;
    void End(int32_t nextId) override;
    void Update(float seconds) override;

private:
    void CountLoops(float seconds);

    /// Of a closed edge, how far the skater has ground since his last full loop.
    float m_loopDistance = 0;
};

/// Holds on the coping, and drops back in the way it came.
class CStateLip : public CStateBalanced {
public:
    using CStateBalanced::CStateBalanced;
    void Begin() override;
    void End(int32_t nextId) override;
    void Update(float seconds) override;

private:
    CVector3 m_rampNormal;
    float m_speed = 0;
    float m_seconds = 0;
};

/// Holds on to the body's skitch object until the key is let go.
class CStateSkitch : public CStateBalanced {
public:
    using CStateBalanced::CStateBalanced;
    void Begin() override;
    void End(int32_t nextId) override;
    void Update(float seconds) override;

private:
    bool m_keyWasHeld = false;
    float m_loopSeconds = 0;  ///< Of one round of the object's path.
    float m_seconds = 0;
};

}  // namespace zb_skateboarding
