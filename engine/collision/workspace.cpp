/*
 * Gives the collision tests their search area for kit queries, hands out recycled records and
 * triangles, and remembers the name of the surface reported last. Reset empties the pools and
 * forgets that surface.
 */
#include "engine/collision/workspace.h"

#include "engine/render/collision/icollision_volume.h"
#include "engine/render/core/kit_math.h"
#include "platform/kit/material.h"
#include "platform/kit/texture.h"

namespace ormo {

kit::Query GetSweptBounds(const ICollisionVolume& volume) {
    const CVector3 start = volume.GetPrevPosition();
    const CVector3 end = volume.GetPosition();
    const VolumeType type = volume.GetType();
    if (type == kVolumeLine) return kit::Line{ToKit(start), ToKit(end)};

    // Rounding must not hide a triangle that the volume just reaches: the next sweep would start inside it.
    constexpr float kRoundingMargin = 0.01f;
    // The sphere sits at the middle of the path and reaches past both ends: a path of 4 and a
    // radius of 1 give 2 + 1 + 0.01 = 3.01.
    float radius = start.Distance(end) / 2 + volume.GetBoundingRadius() + kRoundingMargin;
    if (type == kVolumeCapsule) radius += volume.QueryInterface<ICollCapsule>()->GetLength() / 2;
    return kit::Sphere{ToKit(Lerp(start, end, 0.5f)), radius};
}

OrmoPtr<CCollData> CCollisionWorkspace::NewRecord(const Contact& contact) {
    OrmoPtr<CCollData> record = NewRecordToFill();
    record->Set(contact);
    // NewRecordToFill has begun the list of triangles; ending it at once leaves it empty.
    record->EndTriangles();
    return record;
}

OrmoPtr<ICollTriangle> CCollisionWorkspace::NewTriangle(const kit::TriangleHit& hit, bool withMaterial) {
    OrmoPtr<CCollTriangle> triangle = m_triangles.Acquire();
    triangle->Set(hit, withMaterial ? GetHitMaterial(hit) : kNoHitMaterial);
    return triangle;
}

void CCollisionWorkspace::SetLastSurface(const kit::CMaterial* material) {
    // The flag tells whether a name is held, so a material without a texture hides the old string
    // without clearing it.
    m_bHasLastSurface = material && material->texture;
    if (m_bHasLastSurface) m_strLastSurface = material->texture->GetName();
}

std::optional<std::string_view> CCollisionWorkspace::GetLastSurfaceName() const {
    if (!m_bHasLastSurface) return std::nullopt;
    // The view points into the member string, so it must not be kept past the next SetLastSurface.
    return m_strLastSurface;
}

void CCollisionWorkspace::Reset() {
    m_records.Clear();
    m_triangles.Clear();
    m_bHasLastSurface = false;
}

}  // namespace ormo
