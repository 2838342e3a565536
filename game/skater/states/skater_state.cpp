/*
 * Holds the moves that the skater's states share, and the factory that makes a state from its id.
 * The Try functions peek at a pending command, check whether the body can do it, and take it only
 * when it goes ahead, so a command refused on one frame may still succeed on the next. Steering
 * turns the body on the ground, and in the air also counts half turns in the skater's Flight
 * record. Apart from the spine transfer, which acts on the body alone, the moves end in a change
 * of the skater's state.
 */
#include "game/skater/states/skater_state.h"

#include <algorithm>
#include <cmath>

#include "game/skater/states/air_states.h"
#include "game/skater/states/balance_states.h"
#include "game/skater/states/rolling_states.h"

namespace zb_skateboarding {
namespace {

constexpr float kSlowestManual = 150;  // cm/s
/// Slower than this along a coping, the grind key means a lip trick.
constexpr float kSlowestCopingGrind = 300;  // cm/s

constexpr float kSpinCycleFactor = 2;
/// A direction that was only held for steering shouldn't throw the board sideways at take-off.
constexpr float kSecondsToFullSpin = 0.3f;
/// A half turn counts this much before it is complete.
constexpr float kHalfTurnSlack = Degrees(50);
constexpr float kStraighteningRate = Degrees(200);  // per second

}  // namespace

// The tunables are reached through m_body, so m_body has to be declared before m_tunables. The
// references are kept for the life of the state, and the skater must outlive it.
CSkaterState::CSkaterState(CSkater& skater)
    : m_skater(skater),
      m_body(skater.GetPhysics()),
      m_animations(skater.GetAnimManager()),
      m_commands(skater.GetCommands()),
      m_tunables(m_body.GetTunables()) {}

bool CSkaterState::TryJump() {
    const std::optional<float> charge = m_commands.jump.Peek();
    if (!charge || !m_skater.Jump(*charge)) return false;
    // Taken only after the jump has succeeded; a refused one stays pending, which lets a slightly
    // early press work.
    m_commands.jump.Take();
    return true;
}

bool CSkaterState::TryAirTrick() {
    if (!m_skater.IsAirborne() || !m_commands.airTrick.Peek()) return false;
    const TrickId trick = *m_commands.airTrick.Take();
    // A state doesn't change to itself, so the same trick twice goes by way of the plain air.
    if (trick == m_skater.GetStateId()) m_skater.ChangeState(kSkaterStateSkating);
    m_skater.ChangeState(trick);
    return true;
}

bool CSkaterState::TryManual() {
    if (!m_commands.manual.Peek() || m_body.IsInAir() || m_body.IsSteep() || m_body.GetSpeed() < kSlowestManual)
        return false;
    m_skater.ChangeState(*m_commands.manual.Take());
    return true;
}

bool CSkaterState::TryEdge() {
    if (!m_commands.edgeSearch.Peek()) return false;
    const EdgeApproach approach = FindEdge();
    if (approach == kNoEdge) return false;

    const EdgeTricks tricks = *m_commands.edgeSearch.Take();
    // The pending change goes as well, or the grind's first update would swap the trick that has
    // just been chosen.
    m_commands.edgeChange.Take();
    const float speedAlongEdge = ProjectedOnto(m_body.GetVelocity(), m_body.GetRide().GetTangent()).Length();
    // Only the speed along the coping counts. Coming up a ramp at 400 cm/s with 200 along the edge
    // makes a lip trick; with 350 along it, a grind.
    const bool isLip = m_body.IsSteep() && speedAlongEdge < kSlowestCopingGrind;
    m_skater.ChangeState(isLip ? tricks.lip : FitGrindToApproach(tricks.grind, approach));
    return true;
}

void CSkaterState::TrySpineTransfer() {
    if (!m_commands.spineTransfer.Peek() || !m_skater.IsAirborne() || m_body.IsInSpineTransfer()) return;
    // The command stays pending while no spine is found, so the search is repeated during the
    // flight.
    if (!m_body.FindSpineTransfer()) return;
    m_commands.spineTransfer.Take();
    m_body.ChangeState(kPhysicsSpineTransfer);
}

EdgeApproach CSkaterState::FindEdge() {
    const bool climbsRamp = m_body.IsSteep() && !m_body.IsInTrickAir() && !m_body.IsInSpineTransfer();
    // On a face only its lip can be mounted, and only on the way up; otherwise rolling back down
    // would catch the coping again.
    if (climbsRamp) return m_body.GetVelocity().y > 0 ? m_body.FindLip() : kNoEdge;

    const CVector3 position = m_body.GetPosition();
    // The search starts from the body's own position, so the body is moved for the length of the
    // call and put back whether or not an edge was found.
    m_body.SetPosition(position + m_tunables.m_vGrindSnapToOffset);
    const EdgeApproach approach = m_body.FindGrind();
    m_body.SetPosition(position);
    return approach;
}

void CSkaterState::SteerOnGround(float seconds) {
    const RiderInput input = m_skater.GetRiderInput();
    float rate = m_commands.mouseSteers ? m_tunables.m_fMouseRotateSpeed : m_tunables.m_fRotateSpeed;
    // Replaces the mouse rate as well as the key rate.
    if (input.IsBackHeldWhileTurning()) rate = m_tunables.m_fTightRotateSpeed;
    const float angle = input.steering * rate * seconds;
    if (angle == 0) return;
    m_body.Rotate(angle);
    // Given the size of the turn without its direction, which Rotate has already applied.
    m_body.SteerAboutNormal(std::abs(angle));
}

void CSkaterState::SteerInAir(float seconds) {
    // Renewed on each frame in the air, so the landing follows the latest manual command. It is
    // only peeked at and stays pending.
    m_skater.QueueLandingState(m_commands.manual.Peek().value_or(kNoTrick));
    if (m_commands.spin == 0) return StraightenForLanding(seconds);

    Flight& flight = m_skater.GetFlight();
    float rate =
        SkillLerp(m_tunables.m_fJumpRotateSpeedMin, m_tunables.m_fJumpRotateSpeedMax, m_skater.GetSkill(kSkillSpin));
    if (m_skater.HasPower(POWER_SPIN_CYCLE)) rate *= kSpinCycleFactor;
    // The rate grows over the first 0.3 s of flight: at 0.15 s the spin runs at half speed.
    const float angle = m_commands.spin * rate * std::min(flight.seconds / kSecondsToFullSpin, 1.0f) * seconds;
    m_body.Rotate(angle);
    flight.spin += angle;

    // With 50 degrees of slack the first half turn scores past 130 degrees and the second past
    // 310, in either direction. The count isn't lowered here, so swinging back and forth can't
    // score the same half turn twice.
    if (std::abs(flight.spin) + kHalfTurnSlack > static_cast<float>(flight.halfTurnsScored + 1) * kPi) {
        ++flight.halfTurnsScored;
        m_skater.GetScore().AddHalfTurn();
    }
}

/// A spin that the player lets go of settles on the nearest half turn.
void CSkaterState::StraightenForLanding(float seconds) {
    Flight& flight = m_skater.GetFlight();
    if (flight.spin == 0) return;
    const float limit = kStraighteningRate * seconds;
    // The remainder is the signed distance from the nearest half turn. A spin of 200 degrees
    // leaves 20, so the body turns back, while 130 leaves -50 and it turns on to 180. The limit
    // spreads this over several frames.
    const float angle = std::clamp(-std::remainder(flight.spin, kPi), -limit, limit);
    m_body.Rotate(angle);
    flight.spin += angle;
}

void CSkaterState::StartRolling() {
    // A trick flight or a spine transfer goes on under the new state; switching the body to
    // skating would cut it short.
    if (!m_body.IsInTrickAir() && !m_body.IsInSpineTransfer()) m_body.ChangeState(kPhysicsSkate);
}

void CSkaterState::PostEvent(SkaterEventType type, float value) const {
    PostGameEvent(m_skater, CLASS_SKATER, type, value);
}

TrickId FitGrindToApproach(TrickId wanted, EdgeApproach approach) {
    // A 50-50 can't be held across an edge, so it becomes a board slide before the side is chosen.
    const bool crosses = approach == kAcrossEdgeA || approach == kAcrossEdgeB;
    if (wanted == SKATER_5050 && crosses) wanted = SKATER_BOARD_SLIDE;
    const TrickId linked = GetLinkedSlide(wanted);
    if (linked == kNoTrick) return wanted;
    const bool frontside = approach == kAlongEdgeA || approach == kAcrossEdgeA;
    // Of two linked slides, the one with the smaller id is the frontside one. With ids 12 and 13,
    // an A approach gives 12 and the others 13, so renumbering the tricks must keep this order.
    return frontside ? std::min(wanted, linked) : std::max(wanted, linked);
}

OrmoPtr<IState> CSkaterStateFactory::CreateState(int32_t id) {
    // The plain states aren't looked up in the trick table, so they are settled first.
    switch (id) {
        case kSkaterStateReady: return CreateObject<CStateReady>(m_skater);
        case kSkaterStateSkating: return CreateObject<CStateSkating>(m_skater);
        case kSkaterStateLanding: return CreateObject<CStateLanding>(m_skater);
        case kSkaterStateFallDown: return CreateObject<CStateFallDown>(m_skater);
    }
    const TrickInfo* trick = FindTrick(id);
    // An id that is neither a plain state nor a known trick gives no state.
    if (!trick) return nullptr;
    switch (trick->family) {
        case kOllie: return CreateObject<CStateOllie>(m_skater);
        // The state keeps a reference to the table's entry, not a copy.
        case kFlip: return CreateObject<CStateFlip>(m_skater, *trick);
        case kGrab:
        case kDoubleGrab: return CreateObject<CStateGrab>(m_skater, *trick);
        case kManual: return CreateObject<CStateManual>(m_skater, *trick);
        case kGrind: return CreateObject<CStateGrind>(m_skater, *trick);
        case kLip: return CreateObject<CStateLip>(m_skater, *trick);
        case kSkitch: return CreateObject<CStateSkitch>(m_skater, *trick);
    }
    return nullptr;
}

}  // namespace zb_skateboarding
