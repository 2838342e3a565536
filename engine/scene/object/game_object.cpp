/*
 * Implements a scene object: a named node with components, children and a frame for its place.
 * Running, stopping, advancing and events go through the object first and then down its children.
 * Init must come before other use, since it makes the frame that the placing methods use without a
 * test. Parent and child are tied in two ways that are kept in step here: the object tree, and an
 * optional link between their frames, which SetAttachToParentFrame makes or breaks without moving
 * the child in the world.
 */
#include "engine/scene/object/game_object.h"

#include <algorithm>

#include "engine/core/property/iproperty.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/frame.h"
#include "engine/scene/component/built_in_components.h"
#include "engine/scene/component/component_factory.h"
#include "engine/scene/file/igo_template.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/game_object_iterator.h"
#include "engine/scene/object/merge_bounds.h"
#include "engine/scene/object/object_settings.h"
#include "engine/scene/object_warehouse.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

/// Searches downwards: an object that was added to two parents links back to only one of them.
bool IsSelfOrDescendant(const IGameObject& root, const IGameObject* object) {
    // The recursion ends because InsertChild refuses an object that would close a loop.
    return &root == object ||
           root.GetChildren()->Find([&](const IGameObject& child) { return IsSelfOrDescendant(child, object); });
}

}  // namespace

CGameObject::CGameObject() : m_children(CreateObject<CGameObjectSeq>()), m_components(CreateObject<CComponentSeq>()) {}

CGameObject::~CGameObject() {
    // Creating the list may have failed, which Init reports; such an object still ends up here.
    if (!m_components) return;
    for (const auto& component : *m_components) component->OnRemove();
}

bool CGameObject::Init(std::string_view name, IGOTemplate* source, IObjectSceneFile* scene, uint32_t id) {
    ORMO_CHECK_MSG(!m_frame, "object \"%s\" is initialised already", GetName().c_str());
    SetName(name);
    m_sceneFile = scene;
    m_uId = id;
    m_frame = CFrame::New();
    if (!m_children || !m_components || !m_frame) return false;
    // The template comes last, so the name, id, scene and frame are in place when it is applied.
    return !source || SetTemplate(source, false);
}

// A listener may drop the last reference to the object, or replace its children, in the middle of any walk below.

void CGameObject::Run() {
    const OrmoPtr<IObject> keepAlive(this);
    CSceneElement::Run();
    // The local pointer keeps the old list alive if a listener calls SetChildren meanwhile; it
    // shares the list and doesn't copy it.
    for (const auto children = m_children; const auto& child : *children) child->Run();
}

void CGameObject::Stop() {
    const OrmoPtr<IObject> keepAlive(this);
    CSceneElement::Stop();
    for (const auto children = m_children; const auto& child : *children) child->Stop();
}

void CGameObject::Advance(float seconds) {
    const OrmoPtr<IObject> keepAlive(this);
    // Components update first, then the object's own element, then the children, so a child
    // advances after its parent's own part is done.
    for (const auto& component : *m_components) component->Update(seconds);
    CSceneElement::Advance(seconds);
    for (const auto children = m_children; const auto& child : *children) child->Advance(seconds);
}

void CGameObject::SendToListeners(const Event& event) {
    const OrmoPtr<IObject> keepAlive(this);
    // The flags change before the event is forwarded, so a listener that asks IsVisible or
    // IsActive gets the new state.
    if (event.eventClass == CLASS_OBJECT) {
        switch (event.eventType) {
            case OBJECT_SHOW: m_bVisible = true; break;
            case OBJECT_HIDE: m_bVisible = false; break;
            case OBJECT_ACTIVATE: m_bActive = true; break;
            case OBJECT_DEACTIVATE: m_bActive = false; break;
            default: break;
        }
    }
    CSceneElement::SendToListeners(event);
    for (const auto children = m_children; const auto& child : *children) child->SendToListeners(event);
}

void CGameObject::SetName(std::string_view name) {
    m_strName = name;
    std::ranges::replace(m_strName, ' ', '_');
}

void CGameObject::SetVisible(bool visible) {
    m_bVisible = visible;
    // The base version tells this object's listeners only; the override would also pass the event
    // down and set the children's flags.
    CSceneElement::SendToListeners({CLASS_OBJECT, visible ? OBJECT_SHOW : OBJECT_HIDE, 1.0f});
}

