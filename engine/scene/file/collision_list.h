/// The volumes of one scene, tested against each other once a frame. A listed volume is taken out of the collision
/// manager's own list. Listeners may add and remove volumes during the pass; a rebuild ends it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/container/safe_list.h"
#include "engine/scene/file/iobject_scene_file.h"

namespace ormo {

class ICollisionMgr;
class IEventManager;

class CCollisionList {
public:
    /// False when the event manager or the collision manager is missing.
    [[nodiscard]] bool Init();

    /// Keeps both alive. False when the volume is kept already.
    [[nodiscard]] bool Keep(ICollisionVolume* volume, ISceneElement* owner);
    [[nodiscard]] bool Remove(ICollisionVolume* volume);
    /// Lists the collision components of `objects`, then the kept volumes.
    void Rebuild(const CGameObjectSeq& objects);

    /// Reports every overlapping pair of which one has moved, once in each direction that the masks allow.
    void CollideVolumes(uint32_t sceneIdentity);
    void Draw() const;

private:
    struct KeptVolume {
        OrmoPtr<ICollisionVolume> volume;
        OrmoPtr<ISceneElement> owner;
    };
    struct Entry {
        OrmoWeakPtr<ICollisionVolume> volume;
        OrmoWeakPtr<ISceneElement> owner;
        OrmoWeakPtr<IFrame> frame;  ///< Of a collision component's volume.
    };

    void List(ICollisionVolume* volume, ISceneElement* owner, IFrame* frame);
    [[nodiscard]] bool IsListed(const ICollisionVolume* volume) const;
    void CollideWithOthers(const Entry& giver, uint32_t sceneIdentity);
    void Report(const Entry& giver, const Entry& receiver, bool tellGiver, uint32_t sceneIdentity);

    OrmoPtr<IEventManager> m_eventManager;
    OrmoPtr<ICollisionMgr> m_collisionMgr;
    std::vector<KeptVolume> m_kept;
    CSafeList<Entry> m_entries;
    bool m_bRebuilt = false;  ///< Since the pass began, which would else start over, and perhaps for ever.
};

}  // namespace ormo
