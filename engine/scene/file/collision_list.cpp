/*
 * Tests the collision volumes of a scene pair by pair and turns the overlaps into events. Rebuild
 * and Keep fill the entry list, whose links are weak, so each use locks an entry first and passes
 * over what is gone. CollideVolumes takes the entries in turn as giver, CollideWithOthers runs
 * that giver against the whole list, and Report tells the owners. Owners hear of a hit in the
 * middle of the pass, so m_bRebuilt carries the news of a rebuild back up to both loops. Init has
 * to succeed before anything is listed, because listing calls the collision manager.
 */
#include "engine/scene/file/collision_list.h"

#include <algorithm>

#include "engine/core/event/event_manager.h"
#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/core.h"
#include "engine/render/core/iframe.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "engine/scene/component/icollision_component.h"

namespace ormo {
namespace {

constexpr float kRestTolerance = 0.0005f;  // cm a frame, on each axis

// Compares the position with that of the previous frame. With the tolerance of 0.0005, a step of
// 0.001 along one axis is a move, while a drift of 0.0001 counts as rest.
bool HasMoved(const ICollisionVolume& volume) {
    return !IsInsideCube(volume.GetPrevPosition(), volume.GetPosition(), kRestTolerance);
}

}  // namespace

bool CCollisionList::Init() {
    const auto core = GetSystemPtr<CCore>();
    m_eventManager = GetSystemPtr<CEventManager>();
    m_collisionMgr = core ? core->GetCollisionMgr() : nullptr;
    return m_eventManager && m_collisionMgr;
}

bool CCollisionList::Keep(ICollisionVolume* volume, ISceneElement* owner) {
    if (!volume || std::ranges::any_of(m_kept, [&](const KeptVolume& kept) { return kept.volume == volume; })) {
        return false;
    }
    m_kept.push_back({volume, owner});
    List(volume, owner, nullptr);
    return true;
}

bool CCollisionList::Remove(ICollisionVolume* volume) {
    if (!volume) return false;
    // The answer says whether an entry was listed. The kept pair is looked up and dropped
    // separately, whatever this search found.
    const bool listed = m_entries.RemoveFirst([&](const Entry& entry) { return entry.volume.Lock() == volume; });
    const auto kept = std::ranges::find_if(m_kept, [&](const KeptVolume& pair) { return pair.volume == volume; });
    if (kept != m_kept.end()) {
        // Outlives the erase: the owner's destructor may remove further volumes.
        const KeptVolume removed = std::move(*kept);
        m_kept.erase(kept);
    }
    return listed;
}

void CCollisionList::Rebuild(const CGameObjectSeq& objects) {
    m_entries.Clear();
    m_bRebuilt = true;
    for (const auto& object : objects) {
        if (const auto component = object->GetComponent<ICollisionComponent>()) {
            List(component->GetVolume(), object, component->GetFrame());
        }
    }
    // Clear has dropped the entries of the kept volumes too, so they are listed again. They come
    // without a frame.
    for (const KeptVolume& kept : m_kept) List(kept.volume, kept.owner, nullptr);
}

void CCollisionList::List(ICollisionVolume* volume, ISceneElement* owner, IFrame* frame) {
    m_entries.Append({volume, owner, frame});
    m_collisionMgr->RemoveVolume(volume);
}

bool CCollisionList::IsListed(const ICollisionVolume* volume) const {
    return std::ranges::any_of(m_entries.Items(), [&](const Entry& entry) { return entry.volume.Lock() == volume; });
}

void CCollisionList::CollideVolumes(uint32_t sceneIdentity) {
    // Volumes read world matrices in place, and those are only brought up to date on request.
    for (const Entry& entry : m_entries.Items()) {
        if (const auto frame = entry.frame.Lock()) frame->GetWorldMatrix();
    }
    m_bRebuilt = false;
    // A copy, so that the giver stays usable when a listener removes its entry during the pass.
    for (const Entry giver : m_entries) {
        CollideWithOthers(giver, sceneIdentity);
        if (m_bRebuilt) return;
    }
}

void CCollisionList::CollideWithOthers(const Entry& giver, uint32_t sceneIdentity) {
    const OrmoPtr<ICollisionVolume> giving = giver.volume.Lock();
    // A tag of 0 shares no bit with any mask, so the whole row can be left out.
    if (!giving || giving->GetOwner() == 0) return;
    const bool giverMoved = HasMoved(*giving);

    for (const Entry receiver : m_entries) {
        const OrmoPtr<ICollisionVolume> receiving = receiver.volume.Lock();
        // A giver with tag 4 reaches a receiver with mask 6 but not one with mask 2. The opposite
        // direction gets its own check when the receiver has its turn as giver.
        if (!receiving || receiving == giving || !(giving->GetOwner() & receiving->GetMask())) continue;
        // The overlap test comes last and is spared for pairs at rest, so two resting volumes that
        // overlap report nothing.
        if (!(giverMoved || HasMoved(*receiving)) || !receiving->Test(giving)) continue;
        // The giver's object is told only if the giver's tag also meets its own mask: tag 2 with
        // mask 6 is told, tag 2 with mask 4 is not.
        Report(giver, receiver, giving->GetOwner() & giving->GetMask(), sceneIdentity);
        // Listeners have just run. If they removed the giver, its remaining pairs no longer count;
        // the lock held above keeps the volume alive for this comparison.
        if (m_bRebuilt || !IsListed(giving)) return;
    }
}

// Owners that are game objects are told at once, the giver's first. The event is posted to the
// event manager in any case, even if an owner is gone or is no game object.
void CCollisionList::Report(const Entry& giver, const Entry& receiver, bool tellGiver, uint32_t sceneIdentity) {
    const Event event{.eventClass = CLASS_OBJECT,
                      .eventType = OBJECT_COLLISION,
                      .value = 1.0f,
                      .deviceID = sceneIdentity,
                      .object1 = giver.owner.Lock(),
                      .object2 = receiver.owner.Lock()};
    if (const auto object = QueryPtr<IGameObject>(event.object1); object && tellGiver) object->SendToListeners(event);
    if (const auto object = QueryPtr<IGameObject>(event.object2)) object->SendToListeners(event);
    m_eventManager->PostEvent(event, false);
}

void CCollisionList::Draw() const {
    const OrmoPtr<IRenderUtilityMgr> drawing = GetSystemPtr<CCore>()->GetRenderUtilityMgr();
    for (const Entry& entry : m_entries.Items()) {
        const OrmoPtr<ICollisionVolume> volume = entry.volume.Lock();
        if (drawing && volume && volume->IsEnabled()) volume->DrawDebug(drawing);
    }
}

}  // namespace ormo
