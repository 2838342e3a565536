// The contact test of the rolling and the trick-air states.
#include <algorithm>
#include <cmath>

#include "game/base/game_events.h"
#include "game/base/util/game_util.h"
#include "game/physics/body/bumper.h"
#include "game/physics/level/skater_collision_mgr.h"
#include "game/physics/physics_manager.h"
#include "game/physics/states/skate_state.h"

namespace zb_skateboarding {
namespace {

constexpr int kMaxPasses = 1000;
/// Kept between the body and what it touched, so that the next sweep starts outside.
constexpr float kSkin = 0.05f;
constexpr float kAirWallRebound = 10;
constexpr float kHardBumpSpeed = 1000;

constexpr float kFloorTilt = Degrees(20);
constexpr float kBailBend = Degrees(70);
constexpr float kWallLean = Degrees(4);
constexpr float kHeadOnWall = Degrees(85);
constexpr float kHeadOnBump = Degrees(170);
constexpr float kFrontBumpTurnShare = 0.0625f;
constexpr float kRearBumpTurnShare = 0.125f;

}  // namespace

auto CSkaterPhysicsStateSkate::CheckContact(float seconds) -> ContactCode {
    CSkaterPhysics& body = Body();
    m_bBail = false;
    m_bStartedInAir = body.IsInAir();

    ContactCode last = kNoContact;
    for (int pass = 0; last != kStuck; ++pass) {
        OrmoPtr<ICollData> hit = body.GetWorld().collision->FindNearestHit(body.GetSphere());
        // In a ramp's curve the skater's upper body comes near faces that the board will ride.
        ContactCode code = body.IsOnVert() || body.IsRampAhead() ? kNoContact : TestWall(seconds, hit);
        if (code == kNoContact) code = TestGround(seconds, hit);
        if (code == kNoContact) code = ProcessBumps(seconds, hit);
        if (code == kNoContact) break;

        m_vContactNormal = hit->GetContactPoint();
        body.LiftClear();
        body.UpdateFrames();
        body.RefreshVolumes();
        seconds *= 1 - hit->GetTimeOfImpact();
        const Motion motion = body.GetMotion();
        body.Integrate(seconds, motion.gravityMagnitude, motion.gravityDir);
        body.UpdateFrames();
        last = pass < kMaxPasses ? code : kStuck;
    }
    // The rest of a stuck step was never tested, and may lead through the floor.
    if (last == kStuck) body.RestoreStepStart();

    if ((m_bBail || last == kStuck) && Rider().GetSkaterState() != kSkaterStateFallDown) {
        Rider().ChangeSkaterState(kSkaterStateFallDown);
        return kBail;
    }
    return last;
}

auto CSkaterPhysicsStateSkate::TestWall(float seconds, OrmoPtr<ICollData>& hit) -> ContactCode {
    CSkaterPhysics& body = Body();
    if (Rider().GetSkaterState() == kSkaterStateFallDown) return kNoContact;
    const OrmoPtr<ICollData> wall = body.GetBumper().FindNearestHit();
    if (!wall || IsFloorFromSteep(*wall) || ShouldPushOff()) return kNoContact;
    if (hit && hit->GetTimeOfImpact() < wall->GetTimeOfImpact()) return kNoContact;

    hit = wall;
    const ICollSphere& sphere = *body.GetSphere();
    RewindTo(*wall, seconds, Lerp(sphere.GetPrevPosition(), sphere.GetPosition(), wall->GetTimeOfImpact()));

    // The wall's normal, laid into the plane that the board rolls on.
    const CVector3 normal = body.GetSurfaceNormal();
    const CVector3 alongWall = Cross(wall->GetContactPoint(), normal);
    const bool parallel = alongWall.IsZero();
    const CVector3 away = Normalized(Cross(normal, parallel ? Cross(body.GetForward(), normal) : alongWall));
    if (!parallel) {
        TurnAlongWall(away);
        body.UpdateOrientation();
    }
    AlignToSurface(away);

    if (normal.Dot(wall->GetContactPoint()) < 0) return kOverhangContact;
    if (body.IsInAir()) {
        PushAlong(away, kAirWallRebound);
        body.SetSurfaceNormal(kAxisY);
    }
    return kWallContact;
}

auto CSkaterPhysicsStateSkate::TestGround(float seconds, const ICollData* hit) -> ContactCode {
    if (!hit) return kNoContact;
    CSkaterPhysics& body = Body();
    // For the bail that it marks; this step needs no answer.
    (void)IsFloorFromSteep(*hit);
    RewindTo(*hit, seconds, hit->GetPositionA());
    if (IsUprightWall(*hit)) {
        AcceptWallContact(*hit, kOverhangContact);
        return kOverhangContact;
    }

    AlignToSurface(hit->GetContactPoint());
    body.SetSurfaceNormal(hit->GetContactPoint());
    body.UpdateOrientation();
    if (body.IsInAir()) body.SetLandingVelocity(body.GetStepStart().velocity);
    return kGroundContact;
}

auto CSkaterPhysicsStateSkate::ProcessBumps(float seconds, OrmoPtr<ICollData>& hit) -> ContactCode {
    std::vector<OrmoPtr<ICollData>>& bumps = Body().GetCollisionRecords();
    const auto bump = std::ranges::find_if(bumps, [&](const ICollData* record) { return IsUprightWall(*record); });
    hit = bump != bumps.end() ? *bump : nullptr;
    bumps.clear();
    if (!hit) return kNoContact;

    RewindTo(*hit, seconds, hit->GetPositionA());
    AcceptWallContact(*hit, kBumpContact);
    PostRiderEvent(CLASS_SKATER, SKATER_EVENT_COLLIDE, Body().GetSpeed() > kHardBumpSpeed);
    return kBumpContact;
}

/// A skater who lies on a wall and meets the floor falls, so this also calls for the bail.
bool CSkaterPhysicsStateSkate::IsFloorFromSteep(const ICollData& hit) {
    const CVector3& normal = hit.GetContactPoint();
    const bool floorFromSteep = normal.AngleTo(Body().GetSurfaceNormal()) > kBailBend && GetTilt(normal) < kFloorTilt;
    m_bBail |= floorFromSteep;
    return floorFromSteep;
}

/// To a board that is itself on its side, the same face is ground.
bool CSkaterPhysicsStateSkate::IsUprightWall(const ICollData& hit) const {
    return AngleToPlane(kAxisY, hit.GetContactPoint()) < kWallLean &&
           AngleToPlane(kAxisY, Body().GetSurfaceNormal()) >= kFloorTilt;
}

void CSkaterPhysicsStateSkate::RewindTo(const ICollData& hit, float seconds, const CVector3& position) {
    Body().RestoreStepStart();
    Body().Integrate(hit.GetTimeOfImpact() * seconds, Tunables().m_fGravity, kAxisY * GravityScale(), &position);
}

void CSkaterPhysicsStateSkate::AcceptWallContact(const ICollData& hit, ContactCode code) {
    CSkaterPhysics& body = Body();
    const CVector3& normal = hit.GetContactPoint();
    if (code == kBumpContact) {
        TurnFromBump(normal);
    } else {
        TurnAlongWall(normal);
    }
    body.UpdateOrientation();

    CVector3 velocity = ProjectedOnto(body.GetVelocity(), body.GetForward());
    if (!body.ProbeAlong(CSkaterPhysics::kGroundReach, kAxisY)) velocity.y = body.GetVelocity().y;
    body.SetVelocity(velocity);
    PushAlong(normal, kSkin);
}

void CSkaterPhysicsStateSkate::TurnAlongWall(const CVector3& normal) {
    const CVector3& forward = Body().GetForward();
    const float turn = forward.AngleTo(normal) - kPi / 2;
    // Head on, either way would do. Keeping to the last one gets the board out of a corner.
    TurnAway(std::abs(turn) > kHeadOnWall ? m_bWallSide : Cross(normal, forward).y > 0, turn);
}

void CSkaterPhysicsStateSkate::TurnFromBump(const CVector3& normal) {
    const CVector3& forward = Body().GetForward();
    const float angle = normal.AngleTo(forward);
    if (angle >= kHeadOnBump) {
        m_bWallSide = false;
    } else if (angle >= kPi / 2) {
        const CVector3 mirrored = forward - ProjectedOnto(forward, normal) * 2;
        TurnAway(Cross(mirrored, forward).y > 0, forward.AngleTo(mirrored) * kFrontBumpTurnShare);
    } else {
        TurnAway(Cross(normal, forward).y > 0, angle * kRearBumpTurnShare);
    }
}

void CSkaterPhysicsStateSkate::TurnAway(bool clockwise, float radians) {
    m_bWallSide = clockwise;
    Body().SetHeading(Body().GetHeading() + (clockwise ? -radians : radians));
}

/// Wheels neither slip sideways nor sink, so both the velocity and the pull of the slope keep only their part along the
/// board.
void CSkaterPhysicsStateSkate::AlignToSurface(const CVector3& normal) {
    Motion& motion = Body().GetMotion();
    const CVector3 across = Cross(normal, Body().GetForward());
    const CVector3 along = across.IsZero() ? CVector3() : Normalized(Cross(across, normal));
    if (!along.IsZero()) motion.velocity = ProjectedOnto(motion.velocity, along);

    const CVector3 downhill = Cross(normal, Cross(normal, kAxisY));
    motion.gravityDir = downhill.IsZero() ? CVector3() : ProjectedOnto(Normalized(downhill), along);
    motion.gravityMagnitude = GetSlopeGravity(normal, Tunables().m_fGravity);
    PushAlong(normal, kSkin);
}

/// Never downwards, where the floor is.
void CSkaterPhysicsStateSkate::PushAlong(const CVector3& normal, float distance) {
    Body().GetMotion().position += Normalized({normal.x, std::max(normal.y, 0.0f), normal.z}) * distance;
}

}  // namespace zb_skateboarding
