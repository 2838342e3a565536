/// The scene region. Its bounds only describe it: nothing is tested against them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/file/iobject_scene_file.h"

namespace ormo {

class CObjectSceneFile;

class CSceneRegion : public virtual ISceneRegion {
public:
    /// Without an `element` the region is loaded from the start.
    [[nodiscard]] bool Init(IObjectSceneFile* scene, std::string_view name, IElement* element, const IBox* bounds);

    void SetName(std::string_view name) override { m_strName = name; }
    const std::string& GetName() const override { return m_strName; }
    OrmoPtr<IBox> GetBounds() override;
    void SetState(RegionState state) override;
    RegionState GetState() const override { return m_eState; }
    void SetObjects(CGameObjectSeq* objects) override;
    OrmoPtr<CGameObjectSeq> GetObjects() const override { return m_objects; }
    void SetSceneFile(IObjectSceneFile* scene) override;
    OrmoPtr<IObjectSceneFile> GetSceneFile() const override;
    void AddObject(IGameObject* object) override;
    void RemoveObject(IGameObject* object) override;
    void AddLinkedRegion(ISceneRegion* region) override;
    void RemoveLinkedRegion(ISceneRegion* region) override;
    OrmoPtr<CSceneRegionSeq> GetLinkedRegions() const override;
    void Advance(float seconds) override;
    void SendEvent(const Event& event) override;
    void Render(ICamera* camera) override;
    OrmoPtr<IGameObjectIterator> CreateIterator() const override;
    [[nodiscard]] bool WriteXml(IXmlWriter& writer, std::string_view folder) override;

private:
    /// Enters the descendants of the objects from `firstObject` on in the scene's name map and render lists.
    void IndexDescendants(CObjectSceneFile& scene, uint32_t firstObject) const;

    std::string m_strName;
    OrmoPtr<IBox> m_bounds;
    std::vector<OrmoWeakPtr<ISceneRegion>> m_linkedRegions;
    RegionState m_eState = kRegionUnloaded;
    OrmoPtr<IElement> m_element;
    OrmoPtr<CGameObjectSeq> m_objects;
    OrmoWeakPtr<CObjectSceneFile> m_scene;
};

}  // namespace ormo
