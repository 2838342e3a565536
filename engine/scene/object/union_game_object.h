/// Several game objects as one, for a tool that shows and changes what they have in common: the kinds of component that
/// all of them have, with the properties whose values are equal in all. Both are found once, in Init.
///
/// It has no name, frame, scene or family of its own, and the operations that need one do nothing.
#pragma once

#include "engine/scene/object/igame_object.h"

namespace ormo {

class CUnionGameObject : public CSceneElement, public virtual IGameObject {
public:
    /// Keeps the sequence itself. False for null, and when memory runs out.
    [[nodiscard]] bool Init(CGameObjectSeq* members);

    /// These three reach the members and all their descendants.
    void SendToListeners(const Event& event) override;
    void SetVisible(bool visible) override;
    void SetActive(bool active) override;
    [[nodiscard]] bool IsVisible() const override { return m_visible; }
    [[nodiscard]] bool IsActive() const override { return m_active; }

    OrmoPtr<IBox> GetBoundingBox(uint32_t mode) const override;
    [[nodiscard]] bool ContainsObject(uint32_t identity) const override;
    OrmoPtr<CComponentSeq> GetComponents() const override { return m_components; }
    OrmoPtr<IComponent> GetComponent(ComponentKind kind) override;
    OrmoPtr<IProperty> GetComponentProperty(ComponentKind kind, std::string_view name) override;
    /// Only a common property. Stops, with false, at the first member that refuses the value.
    [[nodiscard]] bool SetComponentProperty(ComponentKind kind, std::string_view name, const IByteSeq* value) override;

    /// Its members draw themselves.
    void Render(ICamera*) override {}
    void SetName(std::string_view) override {}
    const std::string& GetName() const override;
    uint32_t GetId() const override { return 0; }
    void SetSceneFile(IObjectSceneFile*) override {}
    OrmoPtr<IObjectSceneFile> GetSceneFile() const override { return nullptr; }
    void SetGroup(IObjectGroup*) override {}
    OrmoPtr<IObjectGroup> GetGroup() const override { return nullptr; }
    OrmoPtr<IFrame> GetFrame() const override { return nullptr; }
    void Translate(const CVector3&, CombineMode) override {}
    void Rotate(const CVector3&, float, CombineMode) override {}
    void SetAttachToParentFrame(bool) override {}
    [[nodiscard]] bool GetAttachToParentFrame() const override { return false; }
    void SetRenderListIdx(int32_t) override {}
    int32_t GetRenderListIdx() const override { return 0; }
    void SetMirrored(bool) override {}
    [[nodiscard]] bool IsMirrored() const override { return false; }
    void SetMirrorLOD(int32_t) override {}
    int32_t GetMirrorLOD() const override { return kDefaultMirrorLOD; }
    void SetMirrorRenderListIdx(int32_t) override {}
    int32_t GetMirrorRenderListIdx() const override { return 0; }
    void SetAddToWorld(bool) override {}
    [[nodiscard]] bool GetAddToWorld() const override { return false; }
    void RenderComponents(ICamera*) override {}
    void RenderMirrored(ICamera*) override {}
    void SetTextPixelSnap(bool) override {}
    OrmoPtr<IClump> GetClump() const override { return nullptr; }
    OrmoPtr<IComponent> AddComponent(ComponentKind) override { return nullptr; }
    [[nodiscard]] bool RemoveComponent(ComponentKind) override { return false; }
    [[nodiscard]] bool AddChild(IGameObject*) override { return false; }
    [[nodiscard]] bool InsertChild(int32_t, IGameObject*) override { return false; }
    [[nodiscard]] bool RemoveChild(IGameObject*) override { return false; }
    void SetChildren(CGameObjectSeq*) override {}
    /// Always empty, so that a walk that meets the union ends there.
    OrmoPtr<CGameObjectSeq> GetChildren() const override { return m_noChildren; }
    void SetParent(IGameObject*) override {}
    OrmoPtr<IGameObject> GetParent() const override { return nullptr; }
    OrmoPtr<IGameObjectIterator> CreateIterator() override { return nullptr; }
    OrmoPtr<IGameObject> Clone() override { return nullptr; }
    OrmoPtr<IGameObject> CloneDeep() override { return nullptr; }
    OrmoPtr<IGOTemplate> GetTemplate() const override { return nullptr; }
    [[nodiscard]] bool SetTemplate(IGOTemplate*, bool) override { return false; }
    OrmoPtr<IGOTemplate> MakeTemplate(std::string_view) override { return nullptr; }
    [[nodiscard]] bool ClearTemplate() override { return false; }
    [[nodiscard]] bool RemoveTemplate() override { return false; }
    [[nodiscard]] bool TemplateHasComponent(ComponentKind) const override { return false; }
    [[nodiscard]] bool IsComponentChanged(ComponentKind) override { return false; }
    [[nodiscard]] bool IsPropertyChanged(ComponentKind, std::string_view) override { return false; }
    [[nodiscard]] bool WriteXml(IXmlWriter&, std::string_view) override { return false; }

private:
    [[nodiscard]] bool AddIfCommon(IComponent& component);
    [[nodiscard]] bool IsCommon(ComponentKind kind, const IProperty& property) const;

    OrmoPtr<CGameObjectSeq> m_members;
    OrmoPtr<CComponentSeq> m_components = CreateObject<CComponentSeq>();
    const OrmoPtr<CGameObjectSeq> m_noChildren = CreateObject<CGameObjectSeq>();
    bool m_visible = true;
    bool m_active = true;
};

}  // namespace ormo
