/// A level object that owns others. It makes them from the names of the game objects below its own, keeps them in name
/// order, and passes switching, time and contacts on to them. Children are added or replaced, never taken out.
#pragma once

#include "engine/core/container/sorted_vector_map.h"
#include "engine/core/event/event_subscription.h"
#include "game/world/world_object.h"

namespace ormo {
class IGameObjectIterator;
}

namespace zb_skateboarding {

class CSkateObjectMgr : public CWorldObject {
public:
    using Children = SortedVectorMap<std::string, OrmoPtr<CSkateObject>>;

    ~CSkateObjectMgr() override;

    /// Makes the children first, then binds itself as a plain CSkateObject.
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeManager; }

    /// The walk's first object is the group's own. A child owns the game objects below its own; below any other game
    /// object the search goes on.
    virtual void CreateChildren(IGameObjectIterator& walk);
    /// A child for each variable whose name is one that CreateChild knows, bound to that same game object.
    virtual void CreateChildrenFromVariables(IGameObject& gameObject);
    /// The factory by name prefix: an object that is not bound yet, or null.
    virtual OrmoPtr<CSkateObject> CreateChild(std::string_view name);
    /// Under its present name, in place of an earlier child of that name.
    virtual void AddChild(CSkateObject* child);

    const Children& GetChildren() const { return m_children; }
    /// These look at direct children only.
    virtual OrmoPtr<CSkateObject> GetChildByType(ObjectType filter, uint32_t index = 0) const;
    virtual OrmoPtr<CSkateObject> GetChildForGameObject(const IGameObject* gameObject) const;
    /// The first child, in name order, that gives the challenge `challenge` ("NEI_P_1") as an IChallengeGiver; null
    /// when none does. The characters stand in the "objects" groups, so the level's root, which holds the groups,
    /// finds no one.
    OrmoPtr<CSkateObject> FindNPCByName(std::string_view challenge) const;
    int32_t CountChildren(ObjectType filter, bool activeOnly = false) const;
    void SetChildrenActive(ObjectType filter, bool on);

    /// From now on, or no longer, the events of CLASS_OBJECT and CLASS_HUD reach HandleEvent.
    virtual void ListenForContacts();
    virtual void StopListening();
    /// Hands an OBJECT_COLLISION to the child that was touched, and consumes nothing.
    int32_t HandleEvent(const Event& event) override;

    // These act on the manager and on every child.
    OrmoPtr<CSkateObject> FindByName(std::string_view name) override;
    void SetActive(bool on) override;
    void SetShown(bool on) override;
    [[nodiscard]] bool SetShownIfType(ObjectType filter, bool on) override;
    [[nodiscard]] bool RotateYawIfType(ObjectType filter, float turns) override;

    // These act on the children alone.
    void Update(float seconds) override;
    void Render() override;
    [[nodiscard]] bool Prepare() override;
    void Reset() override;
    /// For children whose game objects are not the level scene's, which nobody else draws or advances.
    void RenderChildren(ICamera* camera);
    void AdvanceChildren(float seconds);

protected:
    /// Whether Update may update the child.
    [[nodiscard]] virtual bool AcceptsChild(const CSkateObject& /*child*/) const { return true; }
    /// Takes `walk`, which has just given `gameObject`, past that object's descendants.
    static void SkipSubtree(IGameObjectIterator& walk, IGameObject& gameObject);
    void ClearChildren();

    /// In name order. `visit` may add children, and may make the manager's owner let go of it.
    template <class Visitor>
    void ForEachChild(const Visitor& visit) {
        const OrmoPtr<IObject> keepAlive(this);
        for (size_t index = 0; index < m_children.Size(); ++index) {
            const OrmoPtr<CSkateObject> child = (m_children.begin() + index)->second;
            visit(*child);
        }
    }

    Children m_children;

private:
    CEventSubscription m_contacts;
};

/// A "cameras" group: children whose names begin with "camera" are camera placements.
class CCameraObjectMgr : public CSkateObjectMgr {
public:
    ObjectType GetType() const override { return kTypeCameraManager; }
    /// The group itself stays off, since switching it on would start every placement; one that is on must still end.
    [[nodiscard]] bool IsUpdating() const override { return true; }
    OrmoPtr<CSkateObject> CreateChild(std::string_view name) override;
};

/// A new T, switched off.
template <class T>
OrmoPtr<CSkateObject> CreateInactive() {
    OrmoPtr<T> object = CreateObject<T>();
    object->SetActive(false);
    return object;
}

}  // namespace zb_skateboarding
