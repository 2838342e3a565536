#include "engine/collision/volume/collision_volume.h"

#include "engine/collision/shape_pairs.h"
#include "engine/collision/volume/shape_records.h"
#include "engine/collision/workspace.h"
#include "engine/render/core/kit_math.h"
#include "platform/kit/query/queries.h"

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

template <class Triangles, class Corners, class List>
OrmoPtr<ICollData> CCollisionVolume::CollideEach(const Triangles& triangles, const Corners& corners,
                                                 const List& list) const {
    const CTSegment path = GetPath(*this);
    OrmoPtr<CCollData> record;
    uint32_t listed = 0;
    uint32_t nearest = 0;

    for (const auto& triangle : triangles) {
        const SweepResult hit = SweepTriangle(path, corners(triangle));
        if (!hit) continue;
        if (!record) record = m_workspace->NewRecordToFill();
        list(*record, triangle);
        if (listed++ > 0 && hit->time >= record->GetTimeOfImpact()) continue;
        record->Set({.time = hit->time, .positionA = path.PointAt(hit->time), .contactPoint = hit->normal});
        nearest = listed - 1;
    }
    if (!record) return nullptr;
    record->EndTriangles();
    OnNearestTriangle(*record->GetHitTriangles()->Items()[nearest]);
    return record;
}

OrmoPtr<ICollData> CCollisionVolume::CollideTriangles(const ICollTriangleSeq* triangles) const {
    if (!triangles) return nullptr;
    return CollideEach(
        *triangles,
        [](const OrmoPtr<ICollTriangle>& triangle) {
            return CTTriangle{{triangle->GetVertex0(), triangle->GetVertex1(), triangle->GetVertex2()},
                              triangle->GetNormal()};
        },
        [](CCollData& record, const OrmoPtr<ICollTriangle>& triangle) { record.AddTriangle(triangle); });
}

OrmoPtr<ICollData> CCollisionVolume::CollideTriangleHits(std::span<const kit::TriangleHit> hits) const {
    return CollideEach(
        hits,
        [](const kit::TriangleHit& hit) {
            return CTTriangle{{FromKit(hit.corners[0]), FromKit(hit.corners[1]), FromKit(hit.corners[2])},
                              FromKit(hit.normal)};
        },
        [](CCollData& record, const kit::TriangleHit& hit) { record.AddTriangle(hit, GetHitMaterial(hit)); });
}

void CPlacedVolume::SetFrame(const CMatrix* frame) {
    AttachFrame(frame);
    UpdateTransform();
}

void CPlacedVolume::UpdateTransform() {
    if (m_frame) m_mStored = *m_frame;
}

}  // namespace ormo
