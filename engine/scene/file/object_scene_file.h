/// The scene. The object warehouse makes empty ones, the scene loaders full ones.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/resource/resource.h"
#include "engine/scene/file/collision_list.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/file/render_list.h"
#include "engine/scene/file/scene_picker.h"

namespace ormo {

// Keeps a scene's objects findable by name, drawable through render lists and pickable by a ray.
// Objects live in regions: the scene's own add, remove and list calls go straight to the global
// region, and a region calls back into RegisterObjectName and AddToRenderLists when an object
// joins it, and into their counterparts when it leaves. Init has to succeed before those calls,
// because they go through m_globalRegion, which is empty until then.
class CObjectSceneFile : public CResource, public virtual IObjectSceneFile {
public:
    /// Takes over `regions`, if given, and adds the global region when it is missing.
    [[nodiscard]] bool Init(std::string_view name, CSceneRegionSeq* regions = nullptr);

    // Flags are accepted and dropped; nothing is stored.
    void SetFlags(uint32_t) override {}
    // A scene has no clone: the answer is null in every mode.
    OrmoPtr<IResource> Clone(CloneMode) override { return nullptr; }

    OrmoPtr<IGameObject> CreateObject(std::string_view name, IGOTemplate* source = nullptr, uint32_t id = 0) override;
    // Hands out the present value and then steps on, so a new scene gives 1, 2, 3. Because the
    // count starts at 1, the value 0, which is CreateObject's default id, comes up only if the
    // counter wraps.
    uint32_t NextObjectId() override { return m_uNextId++; }
    void AddObject(IGameObject* object) override { m_globalRegion->AddObject(object); }
    void RemoveObject(IGameObject* object) override { m_globalRegion->RemoveObject(object); }
    // Lists the global region's objects only; those of other regions are reached through
    // GetRegions.
    OrmoPtr<CGameObjectSeq> GetObjects() const override { return m_globalRegion->GetObjects(); }
    OrmoPtr<IGameObject> FindObject(std::string_view name) const override;
    OrmoPtr<ISceneElement> FindEventTarget(std::string_view name) override { return FindObject(name); }
    OrmoPtr<CGameObjectSeq> FindObjectsWithComponent(ComponentKind kind) const override;
    OrmoPtr<IGameObjectIterator> CreateIterator() const override;
    OrmoPtr<IWorld> GetWorld() const override;
    void Reindex() override;

    OrmoPtr<IObjectGroup> CreateGroup(std::string_view name) override;
    OrmoPtr<IObjectGroup> FindGroup(std::string_view name) const override;
    // The scene's own sequence, not a copy: what a caller changes in it changes the scene.
    OrmoPtr<CObjectGroupSeq> GetGroups() const override { return m_groups; }

    OrmoPtr<ISceneRegion> CreateRegion(std::string_view name, IElement* element = nullptr,
                                       const IBox* bounds = nullptr) override;
    void RemoveRegion(std::string_view name) override;
    OrmoPtr<ISceneRegion> FindRegion(std::string_view name) const override;
    OrmoPtr<CSceneRegionSeq> GetRegions() const override { return m_regions; }

    void Advance(float seconds) override;
    void SendEventToRegions(const Event& event) override;
    [[nodiscard]] bool AddCollisionVolume(ICollisionVolume* volume, ISceneElement* owner) override;
    [[nodiscard]] bool RemoveCollisionVolume(ICollisionVolume* volume) override;
    void DrawCollisionVolumes() override { m_collisionList.Draw(); }

    void Render(ICamera* camera) override;
    // Only switches the flag; the lists are neither filled nor emptied by it.
    void SetUseRenderLists(bool use) override { m_bUseRenderLists = use; }
    [[nodiscard]] bool UsesRenderLists() const override { return m_bUseRenderLists; }
    void SetRenderListFlags(int32_t index, uint32_t flags) override;
    uint32_t GetRenderListFlags(int32_t index) const override;
    void RebuildRenderLists() override;

    OrmoPtr<IGameObject> Pick(const CVector3& origin, const CVector3& end, bool filter) override;
    OrmoPtr<IGameObject> PickAtPixel(ICamera& camera, float x, float y, bool filter) override;
    void AddPickTarget(IPickTarget* target) override { m_picker.AddTarget(target); }
    void RemovePickTarget(IPickTarget* target) override { m_picker.RemoveTarget(target); }

    /// The regions' bookkeeping. Unregistering erases the name, whichever object it stands for.
    void RegisterObjectName(IGameObject& object);
    void UnregisterObjectName(const IGameObject& object);
    void AddToRenderLists(IGameObject& object);
    void RemoveFromRenderLists(const IGameObject& object);

private:
    void RebuildCollisionList();

    // One object for each name, held weakly: the map keeps no object alive, so an entry has to be
    // locked and tested before use. std::less<> lets a string_view be looked up without building a
    // string.
    std::map<std::string, OrmoWeakPtr<IGameObject>, std::less<>> m_objectsByName;
    std::array<CRenderList, kRenderListCount> m_renderLists;
    CCollisionList m_collisionList;
    CScenePicker m_picker;
    OrmoPtr<CObjectGroupSeq> m_groups;
    OrmoPtr<CSceneRegionSeq> m_regions;
    OrmoPtr<ISceneRegion> m_globalRegion;
    uint32_t m_uNextId = 1;
    bool m_bInPlay = true;
    bool m_bFirstAdvance = true;
    bool m_bUseRenderLists = true;
};

/// The world of the object's world component; null without one.
OrmoPtr<IWorld> GetWorldOf(IGameObject* object);

}  // namespace ormo
