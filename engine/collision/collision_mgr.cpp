/*
 * Finds what a volume meets in the world or in one atomic, and keeps the answers in lists that
 * later queries overwrite in place. A query of the world's triangles leaves its raw hits in
 * m_worldHits and marks the triangle and distance lists as due; the getters build them on first
 * demand. Queries that yield atomics, or the triangles of one atomic, fill their lists at once and
 * so must clear the marks of the lists they fill. Volumes created here share the manager's
 * workspace and stay listed for debug drawing until they are removed.
 */
#include "engine/collision/collision_mgr.h"

#include <algorithm>
#include <utility>

#include "engine/collision/volume/model_volumes.h"
#include "engine/collision/volume/shape_volumes.h"
#include "engine/collision/workspace.h"
#include "engine/core/system/registry.h"
#include "engine/render/core/core.h"
#include "engine/render/core/render_kinds.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "engine/render/world/iworld.h"
#include "platform/kit/atomic.h"
#include "platform/kit/geometry.h"
#include "platform/kit/query/queries.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr uint32_t kUsualListSize = 128;

// Null if any link is missing: the atomic, its kit atomic or the geometry. The result holds no
// reference, so it is good only while the atomic keeps that geometry.
const kit::CGeometry* GetGeometry(const IAtomic* atomic) {
    return atomic && atomic->GetRwAtomic() ? atomic->GetRwAtomic()->GetGeometry().get() : nullptr;
}

}  // namespace

CCollisionMgr::CCollisionMgr()
    : m_workspace(std::make_shared<CCollisionWorkspace>()),
      m_hitTriangles(CreateObject<CCollTriangleSeq>()),
      m_resultVolumes(CreateObject<CCollisionVolumeSeq>()),
      m_hitDistances(CreateObject<CFloatSeq>()) {
    m_workspace->foundTriangles.reserve(kUsualListSize);
    m_worldHits.reserve(kUsualListSize);
    m_hitTriangles->Reserve(kUsualListSize);
    m_resultVolumes->Reserve(kUsualListSize);
    m_hitDistances->Reserve(kUsualListSize);
    m_volumes.reserve(kUsualListSize);
}

void CCollisionMgr::SetWorld(IWorld* world) {
    ORMO_CHECK_MAIN_THREAD();
    m_world = world;
    // This is the address of the world's slot, not the kit world itself, so a later change of
    // section is seen without another SetWorld. m_world keeps the owner of the slot alive.
    m_kitWorld = world ? world->GetKitWorldSlot() : nullptr;
    m_hitTriangles->Resize(0);
    m_resultVolumes->Resize(0);
    m_hitDistances->Resize(0);
    m_worldHits.clear();
    m_bTrianglesDue = m_bDistancesDue = false;
    m_workspace->Reset();
}

IFloatSeq* CCollisionMgr::GetHitDistances() const {
    // The exchange clears the mark as it reads it, so the list is built once for each query and
    // later calls return it as it is.
    if (std::exchange(m_bDistancesDue, false)) PublishDistances(m_worldHits);
    return m_hitDistances;
}

ICollTriangleSeq* CCollisionMgr::GetHitTriangles() const {
    if (std::exchange(m_bTrianglesDue, false)) PublishTriangles(m_worldHits, true);
    return m_hitTriangles;
}

ICollisionVolumeSeq* CCollisionMgr::QueryWorldAtomics(const ICollisionVolume* volume) {
    ORMO_CHECK_MAIN_THREAD();
    m_resultVolumes->Resize(0);
    m_hitDistances->Resize(0);
    // Otherwise GetHitDistances would replace the distances filled in below with those of
    // m_worldHits. The mark for triangles stays, because this query leaves the triangle list
    // alone.
    m_bDistancesDue = false;
    m_workspace->foundAtomics.clear();
    if (const kit::CWorld* world = GetKitWorld()) {
        // Only the swept bounds are searched with, not the exact shape, so the results are
        // candidates for a closer test.
        kit::FindAtomics(*world, GetSweptBounds(*volume), m_workspace->foundAtomics);
    }

    for (const kit::AtomicHit& hit : m_workspace->foundAtomics) {
        // m_world is set here: there are hits only if GetKitWorld gave a world, and its slot comes
        // from m_world.
        const OrmoPtr<IAtomic> element = m_world->FindElement(hit.atomic);
        OrmoPtr<ICollisionVolume> found = element ? element->GetCollisionVolume() : nullptr;
        // Skipping before either append keeps the two lists in step: if the second of three hits
        // has no volume, both lists get two entries, and entry 1 of each belongs to the third hit.
        if (!found) continue;
        m_resultVolumes->Append(std::move(found));
        m_hitDistances->Append(hit.distance);
    }
    return m_resultVolumes;
}

