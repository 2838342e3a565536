/// The game object. Scenes make theirs with IObjectSceneFile::CreateObject; one that belongs to no scene is made by
/// CreateObject and Init.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event/scene_element.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {

// Holds references to its components, children, frame and template, but only weak ones to its
// parent, group and scene, so a parent and child don't keep each other alive. A successful Init
// leaves both lists and the frame in place, and most methods use them without a null test.
class CGameObject : public CSceneElement, public virtual IGameObject {
public:
    /// Run once, before anything else. False when the frame or one of the template's components can't be made.
    [[nodiscard]] bool Init(std::string_view name, IGOTemplate* source = nullptr, IObjectSceneFile* scene = nullptr,
                            uint32_t id = 0);

    void Run() override;
    void Stop() override;
    void Advance(float seconds) override;
    void Render(ICamera* camera) override;
    void SendToListeners(const Event& event) override;

    // Spaces become underscores: "red door" is stored as "red_door", and GetName returns it that
    // way.
    void SetName(std::string_view name) override;
    const std::string& GetName() const override { return m_strName; }
    uint32_t GetId() const override { return m_uId; }
    // Sets this object's flag and tells its own listeners; the children keep theirs. An
    // OBJECT_HIDE sent through SendToListeners hides the children too. SetActive works the same
    // way.
    void SetVisible(bool visible) override;
    [[nodiscard]] bool IsVisible() const override { return m_bVisible; }
    void SetActive(bool active) override;
    [[nodiscard]] bool IsActive() const override { return m_bActive; }
    void SetSceneFile(IObjectSceneFile* scene) override;
    // Null without a scene and once the scene is gone; the same holds for GetGroup and GetParent
    // with theirs.
    OrmoPtr<IObjectSceneFile> GetSceneFile() const override { return m_sceneFile.Lock(); }
    void SetGroup(IObjectGroup* group) override;
    OrmoPtr<IObjectGroup> GetGroup() const override { return m_group.Lock(); }

    OrmoPtr<IFrame> GetFrame() const override { return m_frame; }
    void Translate(const CVector3& offset, CombineMode mode) override;
    void Rotate(const CVector3& axis, float radians, CombineMode mode) override;
    // Links or unlinks this frame and the parent's, and recomputes the matrix so that the object
    // keeps its place in the world.
    void SetAttachToParentFrame(bool attach) override;
    [[nodiscard]] bool GetAttachToParentFrame() const override { return m_bAttachToParentFrame; }
    OrmoPtr<IBox> GetBoundingBox(uint32_t mode) const override;

    void SetRenderListIdx(int32_t index) override;
    int32_t GetRenderListIdx() const override { return m_iRenderListIdx; }
    void SetMirrored(bool mirrored) override { m_bMirrored = mirrored; }
    [[nodiscard]] bool IsMirrored() const override { return m_bMirrored; }
    void SetMirrorLOD(int32_t level) override { m_iMirrorLOD = level; }
    int32_t GetMirrorLOD() const override { return m_iMirrorLOD; }
    void SetMirrorRenderListIdx(int32_t index) override;
    int32_t GetMirrorRenderListIdx() const override { return m_iMirrorRenderListIdx; }
    // Passed on to the components held now, even when the flag doesn't change.
    void SetAddToWorld(bool add) override;
    [[nodiscard]] bool GetAddToWorld() const override { return m_bAddToWorld; }

    void RenderComponents(ICamera* camera) override;
    void RenderMirrored(ICamera* camera) override;
    void SetTextPixelSnap(bool snap) override;
    OrmoPtr<IClump> GetClump() const override;
    // Asks this object's components one by one until one says yes; the children aren't asked.
    [[nodiscard]] bool ContainsObject(uint32_t identity) const override;

