/*
 * Gives each rider a place of his own on an edge that has only one: calls that depend on the place
 * load it into the edge first, and Advance stores the moved one back.
 */
#include "game/physics/grind/edge_ride.h"

namespace zb_skateboarding {
namespace {

constexpr float kJustInside = 0.0001f;

}  // namespace

CEdgeRide::CEdgeRide(CGrindEdge* edge, float position) : m_edge(edge) {
    if (!edge) return;
    edge->SetPosition(position);
    // The whole place is taken, since on a polyline SetPosition has also chosen the piece and its
    // offset.
    m_place = edge->GetPlace();
}

CEdgeRide::CEdgeRide(CGrindEdge& edge, EdgeEnd end)
    : CEdgeRide(&edge, end == kEdgeStart ? 0 : edge.GetLength() - kJustInside) {}

CVector3 CEdgeRide::GetTangent() const {
    if (!m_edge) return {};
    m_edge->SetPlace(m_place);
    return m_edge->GetTangent();
}

AdvanceResult CEdgeRide::Advance(float seconds, const Motion& motion, const CPhysicsManager& tunables) {
    if (!m_edge) return {kNoPiece, 0, motion};
    m_edge->SetPlace(m_place);
    const AdvanceResult result = m_edge->Advance(seconds, motion, tunables);
    m_place = m_edge->GetPlace();
    return result;
}

}  // namespace zb_skateboarding
