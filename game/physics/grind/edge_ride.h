#pragma once

#include "game/physics/grind/grind_edge.h"

namespace zb_skateboarding {

enum EdgeEnd : int32_t { kEdgeStart = 1, kEdgeEnd = 2 };

/// Ends a step that would go round a ring of tiny connected edges for ever.
constexpr int kMaxEdgeHopsPerStep = 32;

/// One rider's own place on an edge, safe from other riders and from searches that move the edge's.
class CEdgeRide {
public:
    CEdgeRide() = default;
    /// Null rides nothing.
    CEdgeRide(CGrindEdge* edge, float position);
    /// Just inside that end.
    CEdgeRide(CGrindEdge& edge, EdgeEnd end);

    CGrindEdge* GetEdge() const { return m_edge; }
    float GetPosition() const { return m_place.position; }
    /// Zero without an edge.
    CVector3 GetTangent() const;
    /// kNoPiece without an edge.
    AdvanceResult Advance(float seconds, const Motion& motion, const CPhysicsManager& tunables);

private:
    OrmoPtr<CGrindEdge> m_edge;
    EdgePlace m_place;
};

}  // namespace zb_skateboarding
