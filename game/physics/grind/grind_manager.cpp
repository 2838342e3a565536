/*
 * Chooses, among pieces gathered near the skater, the edge to mount or to run on to. Pieces are
 * what gets measured, but the searches answer with a piece's root. The grind and lip searches
 * share one ranking and differ in the filter they pass to it; both use the current edge for
 * steering and drop it when it is out of reach. The ramp and connection searches use no state of
 * the manager. Gathering finds nothing until InsertAllInTree has set a tree.
 */
#include "game/physics/grind/grind_manager.h"

#include <algorithm>

#include "engine/render/utility/irender_utility_mgr.h"
#include "game/base/util/game_util.h"
#include "game/physics/physics_manager.h"

namespace zb_skateboarding {
namespace {

/// How far above the body an edge may lie and still be ground without a jump.
constexpr float kGroundedReach = 5;

struct GrindCandidate {
    CGrindLine* piece = nullptr;
    float distanceSquared = 0;
    bool transfer = false;  ///< It lies on the side that the skater steers to.

    // Steering outranks distance: a transfer at squared distance 900 beats a plain candidate at
    // 100. On a full tie the one found first stays.
    bool Beats(const GrindCandidate& other) const {
        return transfer != other.transfer ? transfer : distanceSquared < other.distanceSquared;
    }
};

// Measured again on the root, because `position` must belong to the edge that is returned, not to
// the piece.
EdgeHit HitOnRoot(CGrindLine* piece, const CVector3& point) {
    if (!piece) return {};
    const OrmoPtr<CGrindEdge> root = piece->GetRoot();
    const EdgePoint closest = root->ClosestPoint(point);
    return {root, closest.point, closest.position};
}

/// The ride from that end of `edge`, if the end lies at the junction and the rider would move away from it.
std::optional<CEdgeRide> TryEntering(CGrindEdge& edge, EdgeEnd end, const CVector3& junction, const AdvanceResult& exit,
                                     const CPhysicsManager& tunables) {
    const bool atStart = end == kEdgeStart;
    if (!IsWithinDistance(atStart ? edge.GetStart() : edge.GetEnd(), junction, tunables.m_fSplineConnectDist)) {
        return std::nullopt;
    }
    // The trial moves a temporary ride; the caller gets a fresh one that still stands at `end`.
    const AdvanceCode trial = CEdgeRide(edge, end).Advance(exit.timeLeft, exit.motion, tunables).code;
    // Running out at the far end still means moving away from the junction. Entering at the start,
    // kOffListEnd passes, while kOffListStart means that the rider would go straight back.
    const bool runsThrough =
        atStart ? trial == kOffListEnd || trial == kOffPieceEnd : trial == kOffListStart || trial == kOffPieceStart;
    return trial == kStillOnEdge || runsThrough ? std::optional(CEdgeRide(edge, end)) : std::nullopt;
}

}  // namespace

void CGrindManager::AddEdge(CGrindEdge* edge) {
    if (std::ranges::find(m_edges, edge, &OrmoPtr<CGrindEdge>::Get) == m_edges.end()) m_edges.emplace_back(edge);
}

void CGrindManager::RemoveEdge(CGrindEdge* edge) {
    // Comes first, since the list may hold the last reference to `edge`.
    edge->RemoveFromTree();
    std::erase_if(m_edges, [edge](const OrmoPtr<CGrindEdge>& listed) { return listed == edge; });
}

void CGrindManager::InsertAllInTree(CQuadTree& tree) {
    m_pTree = &tree;
    for (CGrindEdge* edge : m_edges) edge->InsertInTree(tree);
}

void CGrindManager::Update(IRenderUtilityMgr& drawing, bool showAll, const CVector3& skaterPosition,
                           float snapRadius) const {
    for (const CGrindEdge* edge : m_edges) edge->DebugDraw(drawing, showAll);
    if (!showAll) return;
    drawing.SetColor({1, 0, 0, 0});
    drawing.DrawSphere(skaterPosition, snapRadius);
    drawing.SetColor({1, 1, 1, 0});
}

void CGrindManager::GatherEdges(const CVector3& point, float radius, GrindPieces& pieces) const {
    if (!m_pTree) return;
    // The query hands over whole nodes, so pieces beyond `radius` can come too; the searches check
    // distances themselves.
    m_pTree->Query(point, radius * radius, [&](CQuadTreeItem& item) {
        if (CGrindLine* piece = item.AsGrindLine()) pieces.emplace_back(piece);
    });
}

template <class Accept>
EdgeHit CGrindManager::FindBestEdge(const GrindSeeker& seeker, const GrindPieces& pieces, float maxDistanceSquared,
                                    const Accept& accept) {
    // Must precede the loop, where the steering test and the grind filter read the current edge.
    // With a limit of 100, an edge at squared distance 101 is forgotten and no longer affects the
    // choice.
    if (m_pCurrentEdge && m_pCurrentEdge->ClosestPoint(seeker.position).distanceSquared > maxDistanceSquared) {
        m_pCurrentEdge.Reset();
    }
    GrindCandidate best;
    for (CGrindLine* piece : pieces) {
        const EdgePoint closest = piece->ClosestPoint(seeker.position);
        if (closest.distanceSquared >= maxDistanceSquared || !(piece->GetKind() & kEdgeGrind)) continue;
        if (!accept(*piece, closest.point.y - seeker.position.y)) continue;
        const bool transfer = piece->GetRoot() != m_pCurrentEdge && IsSteeredTowards(seeker, closest.point);
        const GrindCandidate candidate{piece, closest.distanceSquared, transfer};
        // The empty `best` has distance 0, which no plain candidate could beat, so the first
        // accepted one is taken without comparison.
        if (!best.piece || candidate.Beats(best)) best = candidate;
    }
    return HitOnRoot(best.piece, seeker.position);
}

bool CGrindManager::IsSteeredTowards(const GrindSeeker& seeker, const CVector3& candidate) const {
    if (!m_pCurrentEdge) return false;
    CVector3 travel = m_pCurrentEdge->GetTangent();
    // The tangent may run against the skater, and left and right must follow his way along the
    // edge.
    if (travel.Dot(seeker.forward) < 0) travel = -travel;
    const CVector3 offset = candidate - m_pCurrentEdge->ClosestPoint(candidate).point;
    const CVector3 up = Cross(Cross(travel, kAxisY), travel);
    // Travelling along (0, 0, 1), `up` is (0, 1, 0) and an offset of (-50, 0, 0) gives 50, which
    // is to the right. Vertical travel makes `up` zero, so neither side matches.
    const float rightwards = Cross(offset, travel).Dot(up);
    return (seeker.input.left && rightwards < 0) || (seeker.input.right && rightwards > 0);
}

EdgeHit CGrindManager::FindGrindEdge(const GrindSeeker& seeker, const GrindPieces& pieces, float maxDistanceSquared) {
    return FindBestEdge(seeker, pieces, maxDistanceSquared, [&](CGrindLine& piece, float heightAbove) {
        // An edge 4 above can be mounted from the ground; one exactly 5 above needs `offGround`.
        if (heightAbove >= kGroundedReach && !seeker.offGround) return false;
        return seeker.mayRemount || !m_pCurrentEdge || piece.GetRoot() != m_pCurrentEdge->GetRoot();
    });
}

EdgeHit CGrindManager::FindLipEdge(const GrindSeeker& seeker, const GrindPieces& pieces, float maxDistanceSquared) {
    return FindBestEdge(seeker, pieces, maxDistanceSquared,
                        [](CGrindLine&, float heightAbove) { return heightAbove > 0; });
}

void CGrindManager::FindGrindEdgeAfterExit(const GrindSeeker& seeker, const GrindPieces& pieces,
                                           float maxDistanceSquared) {
    m_pLastFound = FindGrindEdge(seeker, pieces, maxDistanceSquared).edge;
}

EdgeHit CGrindManager::FindNearestRampEdge(const GrindPieces& pieces, const CVector3& point, float maxDistanceSquared,
                                           const CGrindEdge* excluded) {
    CGrindLine* best = nullptr;
    for (CGrindLine* piece : pieces) {
        const float distanceSquared = piece->ClosestPoint(point).distanceSquared;
        if (distanceSquared < maxDistanceSquared && (piece->GetKind() & kEdgeRamp) && piece->GetRoot() != excluded) {
            best = piece;
            // Shrinking the limit keeps the nearest so far, and the earlier of two equals.
            maxDistanceSquared = distanceSquared;
        }
    }
    return HitOnRoot(best, point);
}

CEdgeRide CGrindManager::FindConnection(CGrindEdge& current, const AdvanceResult& exit, uint32_t kindMask,
                                        const GrindPieces& pieces, const CPhysicsManager& tunables) {
    if (exit.code != kOffListStart && exit.code != kOffListEnd) return {};
    // A closed edge needs no connection to itself: it goes round without ever running out.
    const CVector3 junction = exit.code == kOffListStart ? current.GetStart() : current.GetEnd();
    // The first match in the order of `pieces` wins, not the nearest, and an edge's start is tried
    // before its end.
    for (CGrindLine* piece : pieces) {
        const OrmoPtr<CGrindEdge> root = piece->GetRoot();
        if (root == &current || !(root->GetKind() & kindMask)) continue;
        for (const EdgeEnd end : {kEdgeStart, kEdgeEnd}) {
            if (const auto ride = TryEntering(*root, end, junction, exit, tunables)) return *ride;
        }
    }
    return {};
}

}  // namespace zb_skateboarding