    using IGameObject::AddComponent;
    using IGameObject::GetComponent;
    // Hands out the list itself, not a copy, so changes made through it skip OnRemove and the
    // ordering done by AddComponent.
    OrmoPtr<CComponentSeq> GetComponents() const override { return m_components; }
    // A stored component comes first. Without one, info and pos are made anew on each call and not
    // added to the list; other kinds give null.
    OrmoPtr<IComponent> GetComponent(ComponentKind kind) override;
    OrmoPtr<IComponent> AddComponent(ComponentKind kind) override;
    // False for a kind that isn't stored, which includes an info or pos component made on demand.
    [[nodiscard]] bool RemoveComponent(ComponentKind kind) override;
    OrmoPtr<IProperty> GetComponentProperty(ComponentKind kind, std::string_view name) override;
    [[nodiscard]] bool SetComponentProperty(ComponentKind kind, std::string_view name, const IByteSeq* value) override;

    [[nodiscard]] bool AddChild(IGameObject* child) override;
    [[nodiscard]] bool InsertChild(int32_t index, IGameObject* child) override;
    [[nodiscard]] bool RemoveChild(IGameObject* child) override;
    // Takes the list as it is: no parent is set, no frame linked and no loop looked for. Null
    // gives the object a new empty list, as the walks need one.
    void SetChildren(CGameObjectSeq* children) override;
    OrmoPtr<CGameObjectSeq> GetChildren() const override { return m_children; }
    // Stores the link and nothing else; AddChild and RemoveChild also keep the list and the frames
    // in step.
    void SetParent(IGameObject* parent) override { m_parent = parent; }
    OrmoPtr<IGameObject> GetParent() const override { return m_parent.Lock(); }
    OrmoPtr<IGameObjectIterator> CreateIterator() override;

    // Copies the components, settings and place in the world, but not the children. Null when a
    // component can't be copied.
    OrmoPtr<IGameObject> Clone() override;
    OrmoPtr<IGameObject> CloneDeep() override;

    OrmoPtr<IGOTemplate> GetTemplate() const override { return m_template; }
    [[nodiscard]] bool SetTemplate(IGOTemplate* source, bool freshComponents) override;
    OrmoPtr<IGOTemplate> MakeTemplate(std::string_view name) override;
    [[nodiscard]] bool ClearTemplate() override;
    [[nodiscard]] bool RemoveTemplate() override;
    [[nodiscard]] bool TemplateHasComponent(ComponentKind kind) const override;
    [[nodiscard]] bool IsComponentChanged(ComponentKind kind) override;
    [[nodiscard]] bool IsPropertyChanged(ComponentKind kind, std::string_view name) override;

    [[nodiscard]] bool WriteXml(IXmlWriter& writer, std::string_view filePath) override;

protected:
    CGameObject();
    ~CGameObject() override;

private:
    // Looks only in m_components and makes nothing, unlike GetComponent.
    OrmoPtr<IComponent> FindStoredComponent(ComponentKind kind) const;
    void RemoveAllComponents();
    void RenderChildren(ICamera* camera);
    [[nodiscard]] bool ApplyTemplate(IGOTemplate& source);
    void CopyTemplateProperty(const IGOTemplate& source, IProperty& from, IProperty& to) const;
    /// The folder of the scene's file; empty without a scene.
    std::string GetSceneFolder() const;
    std::string GetRelativeTemplatePath(std::string_view filePath) const;

    OrmoPtr<CGameObjectSeq> m_children;
    std::string m_strName;
    OrmoPtr<IGOTemplate> m_template;
    OrmoPtr<CComponentSeq> m_components;
    // Null until Init, which takes a frame that is already set as the sign of a second call.
    OrmoPtr<IFrame> m_frame;
    OrmoWeakPtr<IObjectSceneFile> m_sceneFile;
    OrmoWeakPtr<IObjectGroup> m_group;
    OrmoWeakPtr<IGameObject> m_parent;
    uint32_t m_uId = 0;
    int32_t m_iRenderListIdx = kDefaultRenderList;
    int32_t m_iMirrorLOD = kDefaultMirrorLOD;
    int32_t m_iMirrorRenderListIdx = kDefaultRenderList;
    bool m_bVisible = true;
    bool m_bActive = true;
    bool m_bMirrored = false;
    bool m_bAddToWorld = false;
    // May be true without a parent; the frames are then linked when the object is added to one.
    bool m_bAttachToParentFrame = false;
};

}  // namespace ormo
