#include "engine/collision/volume/collision_volume.h"

#include "engine/collision/shape_pairs.h"
#include "engine/collision/volume/shape_records.h"
#include "engine/collision/workspace.h"

namespace ormo {

bool CCollisionVolume::Test(const ICollisionVolume* other) const {
    return other && TestPair(*this, *other);
}

OrmoPtr<ICollData> CCollisionVolume::Collide(const ICollisionVolume* other) const {
    const std::optional<Contact> contact = other ? FindPairContact(*this, *other) : std::nullopt;
    return contact ? m_workspace->NewRecord(*contact) : nullptr;
}

OrmoPtr<ICollData> CCollisionVolume::CollideUnlessAtomic(const ICollisionVolume* other) const {
    return other && other->GetType() != kVolumeAtomic ? Collide(other) : nullptr;
}

OrmoPtr<ICollData> CCollisionVolume::CollideTriangles(const ICollTriangleSeq* triangles) const {
    if (!triangles) return nullptr;
    const CTSegment path = GetPath(*this);
    OrmoPtr<CCollData> record;
    const ICollTriangle* nearest = nullptr;

    for (const OrmoPtr<ICollTriangle>& triangle : *triangles) {
        const SweepResult hit = SweepTriangle(
            path, {{triangle->GetVertex0(), triangle->GetVertex1(), triangle->GetVertex2()}, triangle->GetNormal()});
        if (!hit) continue;
        if (!record) record = m_workspace->NewRecord();
        record->GetHitTriangles()->Append(triangle);
        if (nearest && hit->time >= record->GetTimeOfImpact()) continue;
        record->Set({.time = hit->time, .positionA = path.PointAt(hit->time), .contactPoint = hit->normal});
        nearest = triangle;
    }
    if (nearest) OnNearestTriangle(*nearest);
    return record;
}

void CPlacedVolume::SetFrame(const CMatrix* frame) {
    AttachFrame(frame);
    UpdateTransform();
}

void CPlacedVolume::UpdateTransform() {
    if (m_frame) m_mStored = *m_frame;
}

}  // namespace ormo
