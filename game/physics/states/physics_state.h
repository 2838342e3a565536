/// The base of the body's states, and their factory.
#pragma once

#include "game/base/framework/state_machine.h"
#include "game/physics/skater_physics.h"

namespace zb_skateboarding {

class CSkaterPhysicsStateFactory : public IStateFactory {
public:
    OrmoPtr<IState> CreateState(int32_t id) override;
};

/// The body owns its states, so a state's plain link to it holds from Enter on.
class CSkaterPhysicsState : public IState {
public:
    [[nodiscard]] bool Enter(IStateMachine& machine, CStateStack& stack, int32_t previousId, int32_t id) final;

protected:
    /// The state's own part of Enter.
    [[nodiscard]] virtual bool OnEnter() { return true; }
    /// How far the drawn body stands up from the board's up, towards the world's up. The model's alone.
    virtual float GetRighting() const { return 0; }

    CSkaterPhysics& Body() const { return *m_body; }
    IRider& Rider() const { return m_body->GetRider(); }
    const CPhysicsManager& Tunables() const { return m_body->GetTunables(); }
    CGrindManager& Grinds() const { return *m_body->GetWorld().grinds; }

    /// Respawns a body that has left the level, and brings its frames and its model up to date.
    void EndUpdate(float seconds);
    /// Posts an event of the rider's, with this state as its device.
    void PostRiderEvent(uint32_t eventClass, uint32_t type, float value = 1) const;

private:
    void CheckResetHeight();

    CSkaterPhysics* m_body = nullptr;
};

class CSkaterPhysicsStateReady : public CSkaterPhysicsState {
public:
    void Update(float seconds) override;
};

}  // namespace zb_skateboarding
