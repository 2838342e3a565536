/*
 * Implements the straight piece, on which a polyline's rides and searches are worked out. Advance
 * moves a rider along it under the pull of its slope; if he runs off, it reports which end and how
 * much time is left, so that a polyline can go on with the next piece. Kind and root come from the
 * parent while that lives.
 */
#include <algorithm>
#include <cmath>

#include "engine/collision/math/plane.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "game/physics/grind/grind_edge.h"
#include "game/physics/physics_manager.h"

namespace zb_skateboarding {
namespace {

/// The acceleration along a line of unit direction `along`.
CVector3 GetSlopePull(const CVector3& along, float gravity) {
    // Left shorter than 1 on a tilted line, which makes rails pull harder than ramps of the same slope.
    const CVector3 normal = Cross(Cross(along, kAxisY), along);
    // Zero for a level line, whose normal points straight up, and for an upright one, whose normal
    // vanishes. Neither gets a pull.
    const CVector3 across = Cross(normal, kAxisY);
    if (across.IsZero()) return {};
    // The direction is downhill along the line: (0.8, 0.6, 0) gives (-0.8, -0.6, 0).
    return Normalized(Cross(normal, across)) * GetSlopeGravity(normal, gravity);
}

}  // namespace

CGrindLine::CGrindLine(const CVector3& start, const CVector3& end, CGrindEdge* parent)
    : m_vStart(start), m_vEnd(end), m_parent(parent) {
    m_fLength = start.Distance(end);
}

uint32_t CGrindLine::GetKind() const {
    // The parent owns its pieces, so a strong pointer back would keep both alive for ever. A piece
    // that outlives its parent falls back on its own kind.
    const OrmoPtr<CGrindEdge> parent = m_parent.Lock();
    return parent ? parent->GetKind() : CGrindEdge::GetKind();
}

OrmoPtr<CGrindEdge> CGrindLine::GetRoot() {
    const OrmoPtr<CGrindEdge> parent = m_parent.Lock();
    return parent ? parent : CGrindEdge::GetRoot();
}

EdgePoint CGrindLine::ClosestPoint(const CVector3& point) const {
    const CVector3 span = GetTangent();
    // From (0, 0, 0) to (100, 0, 0), the point (30, 40, 0) gives t = 0.3, position 30 and squared
    // distance 1600. A span of zero would divide by zero, so it answers with the start.
    const float t = span.IsZero() ? 0 : std::clamp((point - m_vStart).Dot(span) / span.LengthSquared(), 0.0f, 1.0f);
    const CVector3 closest = Lerp(m_vStart, m_vEnd, t);
    return {closest, t * m_fLength, closest.DistanceSquared(point)};
}

std::optional<CVector3> CGrindLine::IntersectPlane(const CVector3& point, const CVector3& normal) const {
    const SweepResult hit = IntersectSegmentPlane(m_vStart, m_vEnd, point, normal);
    return hit ? std::optional(Lerp(m_vStart, m_vEnd, hit->time)) : std::nullopt;
}

AdvanceResult CGrindLine::Advance(float seconds, const Motion& motion, const CPhysicsManager& tunables) {
    const float position = m_place.position;
    const CVector3 from = m_fLength > 0 ? Lerp(m_vStart, m_vEnd, position / m_fLength) : m_vStart;
    const CVector3 along = Normalized(GetTangent());
    const CVector3 velocity = ProjectedOnto(motion.velocity, along);
    const CVector3 pull = GetSlopePull(along, tunables.m_fGravity);
    const auto moveFor = [&](float time) {
        Motion moved = motion;
        moved.velocity = velocity + pull * time;
        // The new velocity moves him: 100 with a pull of 50 becomes 105 after 0.1 s, and he covers
        // 10.5.
        moved.position = from + moved.velocity * time;
        return moved;
    };

    const Motion moved = moveFor(seconds);
    const float distance = moved.velocity.Length() * (velocity.Dot(along) < 0 ? -seconds : seconds);
    const float reached = position + distance;
    if (IsNearZero(distance) || (reached >= 0 && reached <= m_fLength)) {
        m_place.position = reached;
        return {kStillOnEdge, 0, moved};
    }

    const bool pastEnd = reached > m_fLength;
    // On a length of 100, from 90 with a distance of 20 in 0.1 s, the end comes after 0.05 s and
    // 0.05 s is left over. The place stays unchanged here; the polyline sets its own.
    const float timeToEnd = ((pastEnd ? m_fLength : 0) - position) / distance * seconds;
    return {pastEnd ? kOffPieceEnd : kOffPieceStart, seconds - timeToEnd, moveFor(timeToEnd)};
}

void CGrindLine::Transform(const CMatrix& matrix) {
    m_vStart.TransformPoint(matrix);
    m_vEnd.TransformPoint(matrix);
    Refile();
}

void CGrindLine::CopyFrom(const CGrindEdge& other) {
    const auto* line = other.QueryInterface<CGrindLine>();
    if (!line) return;
    m_vStart = line->m_vStart;
    m_vEnd = line->m_vEnd;
    m_fLength = line->m_fLength;
    m_bDraw = line->m_bDraw;
    Refile();
}

void CGrindLine::DebugDraw(IRenderUtilityMgr& drawing, bool) const {
    drawing.DrawLine(m_vStart, m_vEnd);
}

Sides CGrindLine::ClassifyBounds(const CVector3& planePoint, const CVector3& axis) const {
    const bool startPositive = (m_vStart - planePoint).Dot(axis) > 0;
    const bool endPositive = (m_vEnd - planePoint).Dot(axis) > 0;
    // An end exactly on the plane counts as negative, so a piece that touches it from the positive
    // side is on both.
    if (startPositive != endPositive) return kBothSides;
    return startPositive ? kPositiveSide : kNegativeSide;
}

}  // namespace zb_skateboarding