OrmoPtr<ICollData> CCollisionMgr::CollideWithWorld(const ICollisionVolume* volume) {
    ORMO_CHECK_MAIN_THREAD();
    const kit::CWorld* world = GetKitWorld();
    // Marked even when there turns out to be no world or no contact, so that the getters drop the
    // lists of an earlier query.
    m_bTrianglesDue = m_bDistancesDue = true;
    if (world) return volume->CollideWithWorldTriangles(*world, m_worldHits);
    m_worldHits.clear();
    return nullptr;
}

OrmoPtr<ICollData> CCollisionMgr::CollideWithWorldData(const ICollisionVolume* volume) {
    ORMO_CHECK_MAIN_THREAD();
    GatherWorldTriangles(*volume);
    if (m_worldHits.empty()) return nullptr;
    OrmoPtr<CCollData> record = m_workspace->NewRecordToFill();
    // The record copies each hit and its material, so the next query may overwrite m_worldHits
    // without changing what the caller holds.
    for (const kit::TriangleHit& hit : m_worldHits) record->AddTriangle(hit, GetHitMaterial(hit));
    record->EndTriangles();
    return record;
}

ICollTriangleSeq* CCollisionMgr::QueryAtomicTriangles(const ICollisionVolume* volume, IAtomic* atomic) {
    m_workspace->foundTriangles.clear();
    if (GetGeometry(atomic)) {
        // A geometry implies a kit atomic, so this dereference needs no test of its own. Without
        // one the search is skipped and both lists come out empty.
        kit::FindTriangles(*atomic->GetRwAtomic(), GetSweptBounds(*volume), m_workspace->foundTriangles);
    }
    // These hits are not in m_worldHits, so the getters must not rebuild the lists from there. The
    // lists are made now, before the next such query refills foundTriangles.
    m_bTrianglesDue = m_bDistancesDue = false;
    PublishTriangles(m_workspace->foundTriangles, false);
    PublishDistances(m_workspace->foundTriangles);
    return m_hitTriangles;
}

void CCollisionMgr::GatherWorldTriangles(const ICollisionVolume& volume) {
    m_worldHits.clear();
    if (const kit::CWorld* world = GetKitWorld()) kit::FindTriangles(*world, GetSweptBounds(volume), m_worldHits);
    m_bTrianglesDue = m_bDistancesDue = true;
}

void CCollisionMgr::PublishTriangles(std::span<const kit::TriangleHit> hits, bool withMaterials) const {
    m_hitTriangles->Resize(0);
    for (const kit::TriangleHit& hit : hits) m_hitTriangles->Append(m_workspace->NewTriangle(hit, withMaterials));
}

void CCollisionMgr::PublishDistances(std::span<const kit::TriangleHit> hits) const {
    // Sized first, because the transform writes over existing elements. Distance i belongs to
    // triangle i, as both lists follow the order of the hits.
    m_hitDistances->Resize(static_cast<uint32_t>(hits.size()));
    std::ranges::transform(hits, m_hitDistances->begin(), &kit::TriangleHit::distance);
}

bool CCollisionMgr::WorldHasCollisionData() const {
    const kit::CWorld* world = GetKitWorld();
    return world && kit::HasTriangleTrees(*world);
}

// True only if this call built the trees; false means that there is no world or that it has them
// already.
bool CCollisionMgr::BuildWorldCollisionData() {
    const kit::CWorld* world = GetKitWorld();
    if (!world || kit::HasTriangleTrees(*world)) return false;
    kit::EnsureTriangleTrees(*world);
    return true;
}

bool CCollisionMgr::DestroyWorldCollisionData() {
    if (!WorldHasCollisionData()) return false;
    kit::DropTriangleTrees(*GetKitWorld());
    return true;
}

