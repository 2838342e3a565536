// The body's life, its update, its motion and its frames. Its probes and its ramp and edge moves are in body/.
#include "game/physics/skater_physics.h"

#include <algorithm>
#include <cmath>

#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/base/data/animation_ids.h"
#include "game/base/game_env.h"
#include "game/base/level.h"
#include "game/physics/body/bumper.h"
#include "game/physics/body/posture_rig.h"
#include "game/physics/level/skater_collision_mgr.h"
#include "game/physics/physics_manager.h"
#include "game/physics/states/physics_state.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

constexpr float kFullTurn = 2 * kPi;
constexpr float kCapsuleCentre = 0.7f;  // Of the skater's height.
constexpr uint32_t kSkaterGiveMask = 1;

constexpr float kStopSpeed = 91.44f;  // cm/s: three feet a second.
constexpr float kHardLandingSpeed = 1000;
constexpr float kFramesPerSecond = 60;
constexpr float kTightTurnSpeedShare = 0.35f;
constexpr float kPushRate = 1.25f;  // Of the missing speed, per second.
constexpr float kLeastPush = 5;     // cm/s^2

// About 8.12 per second: a step of 1/60 s closes some 13.5% of the angle, so a 40 degree gap
// shrinks by about 5.4 degrees first and by less each step after.
constexpr float kUpEaseRate = 2.3873241f * 3.4f;  // Of the remaining angle, per second.
constexpr float kNoLeanSpeed = 1300;
constexpr float kLongFallProbe = 5000;

/// Turned by the heading, then tilted onto `up`.
CMatrix MakeOrientation(float heading, const CVector3& up) {
    CMatrix orientation;
    orientation.Rotate(kAxisY, heading, kCombineReplace);
    if (!IsWorldUp(up)) orientation.RotateOnto(kAxisY, up, kCombineAfter);
    return orientation;
}

/// `up` turned towards the world's up by `angle`, and no further.
CVector3 StandUp(const CVector3& up, float angle) {
    // The axis is zero when `up` is parallel to the world's up, where no turning axis exists, so
    // `up` comes back unchanged.
    const CVector3 axis = Cross(up, kAxisY);
    if (angle <= 0 || axis.IsZero()) return up;
    CMatrix turn;
    turn.Rotate(Normalized(axis), std::min(angle, up.AngleTo(kAxisY)), kCombineReplace);
    return Normalized(Rotated(up, turn));
}

}  // namespace

PhysicsWorld PhysicsWorld::Of(IGameEnv& env) {
    const Level& level = env.GetLevel();
    // The values fill PhysicsWorld in the order of its members, so the two must be changed
    // together.
    return {env.Find<CPhysicsManager>(), env.Find<CSkaterCollisionMgr>(), env.Find<CGrindManager>(),    level.scene,
            level.tunables.m_vInitPos,   level.tunables.m_fInitRotAngle,  level.tunables.m_fResetHeight};
}

CSkaterPhysics::CSkaterPhysics() {
    m_stateFactory = CreateObject<CSkaterPhysicsStateFactory>();
}

CSkaterPhysics::~CSkaterPhysics() {
    // The world arrives in Init, before the volumes are created, so a body without one has nothing
    // to take back.
    if (!m_world.collision) return;
    if (const OrmoPtr<IObjectSceneFile> scene = m_world.scene.Lock()) {
        (void)scene->RemoveCollisionVolume(m_capsule);  // Not listed is as good as removed.
    }
    for (const ICollisionVolume* volume :
         std::initializer_list<ICollisionVolume*>{m_sphere, m_capsule, m_probe, m_sweepSphere}) {
        m_world.collision->GetCollisionMgr().RemoveVolume(volume);
    }
}

void CSkaterPhysics::Init(IRider& rider, IClump* model, const BodyShape& shape, PhysicsWorld world) {
    ORMO_CHECK_MSG(world.tunables && world.collision && world.grinds, "a world without %s",
                   !world.tunables    ? "tunables"
                   : !world.collision ? "collision"
                                      : "grinds");
    m_rider = &rider;
    m_model = model;
    // The order matters from here: CreateVolumes reads m_world, and Reset refreshes the volumes
    // and writes the model's frame, so the world, the model and the volumes must be in place
    // first.
    m_world = std::move(world);
    if (model) m_posture = CreateObject<CPostureRig>(*model);
    CreateVolumes(shape);
    Reset();
    AddStateStack();
    PushState(kPhysicsReady);
}

