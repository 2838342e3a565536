/// Everything in a level, a menu screen or a HUD layer is a game object: a named scene element with a frame,
/// components and child objects. It draws and decides nothing itself; it hands time, drawing and events to its
/// components and then to its children. It owns both; its links to scene, group and parent are weak. Main thread only.
///
/// SendToListeners, Run and Stop reach all descendants, and OBJECT_SHOW, _HIDE, _ACTIVATE and _DEACTIVATE set their
/// flags on the way. Advance and Render go on whether or not the object runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math/matrix.h"
#include "engine/core/math/vector.h"
#include "engine/render/animation/ispline_target.h"
#include "engine/render/core/render_element.h"
#include "engine/scene/component/icomponent.h"
#include "engine/scene/object/safe_seq.h"

namespace ormo {

class IClump;
class IGameObject;
class IGOTemplate;
class IObjectGroup;
class IObjectSceneFile;

using CGameObjectSeq = CSafeSeq<IGameObject>;

/// A scene draws its render lists in order.
constexpr int32_t kRenderListCount = 10;
constexpr int32_t kDefaultRenderList = 5;
constexpr int32_t kDefaultMirrorLOD = 4;

/// An index that is no render list becomes the default one.
constexpr int32_t ToRenderList(int32_t index) {
    return index >= 0 && index < kRenderListCount ? index : kDefaultRenderList;
}

/// Walks depth first, each object before its children, and skips what is removed meanwhile:
/// `for (auto walk = scene->CreateIterator(); auto object = walk->Next();)`.
class IGameObjectIterator : public virtual IObject {
public:
    /// Null once the walk is over.
    virtual OrmoPtr<IGameObject> Next() = 0;
};

class IGameObject : public virtual IRenderElement, public virtual ISplineTarget {
public:
    /// Blanks are stored as '_'.
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;
    /// Unique within the scene.
    virtual uint32_t GetId() const = 0;

    /// Both setters tell the object's own listeners and leave the children alone, which are drawn even when their
    /// parent is hidden.
    virtual void SetVisible(bool visible) = 0;
    [[nodiscard]] virtual bool IsVisible() const = 0;
    virtual void SetActive(bool active) = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;

    virtual void SetSceneFile(IObjectSceneFile* scene) = 0;
    virtual OrmoPtr<IObjectSceneFile> GetSceneFile() const = 0;
    /// Leaves the old group and joins the end of the new one, if any.
    virtual void SetGroup(IObjectGroup* group) = 0;
    virtual OrmoPtr<IObjectGroup> GetGroup() const = 0;

    virtual OrmoPtr<IFrame> GetFrame() const = 0;
    virtual void Translate(const CVector3& offset, CombineMode mode) = 0;
    virtual void Rotate(const CVector3& axis, float radians, CombineMode mode) = 0;
    /// Hangs the frame below the parent's or takes it off, keeping the object's place in the world.
    virtual void SetAttachToParentFrame(bool attach) = 0;
    [[nodiscard]] virtual bool GetAttachToParentFrame() const = 0;
    /// The union of the components' boxes; null when none has one.
    virtual OrmoPtr<IBox> GetBoundingBox(uint32_t mode) const = 0;

    /// The scene reads these when the object joins it and in RebuildRenderLists. An index that is no render list
    /// becomes the default one.
    virtual void SetRenderListIdx(int32_t index) = 0;
    virtual int32_t GetRenderListIdx() const = 0;
    virtual void SetMirrored(bool mirrored) = 0;
    [[nodiscard]] virtual bool IsMirrored() const = 0;
    virtual void SetMirrorLOD(int32_t level) = 0;
    virtual int32_t GetMirrorLOD() const = 0;
    virtual void SetMirrorRenderListIdx(int32_t index) = 0;
    virtual int32_t GetMirrorRenderListIdx() const = 0;
    /// Every component enters or leaves the scene's world.
    virtual void SetAddToWorld(bool add) = 0;
    [[nodiscard]] virtual bool GetAddToWorld() const = 0;

