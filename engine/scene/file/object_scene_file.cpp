/*
 * Runs a loaded scene: it creates objects, advances and draws the regions, and finds objects by
 * name, component or ray. The regions are the source from which the name map, the collision list
 * and the render lists are derived, and Reindex makes these anew by walking the objects. Init must
 * succeed first, because the other methods use the region and group sequences unchecked. Advance
 * moves the regions before it tests any volumes, so collisions are judged on the new positions.
 */
#include "engine/scene/file/object_scene_file.h"

#include <algorithm>

#include "engine/render/core/icamera.h"
#include "engine/render/world/iworld.h"
#include "engine/scene/component/component_roles.h"
#include "engine/scene/file/object_group.h"
#include "engine/scene/file/scene_region.h"
#include "engine/scene/object/game_object.h"
#include "engine/scene/object/game_object_iterator.h"
#include "engine/scene/object_warehouse.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

template <class T>
OrmoPtr<T> FindByName(const CSafeSeq<T>& items, std::string_view name) {
    return items.Find([&](const T& item) { return item.GetName() == name; });
}

}  // namespace

// Null at every missing step: no object, no world component, or a component that is no
// ILevelSource.
OrmoPtr<IWorld> GetWorldOf(IGameObject* object) {
    const auto level = object ? QueryPtr<ILevelSource>(object->GetComponent(kComponentWorld)) : nullptr;
    return level ? level->GetWorld() : nullptr;
}

bool CObjectSceneFile::Init(std::string_view name, CSceneRegionSeq* regions) {
    ORMO_CHECK_MAIN_THREAD();
    SetName(name);
    m_regions = regions ? OrmoPtr(regions) : ormo::CreateObject<CSceneRegionSeq>();
    m_groups = ormo::CreateObject<CObjectGroupSeq>();
    if (!m_regions || !m_groups || !m_collisionList.Init()) return false;

    // Regions that were passed in learn their scene here; CreateRegion hands the scene to a
    // region's own Init instead.
    for (const auto& region : *m_regions) region->SetSceneFile(this);
    m_globalRegion = FindRegion(kGlobalRegionName);
    // Relies on m_regions being set, since CreateRegion appends the new region to it.
    if (!m_globalRegion) m_globalRegion = CreateRegion(kGlobalRegionName);
    // Has to be known before the next call, which does nothing outside play.
    m_bInPlay = GetCurrentRunMode() == kRunModePlay;
    RebuildCollisionList();
    return m_globalRegion;
}

OrmoPtr<IGameObject> CObjectSceneFile::CreateObject(std::string_view name, IGOTemplate* source, uint32_t id) {
    const auto object = ormo::CreateObject<CGameObject>();
    // The next free id is drawn only for id 0; an id of 7 is used as it is, without asking for a
    // new one. An object whose Init fails is dropped and the answer is null.
    return object && object->Init(name, source, this, id != 0 ? id : NextObjectId()) ? object : nullptr;
}

OrmoPtr<IGameObject> CObjectSceneFile::FindObject(std::string_view name) const {
    const auto found = m_objectsByName.find(name);
    // The map holds weak links, so a name can still be present after its object is gone. The
    // answer is null then, as for an unknown name.
    return found != m_objectsByName.end() ? found->second.Lock() : nullptr;
}

OrmoPtr<CGameObjectSeq> CObjectSceneFile::FindObjectsWithComponent(ComponentKind kind) const {
    const auto objects = ormo::CreateObject<CGameObjectSeq>();
    for (const auto walk = CreateIterator(); const auto object = walk->Next();) {
        if (object->GetComponent(kind)) objects->Append(object);
    }
    return objects;
}

OrmoPtr<IGameObjectIterator> CObjectSceneFile::CreateIterator() const {
    const auto iterator = ormo::CreateObject<CGameObjectIterator>();
    if (iterator) iterator->InitFromScene(*this);
    return iterator;
}

OrmoPtr<IWorld> CObjectSceneFile::GetWorld() const {
    // Unloaded and empty regions are passed over. With an empty global region and a loaded region
    // of ten objects, the first of those ten is asked for its world.
    const OrmoPtr<ISceneRegion> region = m_regions->Find([](const ISceneRegion& candidate) {
        return candidate.GetState() == kRegionLoaded && candidate.GetObjects()->GetSize() > 0;
    });
    return region ? GetWorldOf(region->GetObjects()->Get(0)) : nullptr;
}

void CObjectSceneFile::Reindex() {
    m_objectsByName.clear();
    // Starts again at 1 and ends one above the highest id found: objects 3, 9 and 4 give 10, and a
    // scene without objects gives 1.
    m_uNextId = 1;
    for (const auto walk = CreateIterator(); const auto object = walk->Next();) {
        // Objects may have come from elsewhere, so each is linked to this scene before it is
        // indexed.
        object->SetSceneFile(this);
        RegisterObjectName(*object);
        m_uNextId = std::max(m_uNextId, object->GetId() + 1);
    }
    RebuildCollisionList();
    RebuildRenderLists();
}

OrmoPtr<IObjectGroup> CObjectSceneFile::CreateGroup(std::string_view name) {
    const OrmoPtr<IObjectGroup> group = ormo::CreateObject<CObjectGroup>(name);
    m_groups->Append(group);
    return group;
}

OrmoPtr<IObjectGroup> CObjectSceneFile::FindGroup(std::string_view name) const {
    return FindByName(*m_groups, name);
}

