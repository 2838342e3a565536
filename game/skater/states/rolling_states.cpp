/*
 * Drives the skater while he does no trick: standing, rolling, flying off a drop, landing and
 * falling. Standing gives way to skating as soon as the player sets off, and skating returns to
 * standing after a long enough rest. Skating first looks for an edge, then splits into air and
 * ground, and the moves it tries there can hand over to a trick state. Landing reuses that whole
 * update and only adds a time limit. Several steps can change the state, so the code after them
 * returns or checks the current state id.
 */
#include "game/skater/states/rolling_states.h"

#include <cmath>

namespace zb_skateboarding {
namespace {

constexpr float kRestingSpeed = 30;        // cm/s
constexpr float kSlowestPowerSlide = 300;  // cm/s
/// Pushing stops this far below the target speed, which the body only ever approaches.
constexpr float kPumpMargin = 120;  // cm/s
constexpr float kLeanSteering = 0.3f;

/// A jump still counts this long after the ground has ended.
constexpr float kLateJumpSeconds = 0.18f;
// Shorter hops keep the rolling pose and get no landing gesture.
constexpr float kAirPoseSeconds = 0.12f;
constexpr float kLandingSeconds = 0.25f;
constexpr float kFallFriction = 3.5f;  // per second

}  // namespace

void CStateReady::Update(float seconds) {
    // Runs even on the frame in which the player sets off, so a body put down in the air is
    // already falling by then.
    SettleBody();
    const RiderInput& input = m_commands.ride;
    // The jump is only peeked at, which leaves it for the skating state to carry out.
    if (!input.forward && !input.crouch && !m_commands.jump.Peek()) {
        SteerOnGround(seconds);
        return PassTheTime(seconds);
    }
    m_skater.ChangeState(kSkaterStateSkating);
    if (m_skater.GetStateId() == kSkaterStateSkating)
        m_skater.ShowGesture(input.forward ? ANIMATION_START_RUN : ANIMATION_GET_ON);
}

/// A standing body feels no gravity, so one that was put down in the air rolls until it has landed.
void CStateReady::SettleBody() {
    if (m_body.GetStateId() == kPhysicsReady) {
        if (m_body.IsInAir()) StartRolling();
    } else if (m_body.IsGrounded() && !m_body.IsSteep()) {
        // On a steep face neither branch applies, and the body rolls on until it reaches flatter
        // ground.
        m_body.StopMotion();
        m_body.ChangeState(kPhysicsReady);
    }
}

void CStateReady::PassTheTime(float seconds) {
    // Cut scenes play animations of their own on a ready skater.
    if (m_skater.GetAnimationId() != ANIMATION_IDLE) {
        // Idle time is counted only while the idle animation itself is showing, so a gesture or a
        // cut scene holds the clock.
        if (m_animations.IsFinished()) m_skater.ShowPose(ANIMATION_IDLE);
    } else if ((m_idleSeconds += seconds) > m_tunables.m_fTimeUntilIdlePose) {
        m_idleSeconds = 0;
        m_skater.ShowGesture(ANIMATION_POSE_IDLES);
        PostEvent(SKATER_EVENT_IDLE);
    }
}

void CStateSkating::Update(float seconds) {
    // Tried before the split, because edges can be mounted from the air as well as from the
    // ground.
    if (TryEdge()) return;
    if (m_skater.IsAirborne()) return Fly(seconds);
    if (TryJump() || TryManual()) return;
    // Comes after the jump and the manual, so a landing that goes straight into either shows no
    // landing gesture.
    if (std::exchange(m_hasFlown, false)) m_skater.ShowGesture(ANIMATION_OLLIE_LAND);
    Roll(seconds);
}

void CStateSkating::Fly(float seconds) {
    TrySpineTransfer();
    const float flown = m_skater.GetFlight().seconds;
    // Rolling off a ledge and pressing jump 0.1 s later still jumps; at 0.2 s it is too late. A
    // body flagged as launched gets no such grace.
    if (flown < kLateJumpSeconds && !m_body.GetFlags().launched && TryJump()) return;
    if (TryAirTrick()) return;
    SteerInAir(seconds);
    m_hasFlown = flown > kAirPoseSeconds;
    if (m_hasFlown) m_skater.ShowPose(ANIMATION_OLLIE_IDLE);
}

void CStateSkating::Roll(float seconds) {
    // Clears the landing that SteerInAir may have lined up, so it can't carry over into a later
    // flight.
    m_skater.QueueLandingState(kNoState);
    SteerOnGround(seconds);
    TakeGestures();

    const AnimationId pose = ChoosePose();
    // Worked out before ShowPose, which may change the animation it compares with. The gesture
    // check matters too: during a gesture the animation isn't the pump, and the event would be
    // posted on frame after frame.
    const bool startsPumping = pose == ANIMATION_PUMP && m_skater.GetAnimationId() != pose && !m_skater.IsGesturing();
    if (startsPumping) PostEvent(SKATER_EVENT_PUMP);
    m_skater.ShowPose(pose);

    const bool isAtRest = m_body.GetSpeed() < kRestingSpeed && !m_commands.ride.IsSteering();
    // Any movement or steering starts the rest over; short pauses don't add up.
    m_secondsAtRest = isAtRest ? m_secondsAtRest + seconds : 0;
    if (m_secondsAtRest > m_tunables.m_fTimeUntilStepOffBoard) {
        m_skater.ChangeState(kSkaterStateReady);
        m_skater.ShowGesture(ANIMATION_STAND_TO_IDLE);
    }
}

void CStateSkating::TakeGestures() {
    if (m_commands.switchStance.Take()) {
        m_animations.SetMirrored(!m_animations.IsMirrored());
        m_skater.ShowGesture(ANIMATION_SWITCH);
    }
    // Used up even when the skater is too slow, so the slide doesn't start later as he gains
    // speed.
    if (m_commands.powerSlide.Take() && m_body.GetSpeed() > kSlowestPowerSlide)
        m_skater.ShowGesture(ANIMATION_POWER_SLIDE);
}

AnimationId CStateSkating::ChoosePose() const {
    const RiderInput input = m_skater.GetRiderInput();
    // The order sets the priority: turning beats crouching, which beats braking and pushing.
    // Positive steering is to the left.
    if (input.steering > kLeanSteering) return input.crouch ? ANIMATION_CROUCH_TURN_LEFT : ANIMATION_STAND_TURN_LEFT;
    if (input.steering < -kLeanSteering) return input.crouch ? ANIMATION_CROUCH_TURN_RIGHT : ANIMATION_STAND_TURN_RIGHT;
    if (input.crouch) return ANIMATION_CROUCH;
    if (input.back && m_body.GetSpeed() > kRestingSpeed) return ANIMATION_STOP_DOWN;
    // With a target speed of 800 cm/s he pumps up to 680 and then stands.
    const bool pushes = input.forward && !m_body.IsSteep() && m_body.GetSpeed() < m_body.GetTargetSpeed() - kPumpMargin;
    return pushes ? ANIMATION_PUMP : ANIMATION_STAND;
}

RiderInput CStateSkating::FilterInput(RiderInput input) const {
    // While the slide plays, the player's own input is replaced, so he can neither steer nor push
    // out of it.
    if (m_skater.GetAnimationId() == ANIMATION_POWER_SLIDE) return {.back = true, .braking = true};
    input.braking = !input.IsSteering();
    // Up a face, asking to go over a spine overrides pushing on over the coping onto a deck.
    if (m_commands.spineTransfer.Peek() && m_body.IsSteep()) input.forward = false;
    return input;
}

void CStateLanding::Begin() {
    CStateSkating::Begin();
    m_skater.ShowGesture(ANIMATION_OLLIE_LAND);
}

void CStateLanding::Update(float seconds) {
    CStateSkating::Update(seconds);
    const bool isOver = (m_seconds += seconds) > kLandingSeconds || m_skater.IsAirborne();
    // Skating's update may already have moved on to a trick, which this must not overwrite.
    if (isOver && m_skater.GetStateId() == kSkaterStateLanding) m_skater.ChangeState(kSkaterStateSkating);
}

void CStateFallDown::Begin() {
    // The lean has to be read before ResetGrindBalance below. It picks the direction only if a
    // balance was running; otherwise the fall goes forwards.
    const CBalance& balance = m_skater.GetBalance();
    const bool backwards = balance.IsEngaged() && balance.GetLean() < 0;
    m_getUp = backwards ? ANIMATION_GET_UP_BACKWARDS : ANIMATION_GET_UP_FORWARDS;
    m_skater.ShowGesture(backwards ? ANIMATION_BAIL_BACKWARDS : ANIMATION_BAIL_FORWARDS);

    m_skater.FailCombo();
    m_skater.CloseCombo();
    m_skater.ResetGrindBalance();
    StartRolling();
}

void CStateFallDown::Update(float seconds) {
    // In the air the fall waits: no friction, and no getting up until the skater is down.
    if (m_skater.IsAirborne()) return;
    // On a steep face the skater slides down to where he can get up.
    if (!m_body.IsSteep()) m_body.SetVelocity(m_body.GetVelocity() * std::exp(-kFallFriction * seconds));
    if (m_skater.IsGesturing()) return;
    // Passed twice. When the bail gesture ends, the first pass starts getting up; when that ends
    // too, the second returns to skating.
    if (std::exchange(m_gettingUp, true)) {
        m_skater.ChangeState(kSkaterStateSkating);
    } else {
        m_skater.ShowGesture(m_getUp);
    }
}

}  // namespace zb_skateboarding