void CGameObject::SetActive(bool active) {
    m_bActive = active;
    CSceneElement::SendToListeners({CLASS_OBJECT, active ? OBJECT_ACTIVATE : OBJECT_DEACTIVATE, 1.0f});
}

void CGameObject::SetSceneFile(IObjectSceneFile* scene) {
    m_sceneFile = scene;
}

void CGameObject::SetGroup(IObjectGroup* group) {
    // Holds the object while it leaves the old group, whose list may have the last reference.
    // Leaving comes before joining, so setting the same group again doesn't list the object twice.
    const OrmoPtr<IGameObject> self(this);
    if (const auto oldGroup = GetGroup()) oldGroup->GetMembers()->Remove(self);
    if (group) group->GetMembers()->Append(self);
    m_group = group;
}

void CGameObject::Translate(const CVector3& offset, CombineMode mode) {
    m_frame->Translate(offset, mode);
}

void CGameObject::Rotate(const CVector3& axis, float radians, CombineMode mode) {
    m_frame->Rotate(axis, radians, mode);
}

void CGameObject::SetAttachToParentFrame(bool attach) {
    const bool changes = std::exchange(m_bAttachToParentFrame, attach) != attach;
    const OrmoPtr<IGameObject> parent = GetParent();
    const OrmoPtr<IFrame> parentFrame = parent ? parent->GetFrame() : nullptr;
    if (!changes || !parentFrame) return;

    // Read before the frames are linked or unlinked, as that changes what the world matrix is made
    // of.
    const CMatrix world = m_frame->GetWorldMatrix();
    if (attach) {
        CMatrix worldToParent;
        // A parent frame with a zero row keeps the last inverse.
        (void)worldToParent.Invert(parentFrame->GetWorldMatrix());
        // Makes the matrix relative to the parent: without rotation or scale, a child at x 12
        // under a parent at x 10 gets 2, and 10 + 2 is 12 again.
        m_frame->SetMatrix(world * worldToParent);
        parentFrame->AddChild(m_frame);
    } else {
        parentFrame->RemoveChild(m_frame);
        // With no frame above it, the frame's own matrix is its world matrix, so the object stays
        // where it was.
        m_frame->SetMatrix(world);
    }
}

OrmoPtr<IBox> CGameObject::GetBoundingBox(uint32_t mode) const {
    return MergeBoundingBoxes(*m_components, mode);
}

void CGameObject::SetRenderListIdx(int32_t index) {
    m_iRenderListIdx = ToRenderList(index);
}

void CGameObject::SetMirrorRenderListIdx(int32_t index) {
    m_iMirrorRenderListIdx = ToRenderList(index);
}

void CGameObject::SetAddToWorld(bool add) {
    m_bAddToWorld = add;
    for (const auto& component : *m_components) add ? component->AddToWorld() : component->RemoveFromWorld();
}

bool CGameObject::ContainsObject(uint32_t identity) const {
    return m_components->Find([&](IComponent& component) { return component.ContainsObject(identity); });
}

OrmoPtr<IComponent> CGameObject::FindStoredComponent(ComponentKind kind) const {
    return FindComponentOfKind(*m_components, kind);
}

OrmoPtr<IComponent> CGameObject::GetComponent(ComponentKind kind) {
    OrmoPtr<IComponent> component = FindStoredComponent(kind);
    if (component) return component;
    if (kind == kComponentInfo) component = CreateObject<CInfoComponent>();
    if (kind == kComponentPos) component = CreateObject<CPosComponent>();
    return component && component->Init(this, false) ? component : nullptr;
}

OrmoPtr<IComponent> CGameObject::AddComponent(ComponentKind kind) {
    ORMO_CHECK_MAIN_THREAD();
    const auto warehouse = GetSystemPtr<CObjectWarehouse>();
    // GetComponent also makes the info and pos components on demand, so a request to add either
    // one finds it present and returns null.
    if (!warehouse || GetComponent(kind)) return nullptr;
    const OrmoPtr<IComponent> component = warehouse->GetComponentFactory()->CreateComponent(kind, this, false);
    if (!component) return nullptr;
    // The model goes first: the other components work on it. Always true: at the front or the end.
    (void)m_components->Insert(kind == kComponentGraphic ? 0 : m_components->GetSize(), component);
    return component;
}

bool CGameObject::RemoveComponent(ComponentKind kind) {
    const OrmoPtr<IComponent> component = FindStoredComponent(kind);
    if (!component) return false;
    // The component hears of its removal while it is still in the list; the local pointer keeps it
    // alive through both steps.
    component->OnRemove();
    m_components->Remove(component);
    return true;
}

