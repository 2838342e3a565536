// Finding an edge to grind or to hold a lip trick on.
#include "game/physics/physics_manager.h"
#include "game/physics/skater_physics.h"

namespace zb_skateboarding {

const GrindPieces& CSkaterPhysics::RefreshNearbyEdges() {
    // The list is one reused member, so the returned reference shows new contents after the next
    // call.
    m_vNearbyEdges.clear();
    m_world.grinds->GatherEdges(m_motion.position, GetTunables().m_fGrindSnapToRadius, m_vNearbyEdges);
    return m_vNearbyEdges;
}

float CSkaterPhysics::GetSnapRadiusSquared() const {
    return GetTunables().m_fGrindSnapToRadius * GetTunables().m_fGrindSnapToRadius;
}

GrindSeeker CSkaterPhysics::MakeSeeker() const {
    // A rider already on an edge counts as off the ground too, and mayRemount stays false until
    // the pause between grinds is over.
    return {.position = m_motion.position,
            .forward = m_vForward,
            .input = m_rider->GetRiderInput(),
            .offGround = m_flags.inAir || IsGrindOrLipState(m_rider->GetSkaterState()),
            .mayRemount = m_rider->GetSecondsSinceGrind() > GetTunables().m_fTimeBetweenGrinds};
}

EdgeApproach CSkaterPhysics::FindGrind() {
    const EdgeHit hit = m_world.grinds->FindGrindEdge(MakeSeeker(), RefreshNearbyEdges(), GetSnapRadiusSquared());
    return m_eApproach = ClassifyEdgeApproach(hit);
}

EdgeApproach CSkaterPhysics::FindLip() {
    const EdgeHit hit = m_world.grinds->FindLipEdge(MakeSeeker(), RefreshNearbyEdges(), GetSnapRadiusSquared());
    return m_eApproach = ClassifyEdgeApproach(hit);
}

void CSkaterPhysics::SetRide(CEdgeRide ride) {
    m_ride = std::move(ride);
    // The edge is read from m_ride, as the parameter has been moved from.
    m_rider->SetGrindLine(m_ride.GetEdge());
}

EdgeApproach CSkaterPhysics::ClassifyEdgeApproach(const EdgeHit& hit) {
    // Set even for a miss, so that a null edge replaces the old ride and the rider's grind line.
    SetRide({hit.edge, hit.position});
    if (!hit.edge || hit.edge == m_world.grinds->GetLastFound()) return kNoEdge;

    const CVector3 tangent = m_ride.GetTangent();
    const CVector3 sideways = Cross(tangent, m_vNormal);
    // An edge parallel to the board's normal leaves no sideways direction to measure against.
    if (sideways.IsZero()) return kAlongEdgeA;

    const float crossing = sideways.AngleTo(m_vForward);
    // Side A is where the board's sideways direction, projected onto the edge, points away from
    // its heading.
    const bool sideA = ProjectedOnto(Cross(m_vForward, m_vNormal), tangent).AngleTo(m_vForward) > kPi / 2;
    // The angle is measured from the direction square to the edge: heading 30 degrees off the edge
    // gives 60 or 120, which is along it, and 60 degrees off gives 30 or 150, which is across.
    if (crossing > Degrees(45) && crossing < Degrees(135)) return sideA ? kAlongEdgeA : kAlongEdgeB;
    return sideA ? kAcrossEdgeA : kAcrossEdgeB;
}

}  // namespace zb_skateboarding
