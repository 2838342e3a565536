/// A loaded scene: a level, a menu screen or a HUD layer. Its regions own the top-level objects; the name map, the
/// render lists and the collision list only watch them. Names compare exactly. Main thread only.
///
/// Scenes load through the resource manager ("osf", "osb") once the object warehouse exists, and can't be cloned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event/event.h"
#include "engine/core/event/event_stream_playback.h"
#include "engine/core/math/vector.h"
#include "engine/core/object/iresource.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {

class ICollisionVolume;
class ISceneRegion;
class IWorld;

enum GroupState : uint32_t {
    kGroupAllOff,
    kGroupAllOn,
    kGroupMixed,  ///< Also a group without members.
};

/// Named objects that are shown, hidden or edited together. Objects join through IGameObject::SetGroup.
class IObjectGroup : public virtual IObject {
public:
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;
    virtual OrmoPtr<CGameObjectSeq> GetMembers() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual GroupState GetVisibleState() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual GroupState GetActiveState() const = 0;
    virtual OrmoPtr<IGameObject> FindMember(std::string_view name) const = 0;
    /// One object that stands for all the members.
    virtual OrmoPtr<IGameObject> CreateUnion() const = 0;
    [[nodiscard]] virtual bool WriteXml(IXmlWriter& writer) const = 0;
};

using CObjectGroupSeq = CSafeSeq<IObjectGroup>;
using CSceneRegionSeq = CSafeSeq<ISceneRegion>;

enum RegionState : uint32_t {
    kRegionUnloaded = 0,
    kRegionLoad = 1,  ///< A request, never stored.
    kRegionLoaded = 4,
};

/// Every scene has a region of this name, which holds whatever was placed in no other.
constexpr std::string_view kGlobalRegionName = "global";

/// A part of a scene whose objects can be created from the XML it was read from, and dropped again.
class ISceneRegion : public virtual IObject {
public:
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;
    /// Fitted to the objects' boxes; unchanged while none has one.
    virtual OrmoPtr<IBox> GetBounds() = 0;
    /// kRegionUnloaded drops the objects; each kRegionLoad creates a set of them, which join the scene's name map and
    /// render lists with their descendants at once, and its collision pass at the next Reindex.
    virtual void SetState(RegionState state) = 0;
    virtual RegionState GetState() const = 0;

    /// Replaces the sequence and updates nothing else.
    virtual void SetObjects(CGameObjectSeq* objects) = 0;
    virtual OrmoPtr<CGameObjectSeq> GetObjects() const = 0;
    virtual void SetSceneFile(IObjectSceneFile* scene) = 0;
    virtual OrmoPtr<IObjectSceneFile> GetSceneFile() const = 0;
    /// Both keep the scene's name map and render lists up to date for the object itself, not for its descendants.
    virtual void AddObject(IGameObject* object) = 0;
    virtual void RemoveObject(IGameObject* object) = 0;

    /// Weak links that mean nothing to the region itself.
    virtual void AddLinkedRegion(ISceneRegion* region) = 0;
    virtual void RemoveLinkedRegion(ISceneRegion* region) = 0;
    virtual OrmoPtr<CSceneRegionSeq> GetLinkedRegions() const = 0;

    virtual void Advance(float seconds) = 0;
    virtual void SendEvent(const Event& event) = 0;
    virtual void Render(ICamera* camera) = 0;
    /// Over the objects and their descendants, whatever the state.
    virtual OrmoPtr<IGameObjectIterator> CreateIterator() const = 0;
    [[nodiscard]] virtual bool WriteXml(IXmlWriter& writer, std::string_view folder) = 0;
};

/// Something outside the scene, such as an editor's handle, that takes a pick away from the objects.
class IPickTarget : public virtual IObject {
public:
    virtual OrmoPtr<IBox> GetBoundingBox() = 0;
    virtual void OnPicked() = 0;
};

/// A render list with either flag draws far to near; with neither, in the order of adding.
enum RenderListFlags : uint32_t {
    kSortByBoxCentre = 1,
    kSortByPosition = 2,  ///< Wins when both are set.
};

