/*
 * Runs one step of rolling, jumping and falling. Update moves the body under gravity, lets
 * CheckContact resolve what it hit, and acts on the answer: a contact leads to a landing, a
 * collision or a bail, and no contact to trick air, a push-off, or sticking to the ground or
 * levelling out. Two fields carry data between these parts: the speed saved before the contacts
 * lets a landing give back what it took, and the last contact normal decides whether the skater
 * can control his speed in a later step.
 */
#include "game/physics/states/skate_state.h"

#include "game/base/data/animation_ids.h"
#include "game/base/game_events.h"
#include "game/base/util/game_util.h"
#include "game/physics/body/bumper.h"
#include "game/physics/physics_manager.h"

namespace zb_skateboarding {
namespace {

/// A contact normal nearer to the horizontal than this belongs to a wall.
constexpr float kWallElevation = Degrees(5.5f);
/// On a face steeper than this, leaving the top means vert air.
constexpr float kVertTilt = Degrees(65);
constexpr float kRampEdgeReach = 1000;

// Compared with the square of the vertical speed, so the hang covers speeds below about 141, both
// rising and falling.
constexpr float kHangSpeedSquared = 20000;
constexpr float kHangGravityShare = 0.2f;

constexpr float kStickReach = 40;
constexpr float kSharpestStickBend = Degrees(70);
constexpr float kLevelOutRate = 2.387324f * 1.15f;  // Of the remaining angle, per second.

}  // namespace

bool CSkaterPhysicsStateSkate::OnEnter() {
    BodyFlags& flags = Body().GetFlags();
    // The launched flag is not cleared here. It outlasts the change of state, until a landing.
    flags.grounded = flags.vertAir = flags.inAir = false;
    return true;
}

void CSkaterPhysicsStateSkate::Update(float seconds) {
    CSkaterPhysics& body = Body();
    body.LiftClear();
    body.UpdateFrames();
    body.RefreshVolumes();

    const CVector3 standing = body.GetPosition();
    const bool braked = CanControlSpeed() && body.ControlSpeed();
    body.ApplyImpulses(seconds);
    // Taken after the brake and the impulses, but before gravity and the contacts, so OnLanding
    // restores only what came after this point.
    m_fSpeedBeforeContacts = body.GetSpeed();
    body.Integrate(seconds, Tunables().m_fGravity, kAxisY * GravityScale());
    body.UpdateFrames();
    body.DetectRampAhead();

    const ContactCode code = CheckContact(seconds);
    if (braked && code == kGroundContact) {
        // A brake that has stopped the board holds it: the slope must not set it rolling again in the same step.
        // What lifted it off the surface stands.
        const CVector3& normal = body.GetSurfaceNormal();
        // Keeps only the part of the move along the normal. On level ground, a move of (3, 0.05,
        // 0) becomes (0, 0.05, 0).
        body.SetPosition(standing + normal * (body.GetPosition() - standing).Dot(normal));
        body.SetVelocity({});
    }
    // Only a skater who is already falling down gets here with kStuck. For others, CheckContact
    // has turned it into a bail.
    if (code == kStuck) Rider().OnResetAction();
    body.CheckGround(seconds);

    if (code != kNoContact) {
        OnContact(code);
        body.RampRotate(seconds);
    } else if (ShouldTakeOff()) {
        body.ChangeState(kPhysicsTrickAir);
    } else {
        if (ShouldPushOff()) PushOff();
        OnNoContact(seconds);
    }
    EndUpdate(seconds);
}

bool CSkaterPhysicsStateSkate::CanControlSpeed() const {
    // The contact normal may date from an earlier step. Its Y must be positive too, which rules
    // out overhangs; a normal 3 degrees above the horizontal still counts as a wall and denies
    // control.
    return !Body().IsInAir() && !Body().IsSteep() && m_vContactNormal.y > 0 &&
           AngleToPlane(kAxisY, m_vContactNormal) > kWallElevation;
}

float CSkaterPhysicsStateSkate::GravityScale() const {
    const float rise = Body().GetVelocity().y;
    // In trick air, a rise of 100 squares to 10000 and gives -0.2, while 150 squares to 22500 and
    // gives the full -1.
    return Body().IsInTrickAir() && rise * rise < kHangSpeedSquared ? -kHangGravityShare : -1;
}

// Leaving the top of a ramp.

bool CSkaterPhysicsStateSkate::ShouldTakeOff() const {
    CSkaterPhysics& body = Body();
    if (!Rider().IsPlayer() || GetTilt(body.GetSurfaceNormal()) < kVertTilt || body.IsWallAhead()) return false;
    // Holding forward is what separates the two ways off a ramp: without it he may take off into
    // trick air, with it he may push off.
    if (!body.IsInAir() || Rider().GetRiderInput().forward) return false;
    const EdgeHit coping = CGrindManager::FindNearestRampEdge(body.RefreshNearbyEdges(), body.GetPosition(),
                                                              kRampEdgeReach * kRampEdgeReach);
    return coping.edge && body.GetPosition().y >= coping.point.y;
}

// TestWall asks this as well and then ignores the wall, which would otherwise stop the body from
// crossing over the top.
bool CSkaterPhysicsStateSkate::ShouldPushOff() const {
    constexpr float kFeelerRadius = CSkaterPhysics::kSphereRadius + 10;
    constexpr float kFeelerReach = 40;

    CSkaterPhysics& body = Body();
    if (!Rider().IsPlayer() || GetTilt(body.GetSurfaceNormal()) < kVertTilt) return false;
    if (!body.IsInAir() || !Rider().GetRiderInput().forward) return false;
    return !body.SweepSphere(kFeelerRadius, kFeelerReach, body.GetSurfaceNormal());
}

void CSkaterPhysicsStateSkate::PushOff() {
    CSkaterPhysics& body = Body();
    // Replaces the whole velocity: at a speed of 600 he leaves at 300, against the face's normal.
    // The normal is read here, so it may be set upright only afterwards.
    body.SetVelocity(-Normalized(body.GetSurfaceNormal()) * (body.GetSpeed() / 2));
    body.SetSurfaceNormal(kAxisY);
}

// Without a contact.

void CSkaterPhysicsStateSkate::OnNoContact(float seconds) {
    BodyFlags& flags = Body().GetFlags();
    flags.grounded = false;
    // A launched body is neither pulled back to the ground nor levelled out.
    if (flags.launched) return;
    // An ollie must not stick, or the probe would take away its upward speed while the ground is
    // still in reach.
    const bool stuck = Rider().GetSkaterState() != SKATER_OLLIE && StickToGround();
    if (flags.inAir && !stuck) LevelOut(seconds);
}

bool CSkaterPhysicsStateSkate::StickToGround() {
    CSkaterPhysics& body = Body();
    const OrmoPtr<ICollData> ground = body.ProbeAlong(kStickReach, body.GetSurfaceNormal());
    if (!ground || ground->GetContactPoint().AngleTo(body.GetSurfaceNormal()) >= kSharpestStickBend) return false;

    // Only what carries the board away is taken. Without the rest, a drop would end in a slow hover to the ground.
    const CVector3& normal = ground->GetContactPoint();
    // Over level ground, (300, 50, 0) becomes (300, 0, 0), while (300, -50, 0) stays as it is.
    body.SetVelocity(body.GetVelocity() - normal * std::max(body.GetVelocity().Dot(normal), 0.0f));
    body.SetSurfaceNormal(normal);
    body.UpdateOrientation();
    return true;
}

void CSkaterPhysicsStateSkate::LevelOut(float seconds) {
    constexpr float kLevel = 0.001f;

    CSkaterPhysics& body = Body();
    const CVector3 forward = body.GetForward();
    const CVector3 normal = body.GetSurfaceNormal();
    // World up without its part along the board. Turning towards it only rolls the body about its
    // length and leaves the pitch alone.
    const CVector3 upright = Cross(Cross(forward, kAxisY), forward);
    const float angle = upright.AngleTo(normal);
    if (angle < kLevel) return;

    const float sign = Cross(normal, upright).Dot(forward) >= 0 ? 1.0f : -1.0f;
    CMatrix roll;
    // The rate is about 2.75 per second, so a step of 1/60 second takes off some 4.6% of the
    // angle: 40 degrees lose about 1.8. The turn slows as it nears upright.
    roll.Rotate(forward, sign * angle * kLevelOutRate * seconds, kCombineReplace);
    const CVector3 rolled = Normalized(Rotated(normal, roll));
    // About the skater's middle, so it is the board that swings.
    body.SetPosition(body.GetPosition() + (normal - rolled) * (body.GetBumper().GetHeight() / 2));
    body.SetSurfaceNormal(rolled);
}

// With one.

void CSkaterPhysicsStateSkate::OnContact(ContactCode code) {
    // A stuck step falls to the default and is not treated as a landing or a collision.
    switch (code) {
        case kGroundContact: return OnLanding();
        case kWallContact:
        case kOverhangContact:
        case kBumpContact: return OnCollision();
        case kBail: return OnBail();
        default: return;
    }
}

void CSkaterPhysicsStateSkate::OnLanding() {
    CSkaterPhysics& body = Body();
    IRider& rider = Rider();
    BodyFlags& flags = body.GetFlags();

    flags.inAir = false;
    const bool keepsSpeed = !m_bStartedInAir && (flags.onVert || body.CanPump());
    // A standing body has no direction to scale. Otherwise 480 left of 500 is raised to 500 again,
    // along the new direction.
    if (keepsSpeed && body.GetSpeed() < m_fSpeedBeforeContacts && !body.GetVelocity().IsZero()) {
        body.SetVelocity(Normalized(body.GetVelocity()) * m_fSpeedBeforeContacts);
    }
    body.CheckReversed();
    flags.grounded = true;
    flags.vertAir = flags.launched = false;

    const int32_t trick = rider.GetNewestTrick();
    if ((kGrabTricks.Contains(trick) || kFlipTricks.Contains(trick)) && rider.IsPerfectLanding()) {
        PostRiderEvent(CLASS_HUD, kHudPerfectLanding);
    }
    body.ClearAirSpin();

    // A queued state takes precedence, and the grind balance is then left as it is.
    if (const int32_t queued = rider.GetQueuedLandingState(); queued != kNoState) {
        rider.ChangeSkaterState(queued);
    } else if (rider.HasGrindBalance() && !IsGrindOrLipState(rider.GetSkaterState()) &&
               !kManualAnimations.Contains(rider.GetAnimationId())) {
        rider.ResetGrindBalance();
    }
    if (rider.GetAnimationId() == ANIMATION_OLLIE_IDLE) flags.ollieLanded = true;
}

void CSkaterPhysicsStateSkate::OnCollision() {
    const CSkaterPhysics& body = Body();
    const int32_t animation = Rider().GetAnimationId();
    const int32_t state = Rider().GetSkaterState();
    if (kCollideAnimations.Contains(animation) || kBailAnimations.Contains(animation)) return;
    if (state == SKATER_OLLIE || state == kSkaterStateLanding) return;

    // By the speed that he was going for: the wall has already taken what he had.
    const bool hard = body.GetTargetSpeed() > Tunables().m_fHardCollideSpeed;
    // With forward +Z and surface normal +Y the cross product is -X, so a wall whose normal points
    // to +X lies on the right.
    const bool onRight = Cross(body.GetForward(), body.GetSurfaceNormal()).Dot(m_vContactNormal) < 0;
    PostRiderEvent(CLASS_SKATER, SKATER_EVENT_COLLIDE, hard);
    if (hard) {
        Rider().PlayAnimation(onRight ? ANIMATION_COLLIDE_HARD_RIGHT : ANIMATION_COLLIDE_HARD_LEFT);
    } else {
        Rider().PlayAnimation(onRight ? ANIMATION_COLLIDE_SOFT_RIGHT : ANIMATION_COLLIDE_SOFT_LEFT);
    }
}

void CSkaterPhysicsStateSkate::OnBail() {
    Rider().FailCombo();
    PostRiderEvent(CLASS_SKATER, SKATER_EVENT_FALL_DOWN, Body().IsHardLanding());
    Body().SetSurfaceNormal(m_vContactNormal);
}

}  // namespace zb_skateboarding
