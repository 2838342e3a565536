/// Every number that shapes how a skater moves, as read from "physics.xml". Centimetres, seconds and radians.
/// A Min and Max pair is the range of a SkillLerp. What the file leaves out is zero.
#pragma once

#include <algorithm>
#include <string_view>

#include "game/base/data/characters.h"
#include "game/base/fwd.h"

// clang-format off
#define ZB_PHYSICS_SCALARS(X) \
    X(m_fNormalSpeedMin) X(m_fNormalSpeedMax) X(m_fCrouchedSpeedMin) X(m_fCrouchedSpeedMax) \
    X(m_fGrindSpeedMin) X(m_fGrindSpeedMax) X(m_fPowerSlideSpeed) \
    X(m_fRotateSpeed) X(m_fTightRotateSpeed) X(m_fMouseRotateSpeed) X(m_fTiltSpeed) \
    X(m_fJumpRotateSpeedMin) X(m_fJumpRotateSpeedMax) \
    X(m_fGravity) X(m_fMinJumpPercent) \
    X(m_fSmallJumpHeightMin) X(m_fSmallJumpHeightMax) X(m_fSmallJumpDistance) \
    X(m_fLargeJumpHeightMin) X(m_fLargeJumpHeightMax) X(m_fLargeJumpDistance) X(m_fTimeBetweenJumps) \
    X(m_fSlowDownSpeed) X(m_fSlowToNormalSpeed) \
    X(m_fGrindJumpOffAngle) X(m_fSplineConnectDist) X(m_fGrindAngleLimiter) X(m_fGrindSnapToRadius) \
    X(m_fMaxPumpAngle) X(m_fTimeUntilStepOffBoard) X(m_fTimeUntilIdlePose) \
    X(m_fHardCollideSpeed) X(m_fRunOffSpeed) X(m_fFallHeight) \
    X(m_fRampRotationSpeed) X(m_fMinRampRotationAngle) X(m_fMaxRampRotationAirAngle) \
    X(m_fMaxRampRotationGroundAngle) X(m_fMaxVelocityToRampRotate) X(m_fTrickVertRequirement) \
    X(m_fMolassesTimePhysics) X(m_fMolassesTimeAnimation) X(m_fEasyBalanceTimeMin) X(m_fEasyBalanceTimeMax) \
    X(m_fFlipSpeedMin) X(m_fFlipSpeedMax) \
    X(m_fSuperOllieSmallJumpScale) X(m_fSuperOllieLargeJumpScale) \
    X(m_fMegaOllieSmallJumpScale) X(m_fMegaOllieLargeJumpScale) \
    X(m_fGrindControlSensitivity) X(m_fGrind_PosFeedback) X(m_fGrind_MaxBalanceSpeed) X(m_fGrind_InitVelocity) \
    X(m_fTrickListHUDUpdateTime) X(m_fFallAirDistance) X(m_fJuiceLeakFactor) X(m_fJuiceScoreMax) \
    X(m_fBalanceStickyTime) X(m_fPowerUpRespawnTime) X(m_fTimeBetweenGrinds)
// clang-format on

namespace zb_skateboarding {

/// For a skill from 0 to `kMaxSkill`; one beyond counts as the nearer end, so that no skill blends past the range. A
/// range whose ends are the wrong way round gives 0.
constexpr float SkillLerp(float min, float max, float skill) {
    static_assert(kMaxSkill == 10, "the blend takes a tenth of the skill");
    return min > max ? 0 : min + (max - min) * std::clamp(skill, 0.0f, kMaxSkill) * 0.1f;
}

/// The data file says what each member means.
class CPhysicsManager : public virtual IObject {
public:
    /// Reads "physics.xml" in `xmlFolder`. A missing or malformed file is fatal.
    [[nodiscard]] bool Init(std::string_view xmlFolder);

#define ZB_DECLARE_SCALAR(name) float name = 0;
    ZB_PHYSICS_SCALARS(ZB_DECLARE_SCALAR)
#undef ZB_DECLARE_SCALAR
    CVector3 m_vGrindSnapToOffset;
};

}  // namespace zb_skateboarding