void CSkaterPhysics::CreateVolumes(const BodyShape& shape) {
    ICollisionMgr& manager = m_world.collision->GetCollisionMgr();
    m_sphere = manager.CreateSphereVolume({}, kSphereRadius);
    // The volumes get the addresses of the body's own matrices. UpdateFrames has to rewrite these
    // before a refresh, or the volumes would stay at the old placement.
    m_sphere->SetFrame(&m_mWorld);
    m_bumper = CreateObject<CBumper>();
    m_bumper->Init(*m_world.collision, m_mWorld, shape.height, shape.radius);

    // The centre lies up the body's own axis: for a height of 180 it is 126 above the position.
    m_capsule = manager.CreateCapsuleVolume(kAxisY * (kCapsuleCentre * shape.height), shape.radius, shape.height);
    m_capsule->SetFrame(&m_mWorld);
    m_capsule->SetOrientation(&m_mRotation);
    m_capsule->SetOwner(kSkaterGiveMask);
    if (const OrmoPtr<IObjectSceneFile> scene = m_world.scene.Lock()) {
        (void)scene->AddCollisionVolume(m_capsule, m_model);  // Listed already is as good.
    }

    m_probe = manager.CreateLineVolume({}, kAxisX);
    m_sweepSphere = manager.CreateSphereVolume({}, kSphereRadius);
    m_sweepSphere->AttachFrame(&m_mSweepEnd);
}

void CSkaterPhysics::Reset(const CVector3* position, const CVector3* look, const CVector3* normal) {
    if (look) {
        // The turn is measured on the level, or a board that stood on a ramp would come out askew.
        const CVector3 forward = MakeOrientation(m_fHeading, kAxisY).GetAt();
        const float turn = forward.AngleTo(*look);
        // AngleTo gives no sign, so the cross product's y supplies it, and the added half turn
        // makes the body face against `look`. From heading 0 (+Z) with `look` along +X, the turn
        // is +90 degrees and the heading becomes 270, which faces -X.
        SetHeading(m_fHeading + (Cross(forward, *look).y < 0 ? -turn : turn) + kPi);
    } else {
        SetHeading(m_world.startHeading);
    }
    if (normal) SetSurfaceNormal(*normal, true);
    m_motion.position = position ? *position : m_world.startPosition;
    m_motion.velocity = {};
    ++m_resets;
    m_motion.gravityDir = -kAxisY;
    // Copied once position, velocity and gravity are set, so that RestoreStepStart cannot bring
    // back the motion from before the reset.
    m_stepStart = m_motion;
    m_vCollisionRecords.clear();

    UpdateOrientation();
    BeginStep();
    UpdateModel();
}

void CSkaterPhysics::Update(float seconds) {
    // Comes before the state moves the body, so that the sweeps start from the present placement,
    // even if SetPosition changed it since the last update.
    BeginStep();
    IStateMachine::Update(seconds);
    // A bump that this step had no use for would later pull the body back to where it happened.
    m_vCollisionRecords.clear();

    DetectVert();
    CloseLandedCombo();
    WatchLongFall();
    // Ground without a texture, and the triangles of a model, name no surface: the one ridden before still holds.
    if (const auto surface = m_world.collision->GetCollisionMgr().GetLastSurfaceName()) m_strSurface = *surface;
}

void CSkaterPhysics::BeginStep() {
    UpdateFrames();
    RefreshVolumes();
    // RefreshVolumes leaves the capsule out, so a state that refreshes in the middle of a step
    // does not move the capsule's start along.
    m_capsule->UpdateTransform();
}

void CSkaterPhysics::CloseLandedCombo() {
    if (m_flags.inAir || !m_flags.grounded || !m_rider->HasOpenCombo()) return;
    // A grab state or a running balance keeps the combo open on the ground. The test is repeated
    // each update, so the combo closes once both have ended.
    if (!kGrabTricks.Contains(m_rider->GetSkaterState()) && !m_rider->HasGrindBalance()) m_rider->CloseCombo();
}

void CSkaterPhysics::WatchLongFall() {
    const int32_t state = m_rider->GetSkaterState();
    if (IsGrindOrLipState(state) || kSkitchTricks.Contains(state)) return;

    // ProbeAlong looks against its direction, so the up axis makes it search downwards.
    const bool groundBelow = ProbeAlong(kLongFallProbe, kAxisY) != nullptr;
    const int32_t animation = m_rider->GetAnimationId();
    if (animation == ANIMATION_FALL_AIR_FORWARDS || animation == ANIMATION_FALL_AIR_BACKWARDS) {
        if (groundBelow) m_rider->PlayAnimation(ANIMATION_STAND);
    } else if (groundBelow) {
        m_fFallStartHeight.reset();
    } else if (!m_fFallStartHeight) {
        // The first update without ground below only notes the height. With a fall distance of 400
        // and a start at 900, the animation begins once the body is below 500; ground found on the
        // way clears the start.
        m_fFallStartHeight = m_motion.position.y;
    } else if (*m_fFallStartHeight - m_motion.position.y > GetTunables().m_fFallAirDistance) {
        m_rider->PlayAnimation(m_vForward.y < 0 ? ANIMATION_FALL_AIR_FORWARDS : ANIMATION_FALL_AIR_BACKWARDS);
        m_fFallStartHeight.reset();
    }
}

