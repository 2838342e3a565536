#include "game/physics/states/trick_air_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/physics/physics_manager.h"

namespace zb_skateboarding {
namespace {

/// How wide a gap between two ramp edges the body still crosses.
constexpr float kEdgeGap = 50;
/// How far the drawn body stands up at most, from lying out from the face: short of upright, leaning in over the ramp.
constexpr float kMostRighting = Degrees(75);
/// How long after leaving the coping he stands up that far, and how long before coming back to it he starts to lie
/// back.
constexpr float kRightingSeconds = 0.3f;

}  // namespace

bool CSkaterPhysicsStateTrickAir::OnEnter() {
    CSkaterPhysics& body = Body();
    body.GetFlags().vertAir = true;
    const EdgeHit coping = CGrindManager::FindNearestRampEdge(body.RefreshNearbyEdges(), body.GetPosition(),
                                                              std::numeric_limits<float>::max());
    if (!coping.edge) return false;

    m_bTookOff = true;
    m_ride = {coping.edge, coping.position};
    m_vTarget = coping.point;
    const CVector3 across = Cross(body.GetForward(), body.GetSurfaceNormal());
    if (const auto crossing = coping.edge->IntersectPlane(body.GetPosition(), across)) MoveToPoint(*crossing);
    return true;
}

void CSkaterPhysicsStateTrickAir::Update(float seconds) {
    CSkaterPhysics& body = Body();
    if (!m_bTookOff) return body.ChangeState(kPhysicsSkate);

    body.RefreshNearbyEdges();
    body.Integrate(seconds, Tunables().m_fGravity, -kAxisY);
    if (!m_ride.GetEdge() || !FollowEdge(seconds)) FindAnotherEdge();
    body.UpdateFrames();

    if (const ContactCode code = CheckContact(seconds); code != kNoContact) {
        body.RestoreStepStart();
        OnContact(code);
        body.ChangeState(kPhysicsSkate);
    } else {
        FollowRampSurface(seconds);
    }
    body.CheckGround(seconds);
    EndUpdate(seconds);
}

bool CSkaterPhysicsStateTrickAir::FollowEdge(float seconds) {
    for (int hop = 0; hop < kMaxEdgeHopsPerStep; ++hop) {
        const AdvanceResult step = m_ride.Advance(seconds, Body().GetMotion(), Tunables());
        if (step.code == kStillOnEdge) {
            MoveToPoint(step.motion.position);
            return true;
        }
        CEdgeRide next =
            CGrindManager::FindConnection(*m_ride.GetEdge(), step, kEdgeRamp, Body().GetNearbyEdges(), Tunables());
        if (!next.GetEdge()) break;
        m_ride = std::move(next);
        Grinds().SetCurrentEdge(m_ride.GetEdge());
        seconds = step.timeLeft;
    }
    m_pLastEdge = m_ride.GetEdge();
    return false;
}

void CSkaterPhysicsStateTrickAir::FindAnotherEdge() {
    const EdgeHit found =
        CGrindManager::FindNearestRampEdge(Body().GetNearbyEdges(), m_vTarget, kEdgeGap * kEdgeGap, m_pLastEdge);
    m_ride = {found.edge, found.position};
    if (found.edge) return MoveToPoint(found.point);
    m_vTarget.x = Body().GetPosition().x;
    m_vTarget.z = Body().GetPosition().z;
}

void CSkaterPhysicsStateTrickAir::MoveToPoint(const CVector3& point) {
    m_vTarget = point;
    const CVector3 abovePoint(point.x, Body().GetPosition().y, point.z);
    Body().SetPosition(abovePoint + GetRampOutward() * CSkaterPhysics::kGroundReach);
}

float CSkaterPhysicsStateTrickAir::GetRighting() const {
    // Under gravity alone the body passes the coping's height as fast going up as coming down, so its present motion
    // tells the time since it left and until it is back, whichever is the shorter.
    const float gravity = std::abs(Tunables().m_fGravity);
    const CSkaterPhysics& body = Body();
    const float rise = body.GetVelocity().y;
    const float height = std::max(body.GetPosition().y - m_vTarget.y, 0.0f);
    const float speedAtCoping = std::sqrt(rise * rise + 2 * gravity * height);
    const float share = std::clamp((speedAtCoping - std::abs(rise)) / gravity / kRightingSeconds, 0.0f, 1.0f);
    return kMostRighting * share * share * (3 - 2 * share);
}

CVector3 CSkaterPhysicsStateTrickAir::GetRampOutward() const {
    const CVector3 sideways = Normalized(Cross(m_ride.GetTangent(), kAxisY));
    return sideways.Dot(Body().GetSurfaceNormal()) < 0 ? -sideways : sideways;
}

void CSkaterPhysicsStateTrickAir::FollowRampSurface(float seconds) {
    CSkaterPhysics& body = Body();
    if (const CVector3 outward = GetRampOutward(); !outward.IsZero()) body.SetSurfaceNormal(outward);
    body.RampRotate(seconds);
    body.SetVelocity(body.GetVelocity() - ProjectedOnto(body.GetVelocity(), body.GetSurfaceNormal()));
}

}  // namespace zb_skateboarding
