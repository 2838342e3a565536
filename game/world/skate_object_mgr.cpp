/*
 * Builds a tree of level objects from a game object's descendants and passes switches, updates,
 * drawing and contacts on to them. Init walks the descendants, creates a child wherever a name or
 * a variable calls for one, and files it under its name in m_children. Nested managers are
 * children like any other, so a call on the top manager reaches deeper levels through the
 * children's virtual methods. Lookups by type or game object see direct children only, while
 * FindByName searches the whole tree.
 */
#include "game/world/skate_object_mgr.h"

#include <algorithm>

#include "engine/scene/object/igame_object.h"
#include "game/base/game_events.h"
#include "game/base/options/display_options.h"
#include "game/world/challenge_giver.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

bool IsUnwantedBystander(std::string_view name) {
    constexpr std::string_view kMarks[] = {"npc_ambient", "amb_wander", "amb_skate"};
    return !DisplayOptions().GetBystandersOn() && std::ranges::any_of(kMarks, [&](std::string_view mark) {
        return name.find(mark) != std::string_view::npos;
    });
}

/// Whether the child is worth keeping.
bool InitChild(CSkateObject& child, IGameObject& gameObject) {
    const bool unwanted = IsUnwantedBystander(gameObject.GetName());
    // Switched off before Init, so that Init neither starts the animations nor lists the trigger.
    // Hiding has to wait until Init has bound the game object.
    if (unwanted) child.SetActive(false);
    if (!child.Init(&gameObject)) return false;
    if (unwanted) child.SetShown(false);
    return true;
}

}  // namespace

CSkateObjectMgr::~CSkateObjectMgr() {
    ClearChildren();
}

void CSkateObjectMgr::ClearChildren() {
    // A child that somebody else still holds must not stay in the skaters' way.
    for (const auto& [name, child] : std::exchange(m_children, {})) child->Unfile();
}

bool CSkateObjectMgr::Init(IGameObject* gameObject) {
    if (!gameObject) return false;
    CreateChildren(*gameObject->CreateIterator());
    return CSkateObject::Init(gameObject);
}

void CSkateObjectMgr::CreateChildren(IGameObjectIterator& walk) {
    // The walk begins with the manager's own game object. Only its variables may yield children;
    // its name stands for the manager itself.
    if (const OrmoPtr<IGameObject> own = walk.Next()) CreateChildrenFromVariables(*own);
    while (const OrmoPtr<IGameObject> gameObject = walk.Next()) {
        const OrmoPtr<CSkateObject> child = CreateChild(gameObject->GetName());
        if (child && InitChild(*child, *gameObject)) {
            AddChild(child);
            // The child answers for its own descendants; walking on into them would create nested
            // objects a second time here. When no child is kept, the walk does go on into them.
            SkipSubtree(walk, *gameObject);
        }
        CreateChildrenFromVariables(*gameObject);
    }
}

void CSkateObjectMgr::SkipSubtree(IGameObjectIterator& walk, IGameObject& gameObject) {
    const OrmoPtr<IGameObjectIterator> subtree = gameObject.CreateIterator();
    // The subtree begins with the game object itself, which the outer walk has already passed.
    // With three descendants the loop therefore advances that walk three times.
    subtree->Next();
    while (subtree->Next()) walk.Next();
}

void CSkateObjectMgr::CreateChildrenFromVariables(IGameObject& gameObject) {
    for (const std::string& name : CObjectVariables(&gameObject).GetNames()) {
        // The variable's name decides what is created, and the child is bound to the game object
        // that holds the variable.
        const OrmoPtr<CSkateObject> child = CreateChild(name);
        if (child && child->Init(&gameObject)) AddChild(child);
    }
}

void CSkateObjectMgr::AddChild(CSkateObject* child) {
    // Filed under the name it has now, so this comes after Init, which takes over the game
    // object's name. A later child of the same name replaces the earlier one.
    if (child) m_children[child->GetName()] = child;
}

OrmoPtr<CSkateObject> CSkateObjectMgr::GetChildByType(ObjectType filter, uint32_t index) const {
    for (const auto& [name, child] : m_children) {
        // The index counts matching children only, since the type is tested first: index 1 skips
        // the first match and returns the second.
        if (child->MatchesType(filter) && index-- == 0) return child;
    }
    return nullptr;
}

OrmoPtr<CSkateObject> CSkateObjectMgr::GetChildForGameObject(const IGameObject* gameObject) const {
    // Found by name, not by identity, so a child is only found while it is filed under its game
    // object's name.
    const OrmoPtr<CSkateObject>* child = gameObject ? m_children.Find(gameObject->GetName()) : nullptr;
    return child ? *child : nullptr;
}

