/// The game's collision front end: what a volume hits first, of the level's objects and its world geometry.
#pragma once

#include <vector>

#include "engine/render/collision/icollision_volume.h"
#include "game/physics/level/quad_tree.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {

/// A level object as the collision code sees it.
class ISkateCollidable : public CQuadTreeItem {
public:
    [[nodiscard]] virtual bool IsGeometryCollisionOn() const = 0;
    [[nodiscard]] virtual bool IsTriggerCollisionOn() const = 0;
    virtual OrmoPtr<ICollisionVolume> GetGeometryVolume() const = 0;
    virtual OrmoPtr<ICollisionVolume> GetTriggerVolume() const = 0;
    /// The sphere that it is filed by.
    virtual CVector3 GetCenter() const = 0;
    virtual float GetRadiusSquared() const = 0;
    /// Makes the volumes' present placement the start of this frame's motion.
    virtual void UpdateCollisionVolumes() = 0;
    [[nodiscard]] virtual bool HasMoved() const = 0;

    Sides ClassifyBounds(const CVector3& planePoint, const CVector3& axis) const final {
        return ClassifySphere(GetCenter(), GetRadiusSquared(), planePoint, axis);
    }
    ISkateCollidable* AsCollidable() final { return this; }
};

/// Each frame: UpdateObjects, then the scene moves its objects, then ReinsertMovedObjects.
class CSkaterCollisionMgr : public virtual IObject {
public:
    /// Before the rest; `collisionMgr` is never null. Leaves the engine's manager without a world.
    [[nodiscard]] bool Init(ICollisionMgr* collisionMgr);
    void SetCollisionWorld(IWorld* world);
    /// The tree in which objects are filed. Those registered so far move into it.
    void SetQuadTree(CQuadTree* tree);
    ICollisionMgr& GetCollisionMgr() const {
        ORMO_CHECK_MSG(m_pCollisionMgr, "call Init before GetCollisionMgr");
        return *m_pCollisionMgr;
    }

    /// Holds it weakly.
    void RegisterObject(ISkateCollidable* object);
    void UpdateObjects();
    void ReinsertMovedObjects();

    /// The earliest contact of the volume's sweep, or null. Its GetContactPoint is the surface's normal.
    /// On equal times objects go before the world, and an object's geometry before its trigger.
    OrmoPtr<ICollData> FindNearestHit(const ICollisionVolume* volume);
    /// The same, of the world geometry alone.
    OrmoPtr<ICollData> FindWorldHit(const ICollisionVolume* volume);

private:
    OrmoPtr<ICollisionMgr> m_pCollisionMgr;
    OrmoPtr<CQuadTree> m_pTree;
    std::vector<OrmoWeakPtr<ISkateCollidable>> m_objects;
};

/// On equal times `best` stays.
void KeepEarlierContact(OrmoPtr<ICollData>& best, OrmoPtr<ICollData> candidate);

}  // namespace zb_skateboarding
