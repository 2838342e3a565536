/*
 * Creates the body's states by id and holds what they share. Enter links a state to its body
 * before the state's own OnEnter runs, and EndUpdate closes a step by bringing orientation, frames
 * and model up to date. The ready state is the plainest user: it checks the ground, but does not
 * integrate any motion.
 */
#include "game/physics/states/physics_state.h"

#include "game/base/game_events.h"
#include "game/physics/states/edge_states.h"
#include "game/physics/states/skate_state.h"
#include "game/physics/states/skitch_state.h"
#include "game/physics/states/spine_transfer_state.h"
#include "game/physics/states/trick_air_state.h"

namespace zb_skateboarding {

OrmoPtr<IState> CSkaterPhysicsStateFactory::CreateState(int32_t id) {
    switch (id) {
        case kPhysicsReady: return CreateObject<CSkaterPhysicsStateReady>();
        case kPhysicsSkate: return CreateObject<CSkaterPhysicsStateSkate>();
        case kPhysicsGrind: return CreateObject<CSkaterPhysicsStateGrind>();
        case kPhysicsLip: return CreateObject<CSkaterPhysicsStateLip>();
        case kPhysicsSkitch: return CreateObject<CSkaterPhysicsStateSkitch>();
        case kPhysicsTrickAir: return CreateObject<CSkaterPhysicsStateTrickAir>();
        case kPhysicsSpineTransfer: return CreateObject<CSkaterPhysicsStateSpineTransfer>();
        default: return nullptr;
    }
}

bool CSkaterPhysicsState::Enter(IStateMachine& machine, CStateStack& stack, int32_t previousId, int32_t id) {
    // The cast is unchecked, so only a CSkaterPhysics may enter these states. OnEnter already uses
    // Body(), Rider() and the rest, which all go through this link.
    m_body = static_cast<CSkaterPhysics*>(&machine);
    // A default, set before OnEnter so that a state can replace it there.
    m_body->SetModelDrop(CSkaterPhysics::kSphereRadius);
    return IState::Enter(machine, stack, previousId, id) && OnEnter();
}

void CSkaterPhysicsState::EndUpdate(float seconds) {
    // Comes first, so that a respawned body is drawn at its new place in this same step.
    CheckResetHeight();
    m_body->EaseUp(seconds);
    m_body->UpdateOrientation();
    m_body->UpdateFrames();
    m_body->UpdateModel(GetRighting());
}

void CSkaterPhysicsState::PostRiderEvent(uint32_t eventClass, uint32_t type, float value) const {
    PostSkaterEvent(*this, Rider().GetRiderIdentity(), eventClass, type, value);
}

void CSkaterPhysicsState::CheckResetHeight() {
    if (m_body->GetPosition().y >= m_body->GetWorld().resetHeight) return;
    Rider().Respawn();
    PostRiderEvent(CLASS_SKATER, SKATER_EVENT_FALL_OFF_WORLD);
}

void CSkaterPhysicsStateReady::Update(float seconds) {
    Body().CheckGround(seconds);
    if (!Body().IsInAir()) Body().KeepStandingRoom(seconds);
    EndUpdate(seconds);
}

}  // namespace zb_skateboarding