// Motion.

void CSkaterPhysics::Integrate(float seconds, float gravity, const CVector3& gravityDir, const CVector3* position) {
    // Saved before anything changes, because the vert rule below compares against it and
    // RestoreStepStart returns to it.
    m_stepStart = m_motion;
    m_motion.gravityMagnitude = std::abs(gravity);
    m_motion.gravityDir = gravityDir;
    // Velocity changes first and the position then uses the new value: gravity of 980 over 1/60 s
    // adds about 16.3 cm/s, which already counts in this step's travel.
    m_motion.velocity += gravityDir * (seconds * m_motion.gravityMagnitude);

    // On vert, gravity turns the board but never slows it: that is what makes the air above a ramp so big.
    if (!m_flags.inAir && m_flags.onVert && m_motion.velocity.LengthSquared() < m_stepStart.velocity.LengthSquared()) {
        m_motion.velocity = Normalized(m_motion.velocity) * m_stepStart.velocity.Length();
    }
    m_motion.position = position ? *position : m_stepStart.position + m_motion.velocity * seconds;
}

void CSkaterPhysics::ApplyImpulses(float seconds) {
    for (const CVector3& impulse : m_vImpulses) m_motion.velocity += impulse * seconds;
    // Each impulse acts for one step only. Clearing keeps the vector's capacity, so later pushes
    // need no new memory.
    m_vImpulses.clear();
}

void CSkaterPhysics::StopMotion() {
    m_motion.velocity = {};
    m_motion.gravityDir = {};
    // The vertical part of the waiting impulses survives the stop and still acts at the next
    // ApplyImpulses.
    for (CVector3& impulse : m_vImpulses) impulse.x = impulse.z = 0;
}

float CSkaterPhysics::GetTargetSpeed() const {
    const CPhysicsManager& tunables = GetTunables();
    const RiderInput input = m_rider->GetRiderInput();
    const float skill = m_rider->GetSpeedSkill();
    const float normal = SkillLerp(tunables.m_fNormalSpeedMin, tunables.m_fNormalSpeedMax, skill);

    // The order of these cases is their priority, so a tight turn limits even a boosted rider.
    // With a normal speed of 1000 the limit is 350; a slower board keeps its own speed as the
    // target.
    if (input.IsBackHeldWhileTurning()) return std::min(GetSpeed(), kTightTurnSpeedShare * normal);
    if (m_rider->IsBoosted()) return m_fBoostSpeed;
    if (IsGrindOrLipState(m_rider->GetSkaterState())) {
        return SkillLerp(tunables.m_fGrindSpeedMin, tunables.m_fGrindSpeedMax, skill);
    }
    if (input.crouch) return SkillLerp(tunables.m_fCrouchedSpeedMin, tunables.m_fCrouchedSpeedMax, skill);
    // Without forward held the target is never above the present speed, so the board coasts: at
    // 600 with a normal speed of 1000 nothing is missing, while at 1200 it is 200 too fast.
    return input.forward ? normal : std::min(GetSpeed(), normal);
}

bool CSkaterPhysics::ControlSpeed() {
    const int32_t state = m_rider->GetSkaterState();
    if (state == kSkaterStateReady) return false;
    const RiderInput input = m_rider->GetRiderInput();
    const float speed = GetSpeed();
    // Capped at one frame's worth of the difference, so that a step never overshoots.
    const auto capped = [](float acceleration, float difference) {
        return std::min(acceleration, difference * kFramesPerSecond);
    };

    if ((input.back && input.braking) || state == SKATER_CASPER_SLIDE_FLATLAND) {
        // Below this speed the board is stopped outright instead of being braked in ever smaller
        // steps.
        if (speed < kStopSpeed) {
            StopMotion();
            return true;
        }
        AddImpulse(-m_vForward * capped(GetTunables().m_fSlowDownSpeed, speed));
        return false;
    }

    const float missing = GetTargetSpeed() - speed;
    if (missing > 0 && !input.IsBackHeldWhileTurning()) {
        // With 400 missing the push is 500 cm/s^2. With 2 missing the rate gives 2.5, which the
        // least push raises to 5, so the last bit of speed does not take forever.
        AddImpulse(m_vForward * capped(std::max(kPushRate * missing, kLeastPush), missing));
    } else if (missing < 0 && m_vForward.y >= 0 && !m_rider->IsBoosted()) {
        AddImpulse(-m_vForward * capped(GetTunables().m_fSlowToNormalSpeed, -missing));
    }
    return false;
}