class IObjectSceneFile : public virtual IResource, public virtual IEventTargetFinder {
public:
    /// The object is in no region yet. Id 0 takes the next free one.
    virtual OrmoPtr<IGameObject> CreateObject(std::string_view name, IGOTemplate* source = nullptr,
                                              uint32_t id = 0) = 0;
    virtual uint32_t NextObjectId() = 0;
    /// These three act on the global region.
    virtual void AddObject(IGameObject* object) = 0;
    virtual void RemoveObject(IGameObject* object) = 0;
    virtual OrmoPtr<CGameObjectSeq> GetObjects() const = 0;

    /// Of several objects of one name, the one registered last.
    virtual OrmoPtr<IGameObject> FindObject(std::string_view name) const = 0;
    virtual OrmoPtr<CGameObjectSeq> FindObjectsWithComponent(ComponentKind kind) const = 0;
    /// Over the objects of the loaded regions and their descendants.
    virtual OrmoPtr<IGameObjectIterator> CreateIterator() const = 0;
    /// The world of the first object's world component; no other object is looked at.
    virtual OrmoPtr<IWorld> GetWorld() const = 0;
    /// Rebuilds the name map, the next free id, the collision list and the render lists from the objects.
    virtual void Reindex() = 0;

    virtual OrmoPtr<IObjectGroup> CreateGroup(std::string_view name) = 0;
    virtual OrmoPtr<IObjectGroup> FindGroup(std::string_view name) const = 0;
    virtual OrmoPtr<CObjectGroupSeq> GetGroups() const = 0;

    /// A region with an `element` starts unloaded and creates its objects from the element's children.
    virtual OrmoPtr<ISceneRegion> CreateRegion(std::string_view name, IElement* element = nullptr,
                                               const IBox* bounds = nullptr) = 0;
    virtual void RemoveRegion(std::string_view name) = 0;
    virtual OrmoPtr<ISceneRegion> FindRegion(std::string_view name) const = 0;
    virtual OrmoPtr<CSceneRegionSeq> GetRegions() const = 0;

    /// Advances every object. In play, the first call then sends SCENE_BEGIN and every later one tests the volumes.
    virtual void Advance(float seconds) = 0;
    virtual void SendEventToRegions(const Event& event) = 0;

    /// Keeps both alive and tests the volume with those of the collision components. Where a moving pair overlaps and
    /// one's owner tag meets the other's mask, OBJECT_COLLISION {giver, receiver} goes to the owners and the event
    /// queue. False when the volume is there already.
    [[nodiscard]] virtual bool AddCollisionVolume(ICollisionVolume* volume, ISceneElement* owner) = 0;
    [[nodiscard]] virtual bool RemoveCollisionVolume(ICollisionVolume* volume) = 0;
    virtual void DrawCollisionVolumes() = 0;

    /// Through the render lists, or else region by region.
    virtual void Render(ICamera* camera) = 0;
    virtual void SetUseRenderLists(bool use) = 0;
    [[nodiscard]] virtual bool UsesRenderLists() const = 0;
    /// RenderListFlags of the list `index`, which is below kRenderListCount.
    virtual void SetRenderListFlags(int32_t index, uint32_t flags) = 0;
    virtual uint32_t GetRenderListFlags(int32_t index) const = 0;
    virtual void RebuildRenderLists() = 0;

    /// The object whose box the ray from `origin` through `end` meets first. With `filter`, hidden and inactive
    /// objects are passed over, and a pick target on the ray is told and makes the answer null.
    virtual OrmoPtr<IGameObject> Pick(const CVector3& origin, const CVector3& end, bool filter) = 0;
    virtual OrmoPtr<IGameObject> PickAtPixel(ICamera& camera, float x, float y, bool filter) = 0;
    virtual void AddPickTarget(IPickTarget* target) = 0;
    virtual void RemovePickTarget(IPickTarget* target) = 0;
};

}  // namespace ormo