OrmoPtr<CSkateObject> CSkateObjectMgr::FindNPCByName(std::string_view challenge) const {
    for (const auto& [name, child] : m_children) {
        const auto* giver = child->QueryInterface<IChallengeGiver>();
        if (giver && giver->GetChallengeName() == challenge) return child;
    }
    return nullptr;
}

OrmoPtr<CSkateObject> CSkateObjectMgr::FindByName(std::string_view name) {
    // The manager's own name wins over a descendant's; after that the first match in the
    // children's order is taken, depth first.
    if (OrmoPtr<CSkateObject> self = CSkateObject::FindByName(name)) return self;
    for (const auto& [childName, child] : m_children) {
        if (OrmoPtr<CSkateObject> found = child->FindByName(name)) return found;
    }
    return nullptr;
}

int32_t CSkateObjectMgr::CountChildren(ObjectType filter, bool activeOnly) const {
    return static_cast<int32_t>(std::ranges::count_if(m_children, [&](const Children::Record& record) {
        return record.second->MatchesType(filter) && (!activeOnly || record.second->IsActive());
    }));
}

void CSkateObjectMgr::SetChildrenActive(ObjectType filter, bool on) {
    ForEachChild([&](CSkateObject& child) {
        if (child.MatchesType(filter)) child.SetActive(on);
    });
}

void CSkateObjectMgr::ListenForContacts() {
    m_contacts.Subscribe({CLASS_HUD, CLASS_OBJECT}, this, &CSkateObjectMgr::HandleEvent);
}

void CSkateObjectMgr::StopListening() {
    m_contacts.Cancel();
}

int32_t CSkateObjectMgr::HandleEvent(const Event& event) {
    if (!event.Is(CLASS_OBJECT, OBJECT_COLLISION)) return kEventPassed;
    const OrmoPtr<ISceneElement> toucher = QueryPtr<ISceneElement>(event.object1);
    // The second object of the event is the touched one. Contacts of a nested manager's children
    // find no entry here.
    const OrmoPtr<CSkateObject> touched = GetChildForGameObject(QueryPtr<IGameObject>(event.object2));
    if (toucher && touched) touched->OnTrigger(toucher);
    // Passed on even when handled, so other listeners see the contact too.
    return kEventPassed;
}

void CSkateObjectMgr::SetActive(bool on) {
    CSkateObject::SetActive(on);
    SetChildrenActive(kTypeAny, on);
}

void CSkateObjectMgr::SetShown(bool on) {
    CSkateObject::SetShown(on);
    ForEachChild([&](CSkateObject& child) { child.SetShown(on); });
}

bool CSkateObjectMgr::SetShownIfType(ObjectType filter, bool on) {
    bool matched = CSkateObject::SetShownIfType(filter, on);
    // The call stands on the right of |=, so every child is asked even after one has matched.
    ForEachChild([&](CSkateObject& child) { matched |= child.SetShownIfType(filter, on); });
    return matched;
}

bool CSkateObjectMgr::RotateYawIfType(ObjectType filter, float turns) {
    CSkateObject::RotateYawIfType(filter, turns);
    ForEachChild([&](CSkateObject& child) { child.RotateYawIfType(filter, turns); });
    // True whether or not anything matched, unlike SetShownIfType.
    return true;
}

void CSkateObjectMgr::Update(float seconds) {
    ForEachChild([&](CSkateObject& child) {
        // An inactive child is normally skipped, but a subclass can override IsUpdating to keep
        // running.
        if (child.IsUpdating() && AcceptsChild(child)) child.Update(seconds);
    });
}

void CSkateObjectMgr::Render() {
    ForEachChild([](CSkateObject& child) { child.Render(); });
}

bool CSkateObjectMgr::Prepare() {
    // Each child says its own failure; the rest still get ready.
    ForEachChild([](CSkateObject& child) { (void)child.Prepare(); });
    return true;
}

void CSkateObjectMgr::Reset() {
    ForEachChild([](CSkateObject& child) { child.Reset(); });
}

void CSkateObjectMgr::RenderChildren(ICamera* camera) {
    ForEachChild([&](CSkateObject& child) {
        IGameObject* gameObject = child.GetGameObject();
        // Draws the game objects themselves, whereas Render calls the children's own method. One
        // without a graphic component is passed over.
        if (gameObject && gameObject->GetComponent(kComponentGraphic)) gameObject->Render(camera);
    });
}

void CSkateObjectMgr::AdvanceChildren(float seconds) {
    // A game object advances its descendants, so a child manager's children need no call of their own.
    ForEachChild([&](CSkateObject& child) {
        if (IGameObject* gameObject = child.GetGameObject()) gameObject->Advance(seconds);
    });
}

}  // namespace zb_skateboarding
