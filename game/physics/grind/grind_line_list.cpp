/*
 * Chains straight pieces into one edge and carries a rider along them. A build makes the pieces
 * from control points or from samples of a curve and resets the place, so a position must be set
 * before Advance can move a rider. Advance hands each piece the time that the last one left over,
 * until a piece keeps him, an open end is reached or the limit on changes runs out. Position,
 * piece and pieceOffset have to change together, because a piece counts distance from its own
 * start.
 */
#include <algorithm>

#include "engine/render/animation/ispline.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "game/base/game_events.h"
#include "game/base/util/game_util.h"
#include "game/physics/grind/grind_edge.h"
#include "game/physics/physics_manager.h"

namespace zb_skateboarding {
namespace {

constexpr int kCurvePieces = 49;
constexpr int kMaxPieceChangesPerStep = 150;
/// How far beyond its end a position still selects a piece.
constexpr float kPieceEndSlack = 0.5f;

constexpr Color kAlwaysVisibleColour{0.3f, 0.3f, 0.3f, 0};
constexpr Color kPieceColours[] = {{0, 1, 0, 0}, {0, 0, 1, 0}, {0.2f, 0.7f, 0.1f, 0}, {1, 0, 0, 0}};

}  // namespace

void CGrindLineList::InsertInTree(CQuadTree& tree) {
    for (CGrindLine* piece : m_pieces) piece->InsertInTree(tree);
}

void CGrindLineList::RemoveFromTree() {
    for (CGrindLine* piece : m_pieces) piece->RemoveFromTree();
}

void CGrindLineList::BuildFromSpline(ISpline& spline) {
    std::vector<CVector3> points;
    const OrmoPtr<ISplineControlPointSeq> controlPoints = spline.BeginEdit(kSplineEditRead);
    for (const OrmoPtr<ISplineControlPoint>& point : *controlPoints) points.push_back(point->GetPosition());
    spline.EndEdit();
    // The repeated first point adds the piece that leads back to the start and makes both ends
    // meet.
    if (spline.IsClosed() && !points.empty()) points.push_back(points.front());
    BuildFromPoints(points);
}

void CGrindLineList::BuildFromPoints(const std::vector<CVector3>& points) {
    // A piece that someone else still holds would outlive the clear below, so it leaves the tree
    // first. The new pieces are not filed here: after a build, InsertInTree has to be called
    // again.
    RemoveFromTree();
    m_pieces.clear();
    m_place = {};
    m_fLength = 0;
    m_bDraw = false;
    // Starting at 1 means that no point, or a single one, simply gives no pieces.
    for (size_t index = 1; index < points.size(); ++index) {
        if ((points[index] - points[index - 1]).IsZero()) continue;
        m_pieces.push_back(CreateObject<CGrindLine>(points[index - 1], points[index], this));
        m_fLength += m_pieces.back()->GetLength();
    }
}

CVector3 CGrindLineList::GetStart() const {
    return m_pieces.empty() ? CVector3() : m_pieces.front()->GetStart();
}

CVector3 CGrindLineList::GetEnd() const {
    return m_pieces.empty() ? CVector3() : m_pieces.back()->GetEnd();
}

CVector3 CGrindLineList::GetStartDirection() const {
    return m_pieces.empty() ? CVector3() : m_pieces.front()->GetStartDirection();
}

CVector3 CGrindLineList::GetEndDirection() const {
    return m_pieces.empty() ? CVector3() : m_pieces.back()->GetEndDirection();
}

std::optional<CVector3> CGrindLineList::PointAt(float t) const {
    // With pieces of 100 and 50, t = 0.8 leaves 120 to go; the first piece takes 100, and the
    // remaining 20 is 0.4 of the second.
    float remaining = t * m_fLength;
    for (const CGrindLine* piece : m_pieces) {
        if (piece->GetLength() > remaining)
            return Lerp(piece->GetStart(), piece->GetEnd(), remaining / piece->GetLength());
        remaining -= piece->GetLength();
    }
    return std::nullopt;
}

EdgePoint CGrindLineList::ClosestPoint(const CVector3& point) const {
    EdgePoint best;
    float offset = 0;
    for (const CGrindLine* piece : m_pieces) {
        const EdgePoint closest = piece->ClosestPoint(point);
        if (closest.distanceSquared < best.distanceSquared) {
            // Rounding in the summed offset could otherwise carry the position beyond the length.
            best = {closest.point, std::min(offset + closest.position, m_fLength), closest.distanceSquared};
        }
        offset += piece->GetLength();
    }
    return best;
}

std::optional<CVector3> CGrindLineList::IntersectPlane(const CVector3& point, const CVector3& normal) const {
    std::optional<CVector3> best;
    for (const CGrindLine* piece : m_pieces) {
        const std::optional<CVector3> hit = piece->IntersectPlane(point, normal);
        if (hit && (!best || hit->DistanceSquared(point) < best->DistanceSquared(point))) best = hit;
    }
    return best;
}

void CGrindLineList::SetPosition(float position) {
    CGrindEdge::SetPosition(position);
    m_place.pieceOffset = 0;
    m_place.onPiece = false;
    for (int32_t index = 0; index < std::ssize(m_pieces); ++index) {
        const float length = m_pieces[index]->GetLength();
        // Tests the position as given, not the capped one, or a place far beyond the end would
        // look like the end itself. With pieces of 100 and 50, 100.3 still selects the first,
        // 100.6 the second, and 151 none.
        if (length + kPieceEndSlack > position - m_place.pieceOffset) {
            m_place.piece = index;
            m_place.onPiece = true;
            return;
        }
        m_place.pieceOffset += length;
    }
}

CVector3 CGrindLineList::GetTangent() const {
    // Does not ask for onPiece, so a rider who has just run off an end still gets the direction of
    // his last piece.
    return m_place.piece >= 0 && m_place.piece < std::ssize(m_pieces) ? m_pieces[m_place.piece]->GetTangent()
                                                                      : CVector3();
}

AdvanceResult CGrindLineList::Advance(float seconds, const Motion& motion, const CPhysicsManager& tunables) {
    if (!m_place.onPiece || m_place.piece >= std::ssize(m_pieces)) return {kNoPiece, 0, motion};
    const bool closed = IsWithinDistance(GetStart(), GetEnd(), tunables.m_fSplineConnectDist);

    AdvanceResult step{kStillOnEdge, seconds, motion};
    for (int changes = 0; changes <= kMaxPieceChangesPerStep; ++changes) {
        CGrindLine& piece = *m_pieces[m_place.piece];
        // Rounding can put the position a little before the piece's start, hence the lower bound.
        piece.SetPosition(std::max(m_place.position - m_place.pieceOffset, 0.0f));
        // Time and motion carry over from piece to piece. Each piece keeps only the velocity along
        // itself, so a bend costs speed: one of 60 degrees halves it.
        step = piece.Advance(step.timeLeft, step.motion, tunables);
        if (step.code == kStillOnEdge) {
            m_place.position = m_place.pieceOffset + piece.GetPosition();
            return step;
        }
        const bool forwards = step.code == kOffPieceEnd;
        if (!(forwards ? EnterNextPiece(closed) : EnterPreviousPiece(closed))) {
            m_place.onPiece = false;
            step.code = forwards ? kOffListEnd : kOffListStart;
            return step;
        }
    }
    // Too many changes in one step: the motion that came in is returned, not the one reached so
    // far.
    return {kNoPiece, 0, motion};
}

bool CGrindLineList::EnterNextPiece(bool closed) {
    // Set before looking for a neighbour, so at an open end the place rests exactly on that end.
    // Going from a piece of 100 to the next, position and pieceOffset both become 100.
    m_place.position = m_place.pieceOffset + m_pieces[m_place.piece]->GetLength();
    if (m_place.piece + 1 < std::ssize(m_pieces)) {
        ++m_place.piece;
    } else if (closed) {
        m_place.piece = 0;
        m_place.position = 0;
        PostGameEvent(*this, CLASS_GRIND, GRIND_EVENT_WRAP, 0);
    } else {
        return false;
    }
    m_place.pieceOffset = m_place.position;
    return true;
}

bool CGrindLineList::EnterPreviousPiece(bool closed) {
    m_place.position = m_place.pieceOffset;
    if (m_place.piece > 0) {
        --m_place.piece;
    } else if (closed) {
        m_place.piece = static_cast<int32_t>(m_pieces.size()) - 1;
        m_place.position = m_fLength;
        PostGameEvent(*this, CLASS_GRIND, GRIND_EVENT_WRAP, m_fLength);
    } else {
        return false;
    }
    // He comes in at the far end of this piece, so its start lies one length back. Wrapping
    // backwards on pieces of 100 and 50 gives position 150 and offset 100.
    m_place.pieceOffset = m_place.position - m_pieces[m_place.piece]->GetLength();
    return true;
}

void CGrindLineList::Transform(const CMatrix& matrix) {
    for (CGrindLine* piece : m_pieces) piece->Transform(matrix);
}

void CGrindLineList::CopyFrom(const CGrindEdge& other) {
    const auto* list = other.QueryInterface<CGrindLineList>();
    if (!list || list->m_pieces.size() != m_pieces.size()) return;
    // Overwrites the existing pieces instead of replacing them, so they keep this list as their
    // parent.
    for (size_t index = 0; index < m_pieces.size(); ++index) m_pieces[index]->CopyFrom(*list->m_pieces[index]);
    m_fLength = list->m_fLength;
    m_bDraw = list->m_bDraw;
}

void CGrindLineList::DebugDraw(IRenderUtilityMgr& drawing, bool showAll) const {
    if (!m_bDraw && !showAll) return;
    for (size_t index = 0; index < m_pieces.size(); ++index) {
        drawing.SetColor(m_bDraw ? kAlwaysVisibleColour : kPieceColours[index % std::size(kPieceColours)]);
        m_pieces[index]->DebugDraw(drawing, showAll);
    }
}

void CGrindSpline::BuildFromSpline(ISpline& spline) {
    // PointAt reads this pointer, so it must be set before the sampling.
    m_pSpline = &spline;
    std::vector<CVector3> samples;
    // Both ends are sampled, so 49 pieces need 50 samples. One that the spline does not answer is
    // left out, and its neighbours are joined directly.
    for (int index = 0; index <= kCurvePieces; ++index) {
        if (const auto point = PointAt(static_cast<float>(index) / kCurvePieces)) samples.push_back(*point);
    }
    BuildFromPoints(samples);
}

std::optional<CVector3> CGrindSpline::PointAt(float t) const {
    const std::optional<SplineSample> sample = m_pSpline ? m_pSpline->Evaluate(t) : std::nullopt;
    return sample ? std::optional(sample->position) : std::nullopt;
}

}  // namespace zb_skateboarding
