/*
 * Holds the body on an edge, either grinding along it or standing still on it as a lip. Both
 * states refresh the nearby edges on entry and then mount, which makes the ride's edge the current
 * one and sets the sphere above a point of it. A grind advances its ride each step and hops to
 * connecting edges, and goes back to skating when none is found. A lip looks up its own edge on
 * entry and never moves along it.
 */
#include "game/physics/states/edge_states.h"

#include <algorithm>
#include <cmath>

#include "game/base/data/camera_ids.h"
#include "game/base/game_events.h"
#include "game/physics/physics_manager.h"

namespace zb_skateboarding {
namespace {

/// A little more than on the ground, so that the edge meets the trucks rather than the wheels.
constexpr float kEdgeModelDrop = 10;
constexpr float kEdgeClearance = 0.0005f;
/// Keeps the body near an edge that runs straight up.
constexpr float kLeastEdgeSine = 0.1f;

}  // namespace

bool ISkaterPhysicsStateGrind::OnEnter() {
    Body().RefreshNearbyEdges();
    return true;
}

// The body's ride must hold its edge before this is called, since the tangent is read from it.
// Enter has already set the model drop to the sphere's radius, so the value put here wins.
void ISkaterPhysicsStateGrind::Mount(const CVector3& point) {
    Body().SetModelDrop(kEdgeModelDrop);
    Grinds().SetCurrentEdge(Body().GetRide().GetEdge());
    Body().SetSurfaceNormal(kAxisY, true);
    PlaceOnEdge(point);
}

void ISkaterPhysicsStateGrind::PlaceOnEdge(const CVector3& point) {
    // Above a sloping line the sphere's centre must rise by radius / sine to touch it. A level
    // edge gives one radius, one at 30 degrees from the vertical gives two, and the least sine
    // stops this at ten.
    const float sine = std::max(std::sin(GetTilt(Body().GetRide().GetTangent())), kLeastEdgeSine);
    Body().SetPosition(point + kAxisY * (CSkaterPhysics::kSphereRadius / sine + kEdgeClearance));
}

bool CSkaterPhysicsStateGrind::OnEnter() {
    if (!ISkaterPhysicsStateGrind::OnEnter()) return false;
    // A grind does not search for an edge: whoever starts it must have set the ride first.
    if (!Body().GetRide().GetEdge()) return false;
    Mount(Body().GetPosition());
    return true;
}

void CSkaterPhysicsStateGrind::Update(float seconds) {
    CSkaterPhysics& body = Body();
    body.RefreshNearbyEdges();
    body.ControlSpeed();
    body.ApplyImpulses(seconds);
    if (!GrindStep(seconds)) return EndGrind();

    PlaceOnEdge(body.GetPosition());
    AlignHeadingToEdge();
    EndUpdate(seconds);
}

bool CSkaterPhysicsStateGrind::GrindStep(float seconds) {
    CSkaterPhysics& body = Body();
    // Each pass gets the time that the last edge left over: if 0.02 of a 0.03 second step uses up
    // an edge, the next one is ridden for 0.01. Running out of hops ends the grind, just as a
    // missing connection does.
    for (int hop = 0; hop < kMaxEdgeHopsPerStep; ++hop) {
        const AdvanceResult step = body.GetRide().Advance(seconds, body.GetMotion(), Tunables());
        if (step.code == kNoPiece) return false;
        body.GetMotion() = step.motion;
        if (step.code == kStillOnEdge) {
            PostRiderEvent(CLASS_GRIND, GRIND_EVENT_PROGRESS, body.GetRide().GetPosition());
            return true;
        }

        CEdgeRide next = CGrindManager::FindConnection(*body.GetRide().GetEdge(), step, kEdgeGrind,
                                                       body.GetNearbyEdges(), Tunables());
        if (!next.GetEdge()) break;
        // Has to come before the ride is moved from `next`.
        Grinds().SetCurrentEdge(next.GetEdge());
        body.SetRide(std::move(next));
        seconds = step.timeLeft;
    }
    EndGrind();
    return true;
}

void CSkaterPhysicsStateGrind::EndGrind() {
    CSkaterPhysics& body = Body();
    Grinds().FindGrindEdgeAfterExit(body.MakeSeeker(), body.GetNearbyEdges(), body.GetSnapRadiusSquared());
    Rider().ChangeSkaterState(kSkaterStateSkating);
    body.ChangeState(kPhysicsSkate);
}

void CSkaterPhysicsStateGrind::AlignHeadingToEdge() {
    CVector3 travel = Body().GetRide().GetTangent();
    travel.y = 0;
    if (travel.IsZero()) return;
    // The tangent may run against the ride. With tangent +X and velocity towards -X it is flipped,
    // and the heading becomes -90 degrees rather than 90.
    if (Body().GetVelocity().Dot(travel) < 0) travel = -travel;
    Body().SetHeading(std::atan2(travel.x, travel.z));
}

bool CSkaterPhysicsStateLip::OnEnter() {
    if (!ISkaterPhysicsStateGrind::OnEnter()) return false;
    CSkaterPhysics& body = Body();
    if (Rider().GetSkaterState() != SKATER_AXLE_STALL_LIP) {
        Rider().ChangeCameraState(body.GetEdgeApproach() == kAcrossEdgeA ? kCameraLipLeft : kCameraLipRight);
    }

    // The lip lies above the body, and the skater may not count as lipping yet while his own state is being entered.
    GrindSeeker seeker = body.MakeSeeker();
    seeker.offGround = true;
    const EdgeHit lip = Grinds().FindGrindEdge(seeker, body.GetNearbyEdges(), body.GetSnapRadiusSquared());
    body.SetRide({lip.edge, lip.position});
    m_bOnEdge = lip.edge != nullptr;
    if (m_bOnEdge) Mount(lip.point);
    return m_bOnEdge;
}

bool CSkaterPhysicsStateLip::CanChange(int32_t, StateChange mode) {
    // Other modes leave the camera alone.
    if (mode == StateChange::kChange) Rider().ChangeCameraState(kCameraChase);
    return true;
}

void CSkaterPhysicsStateLip::Update(float seconds) {
    if (!m_bOnEdge) return Body().ChangeState(kPhysicsSkate);
    EndUpdate(seconds);
}

}  // namespace zb_skateboarding
