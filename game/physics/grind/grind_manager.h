/// A level's edges, and the searches for the one that a skater can mount or run on to.
/// Searches run over the pieces that GatherEdges found near the body, and answer whole polylines and curves.
#pragma once

#include <vector>

#include "game/physics/grind/edge_ride.h"
#include "game/physics/grind/grind_edge.h"
#include "game/physics/rider.h"

namespace zb_skateboarding {

using GrindPieces = std::vector<OrmoPtr<CGrindLine>>;

/// What a search needs to know of the skater that it is made for.
struct GrindSeeker {
    CVector3 position;
    CVector3 forward;
    RiderInput input;
    bool offGround = false;  ///< In the air or on an edge, and so able to reach a higher one.
    bool mayRemount = true;  ///< Whether the edge he rode last may be found again.
};

struct EdgeHit {
    OrmoPtr<CGrindEdge> edge;  ///< Null when nothing was found.
    CVector3 point;
    float position = 0;
};

class CGrindManager : public virtual IObject {
public:
    /// An edge is listed once. This does not file it in the tree.
    void AddEdge(CGrindEdge* edge);
    /// Also takes it out of the tree.
    void RemoveEdge(CGrindEdge* edge);
    const std::vector<OrmoPtr<CGrindEdge>>& GetEdges() const { return m_edges; }
    /// Files every listed edge, and makes `tree` the one that searches use.
    void InsertAllInTree(CQuadTree& tree);

    /// The debug drawing: the edges that are always visible, or with `showAll` every edge and the search's reach.
    void Update(IRenderUtilityMgr& drawing, bool showAll, const CVector3& skaterPosition, float snapRadius) const;

    /// The edge mounted or run onto last. Steering picks between it and its neighbours.
    void SetCurrentEdge(CGrindEdge* edge) { m_pCurrentEdge = edge; }
    CGrindEdge* GetCurrentEdge() const { return m_pCurrentEdge; }
    /// What was in reach when the last grind ran out. It is not mounted until the skater clears it.
    CGrindEdge* GetLastFound() const { return m_pLastFound; }
    void ClearLastFound() { m_pLastFound.Reset(); }

    /// Appends at least the pieces within `radius`.
    void GatherEdges(const CVector3& point, float radius, GrindPieces& pieces) const;

    /// The nearest grindable edge, unless one lies to the side of the current edge that the skater steers to.
    EdgeHit FindGrindEdge(const GrindSeeker& seeker, const GrindPieces& pieces, float maxDistanceSquared);
    /// Likewise, among the edges above the skater.
    EdgeHit FindLipEdge(const GrindSeeker& seeker, const GrindPieces& pieces, float maxDistanceSquared);
    void FindGrindEdgeAfterExit(const GrindSeeker& seeker, const GrindPieces& pieces, float maxDistanceSquared);
    static EdgeHit FindNearestRampEdge(const GrindPieces& pieces, const CVector3& point, float maxDistanceSquared,
                                       const CGrindEdge* excluded = nullptr);
    /// The ride that goes on from where `exit` left `current`: on an edge of one of those kinds that has an end there,
    /// and that the rider would move along. It has no edge when there is none.
    static CEdgeRide FindConnection(CGrindEdge& current, const AdvanceResult& exit, uint32_t kindMask,
                                    const GrindPieces& pieces, const CPhysicsManager& tunables);

private:
    template <class Accept>
    EdgeHit FindBestEdge(const GrindSeeker& seeker, const GrindPieces& pieces, float maxDistanceSquared,
                         const Accept& accept);
    [[nodiscard]] bool IsSteeredTowards(const GrindSeeker& seeker, const CVector3& candidate) const;

    OrmoPtr<CQuadTree> m_pTree;
    std::vector<OrmoPtr<CGrindEdge>> m_edges;
    OrmoPtr<CGrindEdge> m_pCurrentEdge;
    OrmoPtr<CGrindEdge> m_pLastFound;
};

}  // namespace zb_skateboarding
