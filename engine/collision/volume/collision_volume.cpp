/*
 * Tests volumes against one another or against triangles and turns a contact into a record. Volume
 * pairs go to the shared pair functions, while triangles go through one common loop that concrete
 * shapes enter by SweepTriangle and OnNearestSurface. Placed shapes also refresh their stored
 * matrix here, from which the start of their path is computed.
 */
#include "engine/collision/volume/collision_volume.h"

#include "engine/collision/shape_pairs.h"
#include "engine/collision/volume/collide_each.h"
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
    return CollideEach<ListedTriangles>(*m_workspace, GetPath(*this), triangles->Items(), SweepEach(), OnNearest());
}

OrmoPtr<ICollData> CCollisionVolume::CollideWithWorldTriangles(const kit::CWorld& world,
                                                               std::vector<kit::TriangleHit>& found) const {
    found.clear();
    // The swept bounds only preselect triangles; SweepEach then decides whether the shape really
    // meets one.
    kit::FindTriangles(world, GetSweptBounds(*this), found);
    return CollideEach<FoundTriangles>(*m_workspace, GetPath(*this), std::span<const kit::TriangleHit>(found),
                                       SweepEach(), OnNearest());
}

void CPlacedVolume::SetFrame(const CMatrix* frame) {
    AttachFrame(frame);
    // Storing the matrix at once makes the previous and current positions equal, so a newly
    // attached shape does not sweep in from an unrelated place.
    UpdateTransform();
}

void CPlacedVolume::UpdateTransform() {
    if (m_frame) m_mStored = *m_frame;
}

}  // namespace ormo
