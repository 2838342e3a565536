#include "game/skater/states/air_states.h"

namespace zb_skateboarding {
namespace {

// Shares of a trick's animation.
constexpr float kBackOnTheBoard = 0.7f;
constexpr float kReadyForTheNextTrick = 0.85f;
constexpr float kHeightOfAGrab = 0.5f;

}  // namespace

void CStateOllie::Update(float seconds) {
    // Up a ramp the board may stay on the face, and such a jump is no trick.
    if (HasLanded()) return m_skater.ChangeState(m_hasLeftGround ? kSkaterStateLanding : kSkaterStateSkating);
    if (!m_skater.IsAirborne()) return;
    if (!std::exchange(m_hasLeftGround, true)) {
        // Alone in this frame, since challenges look at one new trick a frame.
        m_skater.GetScore().AddTrick(SKATER_OLLIE);
        return;
    }
    TrySpineTransfer();
    if (TryAirTrick() || TryEdge()) return;
    SteerInAir(seconds);
    m_skater.ShowPose(ANIMATION_OLLIE_IDLE);
}

void CStateAirTrick::Begin() {
    m_skater.GetScore().AddTrick(m_trick.id);
    m_skater.ShowGesture(m_trick.animation);
    Perform(0);
}

void CStateAirTrick::Update(float seconds) {
    if (HasLanded()) return m_skater.ChangeState(kSkaterStateLanding);
    TrySpineTransfer();
    if (CanLand() && TryEdge()) return;
    const std::optional<TrickId>& next = m_commands.airTrick.Peek();
    if (next && YieldsTo(*FindTrick(*next)) && TryAirTrick()) return;
    SteerInAir(seconds);
    if (GetProgress() < 1) {
        Perform(seconds);
    } else {
        m_skater.ShowPose(ANIMATION_OLLIE_IDLE);
    }
}

bool CStateAirTrick::CanLand() const {
    return GetProgress() >= kBackOnTheBoard;
}

bool CStateAirTrick::YieldsTo(const TrickInfo&) const {
    return GetProgress() >= kReadyForTheNextTrick;
}

float CStateAirTrick::GetProgress() const {
    return m_skater.GetAnimationId() == m_trick.animation && m_skater.IsGesturing() ? m_animations.GetProgress() : 1;
}

void CStateFlip::Perform(float) {
    m_animations.SetSpeed(
        SkillLerp(m_tunables.m_fFlipSpeedMin, m_tunables.m_fFlipSpeedMax, m_skater.GetSkill(kSkillFlip)));
}

void CStateGrab::Perform(float seconds) {
    m_released = m_released || !m_commands.holdsGrab;
    const bool isHeld = !m_released && GetProgress() >= kHeightOfAGrab;
    m_animations.SetSpeed(isHeld ? 0 : 1);
    if (isHeld) m_skater.GetScore().HoldTrick(seconds);
}

bool CStateGrab::YieldsTo(const TrickInfo& next) const {
    // The first press of a double grab has started a plain one.
    const bool isSecondPress = m_trick.family == kGrab && next.action == ACTION_SKATER_STATE_DOUBLE_GRAB;
    return isSecondPress || CStateAirTrick::YieldsTo(next);
}

}  // namespace zb_skateboarding