void CGameObject::RemoveAllComponents() {
    for (const auto& component : *m_components) component->OnRemove();
    m_components->Resize(0);
}

OrmoPtr<IProperty> CGameObject::GetComponentProperty(ComponentKind kind, std::string_view name) {
    const OrmoPtr<IComponent> component = GetComponent(kind);
    return component ? component->GetProperty(name) : nullptr;
}

bool CGameObject::SetComponentProperty(ComponentKind kind, std::string_view name, const IByteSeq* value) {
    const OrmoPtr<IComponent> component = GetComponent(kind);
    return component && component->SetProperty(name, value);
}

bool CGameObject::AddChild(IGameObject* child) {
    return !m_children->Contains(child) && InsertChild(static_cast<int32_t>(m_children->GetSize()), child);
}

bool CGameObject::InsertChild(int32_t index, IGameObject* child) {
    // A union of objects is no object of a hierarchy.
    if (!dynamic_cast<CGameObject*>(child) || IsSelfOrDescendant(*child, this)) return false;
    // A negative index counts from the end: with 3 children, -1 gives 2, just before the last one.
    // Results outside the list are clamped, so -5 gives 0 and 10 gives 3.
    const auto count = static_cast<int32_t>(m_children->GetSize());
    // Always true: clamped into range.
    (void)m_children->Insert(std::clamp(index < 0 ? count + index : index, 0, count), child);
    child->SetParent(this);
    // Setting the flag to the value it has does nothing, so it goes off and on again to work out
    // the matrix for the new parent.
    if (child->GetAttachToParentFrame()) {
        child->SetAttachToParentFrame(false);
        child->SetAttachToParentFrame(true);
    }
    return true;
}

bool CGameObject::RemoveChild(IGameObject* child) {
    if (!child || !m_children->Contains(child)) return false;
    // The child is detached while it still knows its parent, since that is where
    // SetAttachToParentFrame finds the frame to leave.
    const bool attached = child->GetAttachToParentFrame();
    child->SetAttachToParentFrame(false);
    child->SetParent(nullptr);
    // Without a parent this only stores the flag, for the next AddChild.
    child->SetAttachToParentFrame(attached);
    // This may release the last reference, so the child isn't touched afterwards.
    return m_children->Remove(child);
}

void CGameObject::SetChildren(CGameObjectSeq* children) {
    m_children = children ? OrmoPtr(children) : CreateObject<CGameObjectSeq>();
}

OrmoPtr<IGameObjectIterator> CGameObject::CreateIterator() {
    const auto iterator = CreateObject<CGameObjectIterator>();
    if (iterator) iterator->Init(this);
    return iterator;
}

OrmoPtr<IGameObject> CGameObject::Clone() {
    const OrmoPtr<IObjectSceneFile> scene = GetSceneFile();
    const auto copy = CreateObject<CGameObject>();
    // No template is given, as the components are copied below with their present values. The id
    // is a new one from the scene, or 0 without a scene.
    if (!copy || !copy->Init(m_strName, nullptr, scene, scene ? scene->NextObjectId() : 0)) return nullptr;

    for (const auto& component : *m_components) {
        if (copy->FindStoredComponent(component->GetType())) continue;
        const OrmoPtr<IComponent> copied = component->CopyProperties(copy, false);
        if (!copied) return nullptr;
        // Appended in the order of the original, so a model at the front stays there.
        copy->m_components->Append(copied);
    }
    // The copy has no parent yet, so the world matrix is what puts it in the same place.
    copy->m_frame->SetMatrix(m_frame->GetWorldMatrix());
    // The template is shared but not applied, so the copied values stand.
    copy->m_template = m_template;
    for (const ObjectSetting& setting : kObjectSettings) setting.set(*copy, setting.get(*this));
    return copy;
}

OrmoPtr<IGameObject> CGameObject::CloneDeep() {
    const OrmoPtr<IGameObject> copy = Clone();
    if (!copy) return nullptr;
    for (const auto children = m_children; const auto& child : *children) {
        // A child that can't be copied, such as one that holds a world, is left out; a new copy always joins.
        if (const OrmoPtr<IGameObject> childCopy = child->CloneDeep()) (void)copy->AddChild(childCopy);
    }
    return copy;
}

}  // namespace ormo
