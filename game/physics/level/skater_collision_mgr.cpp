#include "game/physics/level/skater_collision_mgr.h"

#include "engine/collision/coll_data.h"
#include "engine/render/collision/icollision_mgr.h"

namespace zb_skateboarding {

void KeepEarlierContact(OrmoPtr<ICollData>& best, OrmoPtr<ICollData> candidate) {
    if (candidate && (!best || candidate->GetTimeOfImpact() < best->GetTimeOfImpact())) best = std::move(candidate);
}

namespace {

OrmoPtr<ICollData> CollideWithTrigger(const ICollisionVolume& volume, const ICollisionVolume& trigger) {
    OrmoPtr<ICollData> contact = volume.Collide(&trigger);
    // For this pair alone the engine puts the normal that points into the surface first.
    if (contact && volume.GetType() == kVolumeSphere && trigger.GetType() == kVolumeOrientedBox) {
        contact->QueryInterface<CCollData>()->Set({contact->GetTimeOfImpact(), contact->GetPositionA(),
                                                   contact->GetPositionB(), contact->GetNormal(),
                                                   contact->GetContactPoint()});
    }
    return contact;
}

void CollideWithObject(const ICollisionVolume& volume, const ISkateCollidable& object, OrmoPtr<ICollData>& best) {
    const OrmoPtr<ICollisionVolume> geometry = object.IsGeometryCollisionOn() ? object.GetGeometryVolume() : nullptr;
    if (geometry) KeepEarlierContact(best, geometry->CollideWithGeometry(&volume));
    const OrmoPtr<ICollisionVolume> trigger = object.IsTriggerCollisionOn() ? object.GetTriggerVolume() : nullptr;
    if (trigger) KeepEarlierContact(best, CollideWithTrigger(volume, *trigger));
}

}  // namespace

bool CSkaterCollisionMgr::Init(ICollisionMgr* collisionMgr) {
    ORMO_CHECK_MSG(collisionMgr, "no engine collision manager");
    m_pCollisionMgr = collisionMgr;
    SetCollisionWorld(nullptr);
    return true;
}

void CSkaterCollisionMgr::SetCollisionWorld(IWorld* world) {
    ORMO_CHECK_MSG(m_pCollisionMgr, "call Init before SetCollisionWorld");
    m_pCollisionMgr->SetWorld(world);
    // Now rather than at the first touch of each sector, which would be a stutter in play.
    // False when built already or when no world is set; either leaves nothing to do.
    (void)m_pCollisionMgr->BuildWorldCollisionData();
}

void CSkaterCollisionMgr::SetQuadTree(CQuadTree* tree) {
    m_pTree = tree;
    for (const OrmoWeakPtr<ISkateCollidable>& entry : m_objects) {
        const OrmoPtr<ISkateCollidable> object = entry.Lock();
        if (object && tree) tree->Insert(*object);
    }
}

void CSkaterCollisionMgr::RegisterObject(ISkateCollidable* object) {
    // Challenges bring and take their objects all through a level.
    std::erase_if(m_objects, [](const OrmoWeakPtr<ISkateCollidable>& entry) { return entry.IsExpired(); });
    m_objects.emplace_back(object);
    if (m_pTree) m_pTree->Insert(*object);
}

void CSkaterCollisionMgr::UpdateObjects() {
    for (const OrmoWeakPtr<ISkateCollidable>& entry : m_objects) {
        if (const OrmoPtr<ISkateCollidable> object = entry.Lock()) object->UpdateCollisionVolumes();
    }
}

void CSkaterCollisionMgr::ReinsertMovedObjects() {
    for (const OrmoWeakPtr<ISkateCollidable>& entry : m_objects) {
        const OrmoPtr<ISkateCollidable> object = entry.Lock();
        if (object && object->HasMoved()) object->Refile();
    }
}

OrmoPtr<ICollData> CSkaterCollisionMgr::FindNearestHit(const ICollisionVolume* volume) {
    OrmoPtr<ICollData> best;
    if (m_pTree) {
        // The sphere around the whole sweep: a fast volume may end in another quadrant than what it passed.
        const CVector3 start = volume->GetPrevPosition();
        const CVector3 end = volume->GetPosition();
        const float thickness = volume->GetType() == kVolumeLine ? 0 : volume->GetBoundingRadius();
        const float reach = start.Distance(end) / 2 + thickness;
        m_pTree->Query(Lerp(start, end, 0.5f), reach * reach, [&](CQuadTreeItem& item) {
            if (const ISkateCollidable* object = item.AsCollidable()) CollideWithObject(*volume, *object, best);
        });
    }
    KeepEarlierContact(best, FindWorldHit(volume));
    return best;
}

OrmoPtr<ICollData> CSkaterCollisionMgr::FindWorldHit(const ICollisionVolume* volume) {
    return m_pCollisionMgr->CollideWithWorld(volume);
}

}  // namespace zb_skateboarding
