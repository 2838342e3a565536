/// The base of the skater's states, with the moves that several of them offer, and their factory.
/// There is one class for each family of tricks; the trick table says what sets one trick apart from the next.
#pragma once

#include "game/base/framework/state_machine.h"
#include "game/base/tricks/trick_table.h"
#include "game/physics/physics_manager.h"
#include "game/physics/skater_physics.h"
#include "game/skater/anim/anim_manager.h"
#include "game/skater/skater.h"

namespace zb_skateboarding {

class CSkaterState : public IState {
public:
    /// The skater owns its states.
    explicit CSkaterState(CSkater& skater);

    /// Unlike Enter, both run while the next state is already the skater's.
    virtual void Begin() {}
    virtual void End(int32_t /*nextId*/) {}
    /// False while meeting the ground would be a fall.
    [[nodiscard]] virtual bool CanLand() const { return true; }
    /// The part of the player's input that reaches the body.
    virtual RiderInput FilterInput(RiderInput input) const { return input; }

protected:
    // Each of these answers true when it has changed the state, and the caller then stops.
    [[nodiscard]] bool TryJump();
    [[nodiscard]] bool TryAirTrick();
    [[nodiscard]] bool TryManual();
    /// Mounts a rail, a ledge or the lip of a ramp.
    [[nodiscard]] bool TryEdge();
    /// Carries the body over a spine when it has just left the coping going up. Only the body's state changes: the
    /// skater's own goes on, with its tricks, through the flight.
    void TrySpineTransfer();

    void SteerOnGround(float seconds);
    /// Spins, scores the half turns, and lines up the next landing.
    void SteerInAir(float seconds);
    /// Takes the body off whatever holds it.
    void StartRolling();
    [[nodiscard]] bool HasLanded() const { return !m_body.IsInAir() && !m_body.GetFlags().launched; }
    void PostEvent(SkaterEventType type, float value = 1) const;

    CSkater& m_skater;
    CSkaterPhysics& m_body;
    CAnimManager& m_animations;
    SkaterCommands& m_commands;
    const CPhysicsManager& m_tunables;

private:
    EdgeApproach FindEdge();
    void StraightenForLanding(float seconds);
};

/// The slide or grind that `wanted` becomes when the board meets the edge that way.
TrickId FitGrindToApproach(TrickId wanted, EdgeApproach approach);

class CSkaterStateFactory : public IStateFactory {
public:
    explicit CSkaterStateFactory(CSkater& skater) : m_skater(skater) {}
    OrmoPtr<IState> CreateState(int32_t id) override;

private:
    CSkater& m_skater;
};

}  // namespace zb_skateboarding