bool CSkaterPhysics::IsHardLanding() const {
    return m_vLandingVelocity.y < -kHardLandingSpeed;
}

// Heading and frames.

void CSkaterPhysics::SetHeading(float heading) {
    // fmod keeps the sign of its input, so a negative heading needs the full turn added below:
    // -0.5 becomes about 5.78.
    m_fHeading = heading > kFullTurn || heading < 0 ? std::fmod(heading, kFullTurn) : heading;
    if (m_fHeading < 0) m_fHeading += kFullTurn;
}

void CSkaterPhysics::Rotate(float radians) {
    // Spin adds up without wrapping, so two full turns count as 4 pi although the heading ends
    // where it began.
    if (m_flags.inAir) AddAirSpin(radians);
    SetHeading(m_fHeading + radians);
}

void CSkaterPhysics::AddAirSpin(float radians) {
    m_bSpinPositive = radians > 0;
    m_fAirSpin += radians;
}

void CSkaterPhysics::CheckReversed() {
    // Only the motion along the board counts; a board that slides exactly sideways is not
    // reversed.
    const CVector3 alongBoard = ProjectedOnto(m_motion.velocity, m_vForward);
    m_flags.headingReversed = !alongBoard.IsZero() && alongBoard.Dot(m_vForward) < 0;
    // Uses SetHeading rather than Rotate, so the half turn never counts as air spin. m_vForward
    // still shows the old nose until UpdateOrientation.
    if (m_flags.headingReversed) SetHeading(m_fHeading + kPi);
}

void CSkaterPhysics::SetSurfaceNormal(const CVector3& normal, bool alsoUp) {
    m_vNormal = normal;
    if (alsoUp) m_vUp = m_vModelUp = normal;
}

void CSkaterPhysics::EaseUp(float seconds) {
    constexpr float kAligned = 0.001f;
    if (IsSameVector(m_vUp, m_vNormal, kAligned)) return;
    const float angle = m_vUp.AngleTo(m_vNormal);
    CMatrix turn;
    // The cap matters in steps longer than about 0.12 s, where the rate alone would carry the up
    // vector past the normal.
    turn.Rotate(Cross(m_vUp, m_vNormal), std::min(angle, angle * kUpEaseRate * seconds), kCombineReplace);
    m_vUp = Normalized(Rotated(m_vUp, turn));
}

void CSkaterPhysics::UpdateOrientation() {
    // The board takes the normal at once, while the drawn model follows the eased m_vUp.
    m_mOrientation = MakeOrientation(m_fHeading, m_vNormal);
    m_vForward = m_mOrientation.GetAt();
}

void CSkaterPhysics::SetOrientation(const CMatrix& rotation, const CVector3& forward) {
    m_mOrientation = CMatrix(rotation.GetRight(), rotation.GetUp(), rotation.GetAt(), {});
    m_vForward = forward;
}

void CSkaterPhysics::UpdateFrames() {
    m_mRotation = m_mWorld = m_mOrientation;
    m_mWorld.SetPos(m_motion.position);
}

void CSkaterPhysics::UpdateModel(float righting) {
    // Starts from the board's up each time, so righting does not build up over calls. It comes
    // before the model check because GetUp must hold without a model too.
    m_vModelUp = StandUp(Normalized(m_vUp), righting);
    if (!m_model) return;
    CMatrix placement = MakeOrientation(m_fHeading, m_vModelUp);
    // The drop runs along the model's own up, so the feet stay in place while the model is
    // righted.
    placement.SetPos(m_motion.position - m_vModelUp * m_fModelDrop);
    m_model->GetFrame()->SetMatrix(placement);
}

void CSkaterPhysics::RefreshVolumes() {
    m_sphere->UpdateTransform();
    m_bumper->Refresh();
}

// Posture.

void CSkaterPhysics::UpdateIkTargets() {
    if (m_posture) m_posture->UpdateIkTargets();
}

void CSkaterPhysics::UpdateUpright(float seconds) {
    if (!m_posture) return;
    float lean = 0;
    if (!m_flags.inAir && !m_rider->IsAttached()) {
        const float speed = GetSpeed();
        // Gives 1 at a standstill, about 0.71 at 650 and 0 from 1300 upwards; the clamp keeps
        // higher speeds from going negative.
        lean = std::sin(std::max(0.0f, 1 - speed / kNoLeanSpeed) * kPi / 2);
        if (speed > 0) lean = std::max(lean, 1 - m_motion.velocity.y / speed);
    }
    m_posture->UpdateUpright(seconds, lean, m_vModelUp);
}

}  // namespace zb_skateboarding
