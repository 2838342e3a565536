/*
 * Works out the extents, sweeps and debug drawing of the shapes that have their own geometry. The
 * inherited triangle loop calls SweepTriangle with the path of the volume, and each override here
 * hands it to the matching sweep of the collision maths. The line has its own world test, which
 * avoids the virtual calls and reports the surface it meets to the workspace. Orientation matrices
 * are borrowed pointers, and null counts as identity.
 */
#include "engine/collision/volume/shape_volumes.h"

#include <cmath>

#include "engine/collision/volume/collide_each.h"
#include "engine/collision/volume/shape_records.h"
#include "engine/collision/workspace.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "platform/os/contract.h"

namespace ormo {

CCollBoundBox::CCollBoundBox(Workspace workspace, const CVector3& min, const CVector3& max)
    : CPlacedVolume(std::move(workspace), kDebugBlue, {}) {
    SetCorners(min, max);
}

void CCollBoundBox::SetCorners(const CVector3& min, const CVector3& max) {
    m_vMin = min;
    m_vMax = max;
    // Calls the base setter by name, because the box's own SetLocalCentre ignores its argument.
    // Corners (0, 0, 0) and (4, 2, 2) give the centre (2, 1, 1).
    CPlacedVolume::SetLocalCentre(Lerp(min, max, 0.5f));
}

CVector3 CCollBoundBox::GetHalfExtents() const {
    const CVector3 size = m_vMax - m_vMin;
    // The absolute values allow the corners to be swapped on an axis: a minimum of 3 and a maximum
    // of 1 still give a half extent of 1.
    return CVector3(std::abs(size.x), std::abs(size.y), std::abs(size.z)) / 2;
}

SweepResult CCollBoundBox::SweepTriangle(const CTSegment& path, const CTTriangle& triangle) const {
    // The bounding sphere weeds out most triangles cheaply. Its sweep would miss one that it already overlaps, which
    // the box inside it may well be about to hit, so there the box decides alone.
    const float radius = GetBoundingRadius();
    // With a unit normal this is the distance of the starting centre from the triangle's plane.
    // For a radius of 2, a centre 3 in front starts clear, while one 1.5 in front or anywhere
    // behind does not.
    const bool startsClear = triangle.normal.Dot(path.start - triangle.vertices[0]) >= radius;
    if (startsClear && !SweepSphereTriangle(path, radius, triangle)) return std::nullopt;
    // A box that moves along the normal is leaving the front of the triangle. Motion parallel to
    // the plane gives 0 and is still tested.
    if ((path.end - path.start).Dot(triangle.normal) > 0) return std::nullopt;
    return SweepOrientedBoxTriangle(MakeSweptBox(*this), triangle);
}

void CCollBoundBox::DrawDebug(IRenderUtilityMgr* drawing) const {
    const CVector3 half = GetHalfExtents();
    drawing->SetColor(GetDebugColour());
    drawing->DrawBox(GetPosition(), half.x, half.y, half.z, OrIdentity(m_orientation));
}

void CCollSphere::DrawDebug(IRenderUtilityMgr* drawing) const {
    drawing->SetColor(GetDebugColour());
    drawing->DrawSphere(GetPosition(), m_fRadius);
}

SweepResult CCollCapsule::SweepTriangle(const CTSegment& path, const CTTriangle& triangle) const {
    // The capsule record holds no path, so it is built at the start and the motion is passed
    // beside it.
    return MakeCapsule(*this, path.start).SweepAgainstTriangle(triangle, path.end - path.start);
}

void CCollCapsule::DrawDebug(IRenderUtilityMgr* drawing) const {
    MakeCapsule(*this, GetPosition()).DrawDebug(*drawing, {});
}

SweepResult CCollLine::SweepTriangle(const CTSegment& path, const CTTriangle& triangle) const {
    return SweepPointTriangle(path, triangle);
}

[[gnu::always_inline]] inline CTSegment CCollLine::FindWorldTriangles(const kit::CWorld& world,
                                                                      std::vector<kit::TriangleHit>& found) const {
    found.clear();
    if (m_frame) {
        // The stored query holds the unplaced ends, so a line with a frame needs a query of its
        // own.
        const CTSegment path{Placed(m_vStart), Placed(m_vEnd)};
        kit::FindTriangles(world, kit::Line{ToKit(path.start), ToKit(path.end)}, found);
        return path;
    }
    // The ends are read only after the query, when their setters' stores have long gone.
    kit::FindTriangles(world, m_unplacedQuery, found);
    return {m_vStart, m_vEnd};
}

OrmoPtr<ICollData> CCollLine::CollideWithWorldTriangles(const kit::CWorld& world,
                                                        std::vector<kit::TriangleHit>& found) const {
    const CTSegment path = FindWorldTriangles(world, found);
    CCollisionWorkspace& workspace = GetWorkspace();
    // Hands over the sweep and the surface report directly, where the base class would go through
    // SweepTriangle and OnNearestSurface.
    return CollideEach<FoundTriangles>(workspace, path, std::span<const kit::TriangleHit>(found), SweepPointTriangle,
                                       [&](const kit::CMaterial* surface) { workspace.SetLastSurface(surface); });
}

// Serves the inherited CollideTriangles, so that a hit on listed triangles sets the last surface
// just as a world hit does.
void CCollLine::OnNearestSurface(const kit::CMaterial* surface) const {
    GetWorkspace().SetLastSurface(surface);
}

void CCollLine::DrawDebug(IRenderUtilityMgr* drawing) const {
    drawing->SetColor(GetDebugColour());
    drawing->DrawLine(GetPrevPosition(), GetPosition());
}

CVector3 CCollPlane::GetLocalCorner(int corner) const {
    ORMO_CHECK_MSG(corner >= 0 && corner < 4, "corner %d of 4", corner);
    CVector3 heightAxis = Cross(m_vNormal, kAxisY);
    // A normal along Y has a zero cross product with Y, which has no direction to normalise, so X
    // takes its place.
    if (heightAxis.IsZero()) heightAxis = Cross(m_vNormal, kAxisX);
    const CVector3 u = Normalized(Cross(heightAxis, m_vNormal)) * m_vHalfSize.x;
    const CVector3 v = Normalized(heightAxis) * m_vHalfSize.y;
    // The corners run round the rectangle: 0 is +u -v, 1 is +u +v, 2 is -u +v and 3 is -u -v.
    return (corner == 0 || corner == 1 ? u : -u) + (corner == 1 || corner == 2 ? v : -v);
}

CVector3 CCollPlane::GetWorldCorner(int corner) const {
    // The orientation is applied to the offset from the centre, before the position is added.
    return Transformed(GetLocalCorner(corner), OrIdentity(m_orientation)) + GetPosition();
}

CVector3 CCollPlane::GetWorldNormal() const {
    return Rotated(m_vNormal, OrIdentity(m_orientation));
}

void CCollPlane::DrawDebug(IRenderUtilityMgr* drawing) const {
    constexpr float kCornerMarkRadius = 3;
    drawing->SetColor(GetDebugColour());
    // What the drawing calls a plane's height is its width here, and the other way round.
    drawing->DrawPlane(GetPosition(), m_vNormal, m_vHalfSize.x, m_vHalfSize.y, &OrIdentity(m_orientation));
    for (const int corner : {3, 2, 0, 1}) drawing->DrawSphere(GetWorldCorner(corner), kCornerMarkRadius);
}

}  // namespace ormo
