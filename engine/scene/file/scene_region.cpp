/*
 * Holds one named part of a scene: its objects, its bounds and, if it can be loaded on demand, the
 * element that describes its contents. Adding or removing an object also updates the scene's name
 * map and render lists, as long as the scene still exists. Loading goes through the scene file
 * loader and then indexes the children of the new objects, while unloading removes the objects one
 * by one. Saving writes the living objects of a loaded region and the stored element's children
 * otherwise.
 */
#include "engine/scene/file/scene_region.h"

#include <algorithm>

#include "engine/core/xml/xml_writer.h"
#include "engine/render/core/bounds.h"
#include "engine/scene/file/object_scene_file.h"
#include "engine/scene/format/osf_loader.h"
#include "engine/scene/format/xml_elements.h"
#include "engine/scene/object/game_object_iterator.h"

namespace ormo {

// The given bounds are copied, so the caller's box stays its own. The result is false if the
// object sequence or the box couldn't be made.
bool CSceneRegion::Init(IObjectSceneFile* scene, std::string_view name, IElement* element, const IBox* bounds) {
    SetSceneFile(scene);
    m_strName = name;
    m_element = element;
    m_eState = element ? kRegionUnloaded : kRegionLoaded;
    m_objects = CreateObject<CGameObjectSeq>();
    m_bounds = bounds ? CreateObject<CBox>(bounds->GetMin(), bounds->GetMax()) : CreateObject<CBox>();
    return m_objects && m_bounds;
}

OrmoPtr<IBox> CSceneRegion::GetBounds() {
    bool first = true;
    for (const auto walk = CreateIterator(); const auto object = walk->Next();) {
        const OrmoPtr<IBox> box = object->GetBoundingBox(0);
        if (!box) continue;
        // The first box replaces the old bounds and later ones widen them: 0 to 1 and 3 to 5 on an
        // axis give 0 to 5. If no object has a box, the previous bounds stand.
        if (std::exchange(first, false)) box->CopyTo(*m_bounds);
        m_bounds->ExtendToPoint(box->GetMin());
        m_bounds->ExtendToPoint(box->GetMax());
    }
    return m_bounds;
}

// Asking for kRegionLoad ends in kRegionLoaded, even without a scene or an element to load from.
// Passing kRegionLoaded itself changes nothing; states above it are just stored.
void CSceneRegion::SetState(RegionState state) {
    if (state == kRegionUnloaded) {
        for (const auto objects = m_objects; const auto& object : *objects) RemoveObject(object);
        m_eState = kRegionUnloaded;
    } else if (state == kRegionLoad) {
        const OrmoPtr<CObjectSceneFile> scene = m_scene.Lock();
        if (scene && m_element) {
            // Marks where the new objects begin: with 3 present and 2 loaded, indexing covers
            // positions 3 and 4.
            const uint32_t loadedBefore = m_objects->GetSize();
            COsfLoader().LoadRegion(*scene, *this, *m_element);
            IndexDescendants(*scene, loadedBefore);
        }
        m_eState = kRegionLoaded;
    } else if (state > kRegionLoaded) {
        m_eState = state;
    }
}

void CSceneRegion::IndexDescendants(CObjectSceneFile& scene, uint32_t firstObject) const {
    // AddObject took in the new top-level objects only; the scene's index would otherwise reach their children only at
    // the next Reindex, so they could neither be found by name nor drawn through the render lists.
    for (const auto& object : m_objects->Items().subspan(std::min(firstObject, m_objects->GetSize()))) {
        const auto walk = object ? object->CreateIterator() : nullptr;
        // AddObject has already entered the object itself; doing so again could draw it twice.
        if (!walk || !walk->Next()) continue;  // the object itself
        while (const auto descendant = walk->Next()) {
            scene.RegisterObjectName(*descendant);
            scene.AddToRenderLists(*descendant);
        }
    }
}

// Shares the caller's sequence and puts an empty one in place of null, since the other methods use
// m_objects untested. Names and render lists are not updated here.
void CSceneRegion::SetObjects(CGameObjectSeq* objects) {
    m_objects = objects ? OrmoPtr(objects) : CreateObject<CGameObjectSeq>();
}

void CSceneRegion::SetSceneFile(IObjectSceneFile* scene) {
    // The concrete class is needed for the name and render list calls made on it.
    m_scene = QueryPtr<CObjectSceneFile>(scene);
}

OrmoPtr<IObjectSceneFile> CSceneRegion::GetSceneFile() const {
    return m_scene.Lock();
}

void CSceneRegion::AddObject(IGameObject* object) {
    if (!object) return;
    m_objects->Append(object);
    if (const auto scene = m_scene.Lock()) {
        scene->RegisterObjectName(*object);
        scene->AddToRenderLists(*object);
    }
}

void CSceneRegion::RemoveObject(IGameObject* object) {
    // The sequence may hold the last reference, and the object is still used after it has been
    // taken out.
    const OrmoPtr<IGameObject> keepAlive(object);
    // An object that isn't in this region must not reach UnregisterObjectName, which would erase
    // its name from the map even though it belongs elsewhere.
    if (!object || !m_objects->Remove(object)) return;
    if (const auto scene = m_scene.Lock()) {
        scene->UnregisterObjectName(*object);
        scene->RemoveFromRenderLists(*object);
    }
}

void CSceneRegion::AddLinkedRegion(ISceneRegion* region) {
    // Links are weak, so two regions linked to each other don't keep each other alive.
    m_linkedRegions.emplace_back(region);
}

void CSceneRegion::RemoveLinkedRegion(ISceneRegion* region) {
    const auto found = std::ranges::find_if(m_linkedRegions, [&](const auto& link) { return link.Lock() == region; });
    if (found != m_linkedRegions.end()) m_linkedRegions.erase(found);
}

OrmoPtr<CSceneRegionSeq> CSceneRegion::GetLinkedRegions() const {
    const auto regions = CreateObject<CSceneRegionSeq>();
    for (const auto& link : m_linkedRegions) regions->Append(link.Lock());
    return regions;
}

void CSceneRegion::Advance(float seconds) {
    // The local pointer keeps this sequence alive if an object's Advance leads to SetObjects.
    for (const auto objects = m_objects; const auto& object : *objects) object->Advance(seconds);
}

void CSceneRegion::SendEvent(const Event& event) {
    for (const auto objects = m_objects; const auto& object : *objects) object->SendToListeners(event);
}

void CSceneRegion::Render(ICamera* camera) {
    for (const auto objects = m_objects; const auto& object : *objects) object->Render(camera);
}

OrmoPtr<IGameObjectIterator> CSceneRegion::CreateIterator() const {
    const auto iterator = CreateObject<CGameObjectIterator>();
    if (iterator) iterator->InitFromSequence(*m_objects);
    return iterator;
}

bool CSceneRegion::WriteXml(IXmlWriter& writer, std::string_view folder) {
    // The global region has no element of its own; its objects go straight into the element that
    // is open.
    const bool ownElement = m_strName != kGlobalRegionName;
    bool written = !ownElement || writer.WriteStartElement(MakeRegionElement(m_strName, *GetBounds()));
    if (m_eState == kRegionLoaded) {
        for (const auto walk = CreateIterator(); const auto object = walk->Next();) {
            // `&=` still makes the call after a failure, so the remaining objects are written and
            // the failure is remembered.
            written &= object->WriteXml(writer, folder);
        }
    } else if (m_element) {
        // Copies the stored contents back, so saving a region that isn't loaded doesn't lose them.
        for (const auto& instance : m_element->Children()) written &= writer.WriteElement(instance);
    }
    return written && (!ownElement || writer.WriteEndElement());
}

}  // namespace ormo
