#include "engine/scene/object/union_game_object.h"

#include <algorithm>

#include "engine/scene/component/basic_component.h"
#include "engine/scene/object/merge_bounds.h"

namespace ormo {

bool CUnionGameObject::Init(CGameObjectSeq* members) {
    m_members = members;
    if (!m_members || !m_components) return false;
    const OrmoPtr<IGameObject> first = m_members->Find([](const IGameObject&) { return true; });
    if (!first) return true;

    for (const auto components = first->GetComponents(); const auto& component : *components) {
        if (!AddIfCommon(*component)) return false;
    }
    std::ranges::sort(m_components->Items(), {}, [](const auto& component) { return component->GetType(); });
    return true;
}

bool CUnionGameObject::AddIfCommon(IComponent& component) {
    const ComponentKind kind = component.GetType();
    if (m_members->Find([&](IGameObject& member) { return !member.GetComponent(kind); })) return true;

    const auto common = CreateObject<CBasicComponent>();
    if (!common) return false;
    common->SetType(kind);
    const OrmoPtr<CPropertySeq> shared = common->GetPropertyNames();
    for (const auto properties = component.GetPropertyNames(); const auto& property : properties->Items()) {
        if (!IsCommon(kind, *property)) continue;
        const OrmoPtr<IProperty> copy = property->Clone();
        if (!CopyPropertyValue(property, copy)) return false;
        shared->Append(copy);
    }
    std::ranges::sort(shared->Items(), {}, [](const auto& property) { return property->GetName(); });
    m_components->Append(common);
    return true;
}

bool CUnionGameObject::IsCommon(ComponentKind kind, const IProperty& property) const {
    return !m_members->Find([&](IGameObject& member) {
        return !PropertyValuesEqual(&property, member.GetComponentProperty(kind, property.GetName()));
    });
}

void CUnionGameObject::SendToListeners(const Event& event) {
    if (event.Is(CLASS_OBJECT, OBJECT_SHOW) || event.Is(CLASS_OBJECT, OBJECT_HIDE))
        m_visible = event.eventType == OBJECT_SHOW;
    if (event.Is(CLASS_OBJECT, OBJECT_ACTIVATE) || event.Is(CLASS_OBJECT, OBJECT_DEACTIVATE))
        m_active = event.eventType == OBJECT_ACTIVATE;
    // Running and stopping concern the union's own time alone.
    if (event.eventClass == CLASS_SCENE) return;
    for (const auto& member : *m_members) member->SendToListeners(event);
}

void CUnionGameObject::SetVisible(bool visible) {
    SendToListeners({CLASS_OBJECT, visible ? OBJECT_SHOW : OBJECT_HIDE, 1.0f});
}

void CUnionGameObject::SetActive(bool active) {
    SendToListeners({CLASS_OBJECT, active ? OBJECT_ACTIVATE : OBJECT_DEACTIVATE, 1.0f});
}

OrmoPtr<IBox> CUnionGameObject::GetBoundingBox(uint32_t mode) const {
    return MergeBoundingBoxes(*m_members, mode);
}

bool CUnionGameObject::ContainsObject(uint32_t identity) const {
    return m_members->Find([&](const IGameObject& member) { return member.ContainsObject(identity); });
}

OrmoPtr<IComponent> CUnionGameObject::GetComponent(ComponentKind kind) {
    return FindComponentOfKind(*m_components, kind);
}

OrmoPtr<IProperty> CUnionGameObject::GetComponentProperty(ComponentKind kind, std::string_view name) {
    const OrmoPtr<IComponent> component = GetComponent(kind);
    return component ? component->GetProperty(name) : nullptr;
}

bool CUnionGameObject::SetComponentProperty(ComponentKind kind, std::string_view name, const IByteSeq* value) {
    const OrmoPtr<IComponent> component = GetComponent(kind);
    if (!component || !component->SetProperty(name, value)) return false;
    for (const auto& member : *m_members) {
        if (!member->SetComponentProperty(kind, name, value)) return false;
    }
    return true;
}

const std::string& CUnionGameObject::GetName() const {
    static const std::string kNoName;
    return kNoName;
}

}  // namespace ormo
