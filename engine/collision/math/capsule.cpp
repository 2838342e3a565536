/*
 * Reduces a moving capsule to what its axis covers, a quad or, where GetSweptQuad gives none, a
 * segment. They overlap when that shape's squared distance to the box or quad is at most the
 * squared radius, which also serves as the threshold at which the search may stop. The triangle
 * sweep goes by parts instead and keeps the earliest hit.
 */
#include "engine/collision/math/capsule.h"

#include "engine/render/utility/irender_utility_mgr.h"

namespace ormo {

CTCapsule::CTCapsule(const CVector3& centre, float height, float radius, const CMatrix& orientation)
    : m_centre(centre), m_halfAxis(orientation.GetUp() * (height / 2)), m_radius(radius) {}

bool CTCapsule::OverlapsOrientedBox(const CTOrientedBox& box, const CVector3& motion) const {
    const float reach = m_radius * m_radius;
    if (const auto swept = GetSweptQuad(motion)) return box.SquaredDistanceToBoundPlane(*swept, reach) <= reach;
    return box.SquaredDistanceToSegment(GetSweptSegment(motion), reach) <= reach;
}

bool CTCapsule::OverlapsBoundPlane(const CTBoundPlane& quad, const CVector3& motion) const {
    const float reach = m_radius * m_radius;
    if (const auto swept = GetSweptQuad(motion)) return swept->SquaredDistanceToBoundPlane(quad, reach) <= reach;
    return GetSweptSegment(motion).SquaredDistanceToBoundPlane(quad, reach) <= reach;
}

SweepResult CTCapsule::SweepAgainstTriangle(const CTTriangle& triangle, const CVector3& motion) const {
    if (motion.Dot(triangle.normal) > 0) return std::nullopt;

    SweepResult best;
    // A flat face is met first by one of the ends, so the body between them needs testing against
    // the triangle's edges alone.
    for (const CVector3& end : {GetTop(), GetBottom()}) {
        KeepEarliest(best, CTSphere{end, m_radius}.SweepAgainstTriangle(triangle, motion));
    }
    const CTCylinder body = CTCylinder::Around({GetTop(), GetBottom()}, m_radius);
    for (int edge = 0; edge < CTTriangle::kEdgeCount; ++edge) {
        KeepEarliest(best, body.SweepAgainstEdge(triangle.GetEdge(edge), motion));
    }
    return best;
}

void CTCapsule::DrawDebug(IRenderUtilityMgr& drawing, const CVector3& motion) const {
    const auto draw = [&](const CVector3& offset, const Color& colour) {
        drawing.SetColor(colour);
        drawing.DrawCylinder(m_centre + offset, Normalized(m_halfAxis), 2 * m_halfAxis.Length(), m_radius);
        drawing.DrawSphere(GetTop() + offset, m_radius);
        drawing.DrawSphere(GetBottom() + offset, m_radius);
    };
    draw({}, {1, 0, 0, 1});
    draw(motion, {0, 0, 1, 1});
}

std::optional<CTBoundPlane> CTCapsule::GetSweptQuad(const CVector3& motion) const {
    // A quad thinner than rounding has no inside to test points against, and the segment serves as well.
    constexpr float kLeastWidth = 0.05f;
    // With a unit axis, the cross product is as long as the quad is wide: an upright axis and a
    // motion of (3, 4, 0) give (0, 0, -3), a width of 3.
    const CVector3 normal = Cross(Normalized(m_halfAxis), motion);
    if (normal.Length() < kLeastWidth) return std::nullopt;
    return CTBoundPlane(m_centre, normal, {GetTop(), GetTop() + motion, GetBottom() + motion, GetBottom()});
}

CTSegment CTCapsule::GetSweptSegment(const CVector3& motion) const {
    // An upright axis from -1 to 1 that moves by -3 covers 1 to -4, from the old top to the new
    // bottom. Without motion the other case returns the resting axis.
    if (motion.Dot(m_halfAxis) < 0) return {GetTop(), GetBottom() + motion};
    return {GetTop() + motion, GetBottom()};
}

}  // namespace ormo