OrmoPtr<ISceneRegion> CObjectSceneFile::CreateRegion(std::string_view name, IElement* element, const IBox* bounds) {
    const auto region = ormo::CreateObject<CSceneRegion>();
    if (!region || !region->Init(this, name, element, bounds)) return nullptr;
    // Only a region whose Init succeeded gets into the sequence, so while Init runs FindRegion
    // doesn't find it yet.
    m_regions->Append(region);
    return region;
}

void CObjectSceneFile::RemoveRegion(std::string_view name) {
    if (const auto region = FindRegion(name)) m_regions->Remove(region);
}

OrmoPtr<ISceneRegion> CObjectSceneFile::FindRegion(std::string_view name) const {
    return FindByName(*m_regions, name);
}

void CObjectSceneFile::Advance(float seconds) {
    // A menu's script may have its own screen closed.
    const OrmoPtr<IObject> keepAlive(this);
    for (const auto& region : *m_regions) region->Advance(seconds);
    if (!m_bInPlay) return;
    // Reads and clears the flag in one step, before the event goes out. A listener that calls
    // Advance again therefore can't set off a second SCENE_BEGIN.
    if (std::exchange(m_bFirstAdvance, false)) {
        SendEventToRegions({CLASS_SCENE, SCENE_BEGIN});
    } else {
        m_collisionList.CollideVolumes(GetIdentity());
    }
}

void CObjectSceneFile::SendEventToRegions(const Event& event) {
    // The local pointer keeps the sequence alive through the loop, even if a receiver lets go of
    // the scene.
    for (const auto regions = m_regions; const auto& region : *regions) region->SendEvent(event);
}

bool CObjectSceneFile::AddCollisionVolume(ICollisionVolume* volume, ISceneElement* owner) {
    return m_collisionList.Keep(volume, owner);
}

bool CObjectSceneFile::RemoveCollisionVolume(ICollisionVolume* volume) {
    return m_collisionList.Remove(volume);
}

void CObjectSceneFile::RebuildCollisionList() {
    // Outside play no volumes are gathered from components. The qualified name calls this class's
    // own search without virtual dispatch.
    if (m_bInPlay) m_collisionList.Rebuild(*CObjectSceneFile::FindObjectsWithComponent(kComponentCollision));
}

void CObjectSceneFile::Render(ICamera* camera) {
    if (m_bUseRenderLists) {
        for (CRenderList& list : m_renderLists) list.Render(camera);
    } else {
        for (const auto& region : *m_regions) region->Render(camera);
    }
}

void CObjectSceneFile::SetRenderListFlags(int32_t index, uint32_t flags) {
    // Checked before the array is touched. Valid values run from 0 to kRenderListCount - 1, so the
    // count itself already fails.
    ORMO_CHECK_MSG(index >= 0 && index < kRenderListCount, "render list %d of %d", index, kRenderListCount);
    m_renderLists[ToRenderList(index)].SetFlags(flags);
}

uint32_t CObjectSceneFile::GetRenderListFlags(int32_t index) const {
    ORMO_CHECK_MSG(index >= 0 && index < kRenderListCount, "render list %d of %d", index, kRenderListCount);
    return m_renderLists[ToRenderList(index)].GetFlags();
}

void CObjectSceneFile::RebuildRenderLists() {
    // All lists are emptied before the walk, so a repeated rebuild doesn't enter an object twice.
    for (CRenderList& list : m_renderLists) list.Clear();
    for (const auto walk = CreateIterator(); const auto object = walk->Next();) {
        // A mirrored object gets two entries, one for its image and one for itself, and the two
        // may lie in different lists.
        if (object->IsMirrored()) {
            m_renderLists[object->GetMirrorRenderListIdx()].Add(object, CRenderList::kMirrorImage);
        }
        m_renderLists[object->GetRenderListIdx()].Add(object, CRenderList::kObject);
    }
}

OrmoPtr<IGameObject> CObjectSceneFile::Pick(const CVector3& origin, const CVector3& end, bool filter) {
    return m_picker.Pick(*this, origin, end, filter);
}

OrmoPtr<IGameObject> CObjectSceneFile::PickAtPixel(ICamera& camera, float x, float y, bool filter) {
    // Turns the pixel into two points on its ray, so that both ways of picking share one search.
    const auto [start, end] = camera.GetPixelRayPoints({x, y});
    return Pick(start, end, filter);
}

void CObjectSceneFile::RegisterObjectName(IGameObject& object) {
    // Adds the name or overwrites its link, so a later object of the same name takes the place of
    // the earlier one.
    m_objectsByName[object.GetName()] = &object;
}

void CObjectSceneFile::UnregisterObjectName(const IGameObject& object) {
    m_objectsByName.erase(object.GetName());
}

void CObjectSceneFile::AddToRenderLists(IGameObject& object) {
    m_renderLists[object.GetRenderListIdx()].Add(&object, CRenderList::kObject);
    if (object.IsMirrored()) m_renderLists[object.GetMirrorRenderListIdx()].Add(&object, CRenderList::kMirrorImage);
}

void CObjectSceneFile::RemoveFromRenderLists(const IGameObject& object) {
    // Looks in the list that the object names now, so call this before its list index or mirroring
    // changes. If the index went from 2 to 3 first, list 3 would be searched and the entry in list
    // 2 would stay.
    m_renderLists[object.GetRenderListIdx()].Remove(&object);
    if (object.IsMirrored()) m_renderLists[object.GetMirrorRenderListIdx()].Remove(&object);
}

}  // namespace ormo