bool CCollisionMgr::GeometryHasCollisionData(IAtomic* atomic) const {
    const kit::CGeometry* geometry = GetGeometry(atomic);
    return geometry && geometry->GetTriangleTree();
}

// The tree belongs to the geometry, not the atomic, so building or dropping it affects every
// atomic that shares the geometry.
bool CCollisionMgr::BuildGeometryCollisionData(IAtomic* atomic) {
    const kit::CGeometry* geometry = GetGeometry(atomic);
    if (!geometry || geometry->GetTriangleTree()) return false;
    kit::EnsureTriangleTree(*geometry);
    return true;
}

bool CCollisionMgr::DestroyGeometryCollisionData(IAtomic* atomic) {
    if (!GeometryHasCollisionData(atomic)) return false;
    GetGeometry(atomic)->SetTriangleTree(nullptr);
    return true;
}

std::optional<std::string_view> CCollisionMgr::GetLastSurfaceName() const {
    return m_workspace->GetLastSurfaceName();
}

template <class Volume, class... Args>
OrmoPtr<Volume> CCollisionMgr::CreateVolume(const Args&... args) {
    ORMO_CHECK_MAIN_THREAD();
    OrmoPtr<Volume> volume = CreateObject<Volume>(m_workspace, args...);
    // The manager now holds a reference too, so the volume lives on after its creator lets go,
    // until RemoveVolume.
    AddVolume(volume);
    return volume;
}

OrmoPtr<ICollClump> CCollisionMgr::CreateClumpVolume(IClump* clump) {
    return CreateVolume<CCollClump>(clump);
}

OrmoPtr<ICollBoundBox> CCollisionMgr::CreateBoxVolume(const CVector3& min, const CVector3& max) {
    return CreateVolume<CCollBoundBox>(min, max);
}

OrmoPtr<ICollAtomic> CCollisionMgr::CreateAtomicVolume(IAtomic* atomic) {
    return CreateVolume<CCollAtomic>(atomic);
}

OrmoPtr<ICollSphere> CCollisionMgr::CreateSphereVolume(const CVector3& centre, float radius) {
    return CreateVolume<CCollSphere>(centre, radius);
}

OrmoPtr<ICollLine> CCollisionMgr::CreateLineVolume(const CVector3& start, const CVector3& end) {
    return CreateVolume<CCollLine>(start, end);
}

OrmoPtr<ICollCapsule> CCollisionMgr::CreateCapsuleVolume(const CVector3& centre, float radius, float length) {
    return CreateVolume<CCollCapsule>(centre, radius, length);
}

OrmoPtr<ICollPlane> CCollisionMgr::CreatePlaneVolume(const CVector3& centre, const CVector3& normal, float width,
                                                     float height) {
    return CreateVolume<CCollPlane>(centre, normal, width, height);
}

// Null is ignored, but a duplicate is not: a volume added twice is drawn twice and needs two calls
// of RemoveVolume.
void CCollisionMgr::AddVolume(ICollisionVolume* volume) {
    if (volume) m_volumes.emplace_back(volume);
}

void CCollisionMgr::RemoveVolume(const ICollisionVolume* volume) {
    const auto entry = std::ranges::find(m_volumes, volume, &OrmoPtr<ICollisionVolume>::Get);
    if (entry == m_volumes.end()) return;
    // Outlives the erase: a clump volume may take its clump along, which then removes volumes of its own.
    const OrmoPtr<ICollisionVolume> removed = std::move(*entry);
    m_volumes.erase(entry);
}

void CCollisionMgr::DrawDebug() {
    if (!m_drawing) m_drawing = GetSystemPtr<CCore>()->GetRenderUtilityMgr();
    // Drawing a volume must not add or remove volumes, since that would invalidate this iteration.
    for (const OrmoPtr<ICollisionVolume>& volume : m_volumes) {
        if (volume->IsEnabled()) volume->DrawDebug(m_drawing);
    }
}

void RegisterCollisionKinds(RenderKinds& kinds) {
    FillEntry(
        kinds.collisionMgr, [] { return OrmoPtr<ICollisionMgr>(CreateObject<CCollisionMgr>()); },
        "the collision manager");
}

}  // namespace ormo
