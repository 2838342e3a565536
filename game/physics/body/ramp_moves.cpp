// Jumping, and turning on ramps.
#include <algorithm>

#include "game/base/data/animation_ids.h"
#include "game/physics/physics_manager.h"
#include "game/physics/skater_physics.h"

namespace zb_skateboarding {
namespace {

constexpr float kVertJumpScale = 2.1f;
constexpr float kLevelVertJumpShare = 0.3f;
// Elevation of the heading at which a vert jump gets its full share. At 40 degrees the steepness
// is 0.5, so the share is 0.3 + 0.7 * 0.5 = 0.65.
constexpr float kFullVertJumpElevation = Degrees(80);
/// From this share of the crouched speed on, a flat jump gets all of its horizontal speed.
constexpr float kFullJumpSpeedShare = 0.9f;

}  // namespace

void CSkaterPhysics::ApplyJumpVelocity(const CVector3& jump) {
    const float speed = GetSpeed();
    if (m_flags.onVert) {
        const float steepness = std::min(1.0f, (kPi / 2 - GetTilt(m_vForward)) / kFullVertJumpElevation);
        const float share = Lerp(kLevelVertJumpShare, 1, steepness);
        // Taking the greater of the two keeps a fast rider's speed instead of adding the jump to
        // it. The result lies wholly along the heading, so any sideways motion ends here.
        m_motion.velocity = m_vForward * std::max(speed, jump.y * kVertJumpScale * share);
        return;
    }

    const CPhysicsManager& tunables = GetTunables();
    const float fullSpeed = kFullJumpSpeedShare * SkillLerp(tunables.m_fCrouchedSpeedMin, tunables.m_fCrouchedSpeedMax,
                                                            m_rider->GetSpeedSkill());
    // With a full speed of 900, a rider at 450 gets half of jump.x, unless m_fMinJumpPercent is
    // more. Comparing first also keeps a full speed of zero out of the division.
    const float share = std::max(tunables.m_fMinJumpPercent, speed < fullSpeed ? speed / fullSpeed : 1);
    const CVector3 ahead = Normalized({m_vForward.x, 0, m_vForward.z});
    m_motion.velocity = ahead * std::max(speed, share * jump.x) + kAxisY * (m_motion.velocity.y + jump.y);
}

void CSkaterPhysics::SteerAboutNormal(float radians) {
    const RiderInput input = m_rider->GetRiderInput();
    if (!input.left && !input.right) return;
    CMatrix turn;
    turn.Rotate(m_vNormal, input.left ? radians : -radians, kCombineReplace);
    // Heading, velocity and gravity direction turn by the same angle, so the angles between them
    // are kept. With both inputs held, left wins.
    for (CVector3* vector : {&m_vForward, &m_motion.velocity, &m_motion.gravityDir}) vector->TransformVector(turn);
}

bool CSkaterPhysics::CanPump() const {
    return m_rider->GetAnimationId() == ANIMATION_PUMP && !m_flags.inAir &&
           GetTilt(m_vNormal) <= GetTunables().m_fMaxPumpAngle;
}

void CSkaterPhysics::RampRotate(float seconds) {
    if (!IsSteep() || m_flags.airSteered || m_rider->GetRiderInput().IsSteering()) return;

    // Comes to the level part of the normal, negated: (0.8, 0.6, 0) gives (-0.8, 0, 0).
    const CVector3 intoRamp = Cross(kAxisY, Cross(kAxisY, m_vNormal));
    const CVector3 boardOnFace = Cross(Cross(intoRamp, m_vForward), intoRamp);
    // The tilt alone has no sign, so this tells to which side of up the board leans.
    const float sign = intoRamp.Dot(Cross(boardOnFace, kAxisY)) >= 0 ? 1.0f : -1.0f;
    const float angle = GetTilt(boardOnFace);
    if (m_flags.inAir) {
        RampRotateAir(seconds, angle, sign);
    } else {
        RampRotateGround(seconds, angle, sign);
    }
    // The angle from before this update's turn. The early return above leaves the last one
    // standing.
    m_fRampAngle = sign * angle;
}

void CSkaterPhysics::RampRotateAir(float seconds, float angle, float sign) {
    const CPhysicsManager& tunables = GetTunables();
    if (angle > tunables.m_fMinRampRotationAngle && angle < tunables.m_fMaxRampRotationAirAngle) {
        Rotate(sign * tunables.m_fRampRotationSpeed * seconds);
    }
}

void CSkaterPhysics::RampRotateGround(float seconds, float angle, float sign) {
    const CPhysicsManager& tunables = GetTunables();
    const bool slow = ProjectedOnto(m_motion.velocity, m_vForward).Length() < tunables.m_fMaxVelocityToRampRotate;
    if (slow && angle > tunables.m_fMinRampRotationAngle && angle < tunables.m_fMaxRampRotationGroundAngle) {
        Rotate(sign * tunables.m_fRampRotationSpeed * seconds);
    }
}

}  // namespace zb_skateboarding