    /// Draws the components when visible, and no children.
    virtual void RenderComponents(ICamera* camera) = 0;
    /// The same, reflected through the plane y = 0 of the space that the frame hangs in.
    virtual void RenderMirrored(ICamera* camera) = 0;
    /// Whether captions are placed on whole pixels.
    virtual void SetTextPixelSnap(bool snap) = 0;
    /// The model that the graphic component shows, else the emitter's, else null.
    virtual OrmoPtr<IClump> GetClump() const = 0;
    /// Whether a component holds the render object of that identity.
    [[nodiscard]] virtual bool ContainsObject(uint32_t identity) const = 0;

    /// The live sequence.
    virtual OrmoPtr<CComponentSeq> GetComponents() const = 0;
    /// Null when there is none. The built-in "info" and "pos" kinds are made afresh for each call.
    virtual OrmoPtr<IComponent> GetComponent(ComponentKind kind) = 0;
    /// Null when the object has one of that kind, or none can be made.
    virtual OrmoPtr<IComponent> AddComponent(ComponentKind kind) = 0;
    [[nodiscard]] virtual bool RemoveComponent(ComponentKind kind) = 0;
    virtual OrmoPtr<IProperty> GetComponentProperty(ComponentKind kind, std::string_view name) = 0;
    [[nodiscard]] virtual bool SetComponentProperty(ComponentKind kind, std::string_view name,
                                                    const IByteSeq* value) = 0;

    /// By kind interface: `object->GetComponent<IVariablesComponent>()`.
    template <class I>
    OrmoPtr<I> GetComponent() {
        return QueryPtr<I>(GetComponent(I::kKind));
    }
    template <class I>
    OrmoPtr<I> AddComponent() {
        return QueryPtr<I>(AddComponent(I::kKind));
    }

    /// False for null, for a child that is there already, for the object itself or one of its ancestors, and for a
    /// union of objects.
    [[nodiscard]] virtual bool AddChild(IGameObject* child) = 0;
    /// Without the test for a repeated child. A negative index counts from the end.
    [[nodiscard]] virtual bool InsertChild(int32_t index, IGameObject* child) = 0;
    [[nodiscard]] virtual bool RemoveChild(IGameObject* child) = 0;
    /// Replaces the sequence and touches no parent link or frame.
    virtual void SetChildren(CGameObjectSeq* children) = 0;
    /// The live sequence.
    virtual OrmoPtr<CGameObjectSeq> GetChildren() const = 0;
    /// Only stores the link.
    virtual void SetParent(IGameObject* parent) = 0;
    virtual OrmoPtr<IGameObject> GetParent() const = 0;
    /// Over the object and its descendants.
    virtual OrmoPtr<IGameObjectIterator> CreateIterator() = 0;

    /// A copy with a new id, without children, in no region, group or parent. Null when a component can't be copied.
    virtual OrmoPtr<IGameObject> Clone() = 0;
    /// With copies of the descendants that can be copied.
    virtual OrmoPtr<IGameObject> CloneDeep() = 0;

    virtual OrmoPtr<IGOTemplate> GetTemplate() const = 0;
    /// Adds the template's components of the kinds that the object lacks; with `freshComponents` it first drops its
    /// own. False when the object has a template already.
    [[nodiscard]] virtual bool SetTemplate(IGOTemplate* source, bool freshComponents) = 0;
    /// A new template with copies of the object's components.
    virtual OrmoPtr<IGOTemplate> MakeTemplate(std::string_view name) = 0;
    /// Forgets the template and keeps every component.
    [[nodiscard]] virtual bool ClearTemplate() = 0;
    /// Forgets the template and removes the components that still equal its own.
    [[nodiscard]] virtual bool RemoveTemplate() = 0;
    [[nodiscard]] virtual bool TemplateHasComponent(ComponentKind kind) const = 0;
    /// Both are false when the object or its template lacks that kind.
    [[nodiscard]] virtual bool IsComponentChanged(ComponentKind kind) = 0;
    [[nodiscard]] virtual bool IsPropertyChanged(ComponentKind kind, std::string_view name) = 0;

    /// Writes the "instance" element into the scene file `filePath`.
    [[nodiscard]] virtual bool WriteXml(IXmlWriter& writer, std::string_view filePath) = 0;
    /// False for every class of game object.
    [[nodiscard]] bool ReservedQuery() const { return false; }
};

}  // namespace ormo
