/*
 * Runs the tricks that last only while the rider keeps his balance. The shared base starts the
 * balance, scores the trick and, as each frame passes, feeds the player's push into the skater's
 * CBalance, bailing when it tips over. The derived states wrap this with the body's physics state,
 * their own grounds for ending and their loop counts. End is told which state comes next: a change
 * from one grind to another leaves the body on its edge, while a return to plain skating may play
 * an exit gesture.
 */
#include "game/skater/states/balance_states.h"

#include <algorithm>
#include <cmath>

#include "engine/core/system/random.h"
#include "engine/core/system/system.h"
#include "game/physics/grind/grind_edge.h"

namespace zb_skateboarding {
namespace {

constexpr float kLeansABit = 0.5f;
constexpr float kLeansTooFar = 0.85f;

// Lower than the 150 cm/s that TryManual asks for, so a manual begun at the slowest allowed speed
// isn't over at once.
constexpr float kManualEndSpeed = 100;  // cm/s
// Small bumps don't end a manual: 0.2 s off the ground keeps it going, 0.3 s ends it.
constexpr float kManualAirSeconds = 0.25f;

// The drop back in starts on the face, this far below the coping and clear of it. Centimetres and cm/s.
constexpr float kDropInDepth = 20;
constexpr float kDropInClearance = 12;
constexpr float kSlowestDropIn = 300;
/// The jump that was charged on the way up is not meant to end the trick.
constexpr float kShortestLip = 0.3f;

// Measured about the vertical from +z towards +x, ignoring height: (0, 5, 1) gives 0, and (1, 5,
// 0) gives a quarter turn.
float GetHeadingOf(const CVector3& direction) {
    return std::atan2(direction.x, direction.z);
}

}  // namespace

void CStateBalanced::Begin() {
    const float side = GetSystemPtr<CSystem>()->GetRandom()->Chance(0.5f) ? 1 : -1;
    m_skater.GetBalance().Begin(m_trick.family == kManual ? CBalance::kLengthways : CBalance::kSideways, side,
                                GetRules());
    m_skater.GetScore().AddTrick(m_trick.id);
    // An unknown id is said by the manager.
    (void)m_animations.PlayAnimation(m_trick.animation, kPlayLooping);
}

void CStateBalanced::End(int32_t nextId) {
    const AnimationId exit = GetExitAnimation(m_trick.animation);
    // Going on to a jump or another trick shows no exit, since that state brings its own
    // animation.
    if (nextId == kSkaterStateSkating && exit != kNoAnimation) m_skater.ShowGesture(exit);
}

RiderInput CStateBalanced::FilterInput(RiderInput input) const {
    // These balance the skater, and neither push nor brake.
    input.forward = input.back = false;
    return input;
}

bool CStateBalanced::KeepBalance(float seconds) {
    // Counted ahead of the early return, so a boosted skater, or one who isn't the player, still
    // earns by the second although he can't tip over here.
    m_skater.GetScore().HoldTrick(seconds);
    if (m_skater.HasPower(POWER_BALANCE_BOOSTER) || !m_skater.IsPlayer()) return true;

    CBalance& balance = m_skater.GetBalance();
    const float before = std::abs(balance.GetLean());
    if (!balance.Update(seconds, GetPush(), GetRules())) {
        m_skater.Bail();
        return false;
    }
    const float lean = balance.GetLean();
    // Posted on the way out only. A step from 0.4 to 0.6 posts the first event, one from 0.4 to
    // 0.9 posts both, and staying at 0.9 posts nothing more. Coming back under a threshold arms it
    // again.
    if (before < kLeansABit && std::abs(lean) >= kLeansABit) PostEvent(SKATER_EVENT_LEAN_A_BIT);
    if (before < kLeansTooFar && std::abs(lean) >= kLeansTooFar) PostEvent(SKATER_EVENT_LEAN_TOO_FAR);
    // One channel for each side: a lean of -0.6 gives (0.6, 0), and 0.6 gives (0, 0.6).
    m_animations.SetChannels(std::max(-lean, 0.0f), std::max(lean, 0.0f));
    return true;
}

bool CStateBalanced::IsSameFamily(int32_t id) const {
    // An id that the trick table doesn't know counts as another family.
    const TrickInfo* other = FindTrick(id);
    return other && other->family == m_trick.family;
}

CBalance::Rules CStateBalanced::GetRules() const {
    return {
        .control = m_tunables.m_fGrindControlSensitivity,
        .feedback = m_tunables.m_fGrind_PosFeedback,
        .maxSpeed = m_tunables.m_fGrind_MaxBalanceSpeed,
        .initialSpeed = m_tunables.m_fGrind_InitVelocity,
        .easySeconds = SkillLerp(m_tunables.m_fEasyBalanceTimeMin, m_tunables.m_fEasyBalanceTimeMax,
                                 m_skater.GetSkill(kSkillBalance)),
        .stickySeconds = m_tunables.m_fBalanceStickyTime,
    };
}

float CStateBalanced::GetPush() const {
    // Read from the raw commands, because FilterInput clears forward and back before they reach
    // the body.
    const RiderInput& input = m_commands.ride;
    if (m_trick.family == kManual) return static_cast<float>(input.forward) - static_cast<float>(input.back);
    return -input.steering;
}

void CStateManual::Begin() {
    // SteerInAir only peeks at the command when it lines up a landing, so it may still be pending
    // here and would otherwise reach the first Update.
    m_commands.manual.Take();
    CStateBalanced::Begin();
    PostEvent(SKATER_EVENT_START_MANUAL);
}

void CStateManual::Update(float seconds) {
    if (TryJump() || TryEdge()) return;
    // Balancing taps forward and back all the time, so only the tricks on other keys replace a running manual.
    const std::optional<TrickId> next = m_commands.manual.Take();
    const bool isPlain = next == SKATER_MANUAL_REAR_FLATLAND || next == SKATER_NOSE_MANUAL_FLATLAND;
    if (next && !isPlain && next != m_trick.id) return m_skater.ChangeState(*next);

    const bool isOver = m_body.GetSpeed() < kManualEndSpeed || m_body.IsSteep() ||
                        !m_skater.IsManualAnimationPlaying() || m_skater.GetFlight().seconds > kManualAirSeconds;
    if (isOver) return m_skater.ChangeState(kSkaterStateSkating);
    if (KeepBalance(seconds)) SteerOnGround(seconds);
}

void CStateGrind::Begin() {
    CStateBalanced::Begin();
    m_skater.SetGrindLine(m_body.GetRide().GetEdge());
    m_body.ChangeState(kPhysicsGrind);
    PostEvent(SKATER_EVENT_START_GRIND);
}

void CStateGrind::End(int32_t nextId) {
    // The skater stays on the edge, so it isn't noted as left and no exit is shown.
    if (IsSameFamily(nextId)) return;
    CStateBalanced::End(nextId);
    m_skater.NoteEdgeLeft();
    if (nextId == SKATER_OLLIE) {
        m_body.SetHeading(m_body.GetHeading() + m_commands.ride.steering * m_tunables.m_fGrindJumpOffAngle);
        m_body.UpdateOrientation();
    }
}

void CStateGrind::Update(float seconds) {
    if (m_body.GetStateId() != kPhysicsGrind) return m_skater.ChangeState(kSkaterStateSkating);
    if (TryJump()) return;
    if (const std::optional<EdgeTricks> next = m_commands.edgeChange.Take()) {
        // The search is dropped along with the change. Left pending, it could make TryEdge mount
        // an edge again once this grind is over.
        m_commands.edgeSearch.Take();
        return m_skater.ChangeState(FitGrindToApproach(next->grind, m_body.GetEdgeApproach()));
    }
    if (KeepBalance(seconds)) CountLoops(seconds);
}

void CStateGrind::CountLoops(float seconds) {
    const CGrindEdge* edge = m_body.GetRide().GetEdge();
    TrickRecord* record = m_skater.GetScore().GetLastRecord();
    // An edge counts as closed when its two ends lie closer together than the connect distance.
    if (!edge || !record || edge->GetStart().Distance(edge->GetEnd()) >= m_tunables.m_fSplineConnectDist) return;
    m_loopDistance += m_body.GetSpeed() * seconds;
    if (m_loopDistance < edge->GetLength()) return;
    // The remainder is carried over, so no distance is lost: on a loop of 1000 cm, 990 plus a step
    // of 50 counts one loop and leaves 40.
    m_loopDistance -= edge->GetLength();
    ++record->grindLoops;
}

void CStateLip::Begin() {
    // Normal and speed are taken while the body is still on the ramp, because End needs them to
    // send it back down the same face.
    m_rampNormal = m_body.GetSurfaceNormal();
    m_speed = std::max(m_body.GetSpeed(), kSlowestDropIn);
    CStateBalanced::Begin();
    m_body.SetHeading(GetHeadingOf(-m_rampNormal));
    m_body.ChangeState(kPhysicsLip);
    m_skater.SetGrindLine(m_body.GetRide().GetEdge());
}

void CStateLip::End(int32_t nextId) {
    m_skater.NoteEdgeLeft();
    // If something else has already taken the body off the coping, it must not be put back on the
    // ramp.
    if (m_body.GetStateId() != kPhysicsLip) return;
    const CVector3 coping = m_body.GetPosition() - kAxisY * CSkaterPhysics::kSphereRadius;
    // The double cross product gives the steepest way down the face. A normal of (0.8, 0.6, 0)
    // gives (0.6, -0.8, 0), so the body starts 21.6 cm out from the coping and 8.8 cm below it.
    const CVector3 downhill = Normalized(Cross(m_rampNormal, Cross(m_rampNormal, kAxisY)));
    m_body.ChangeState(kPhysicsSkate);
    m_body.SetPosition(coping + downhill * kDropInDepth + m_rampNormal * kDropInClearance);
    m_body.SetSurfaceNormal(m_rampNormal);
    m_body.SetHeading(GetHeadingOf(m_rampNormal));
    m_body.UpdateOrientation();
    m_body.UpdateFrames();
    m_body.SetVelocity(downhill * m_speed);
    m_skater.SwapStance();
    CStateBalanced::End(nextId);
}

void CStateLip::Update(float seconds) {
    // Take comes first, so a jump pressed too early is used up instead of ending the trick later.
    const bool wantsDown = m_commands.jump.Take() && m_seconds > kShortestLip;
    m_seconds += seconds;
    if (wantsDown || m_body.GetStateId() != kPhysicsLip) return m_skater.ChangeState(kSkaterStateSkating);
    // A fall bails the skater itself.
    (void)KeepBalance(seconds);
}

void CStateSkitch::Begin() {
    CStateBalanced::Begin();
    m_body.ChangeState(kPhysicsSkitch);
    m_keyWasHeld = m_commands.holdsSkitch;
    if (const OrmoPtr<ISkitchObject> object = m_body.GetSkitchObject()) {
        m_skater.GetScore().GetLastRecord()->skitchObjects.push_back(object->GetSkitchName());
        m_loopSeconds = object->GetLoopSeconds();
    }
}

void CStateSkitch::End(int32_t nextId) {
    CStateBalanced::End(nextId);
    m_skater.NoteEdgeLeft();
    // The object is told before the body forgets it, since the body's pointer is the only way to
    // it here.
    if (const OrmoPtr<ISkitchObject> object = m_body.GetSkitchObject()) object->DetachSkater();
    m_body.SetSkitchObject(nullptr);
    m_body.UpdateOrientation();
}

void CStateSkitch::Update(float seconds) {
    if (TryJump()) return;
    // A spawn point attaches the skater without the key.
    const bool letsGo = std::exchange(m_keyWasHeld, m_commands.holdsSkitch) && !m_commands.holdsSkitch;
    if (letsGo || !m_body.GetSkitchObject()) return m_skater.ChangeState(kSkaterStateSkating);
    if (!KeepBalance(seconds)) return;

    m_seconds += seconds;
    TrickRecord* record = m_skater.GetScore().GetLastRecord();
    // Worked out anew from the total time and rounded down: 25 s on a path of 10 s makes 2 loops.
    // An object without a loop time is left out, which also avoids dividing by zero.
    if (record && m_loopSeconds > 0) record->skitchLoops = static_cast<int32_t>(m_seconds / m_loopSeconds);
}

}  // namespace zb_skateboarding
