/*
 * Keeps a named set of components and reads, changes and writes them by kind. Init creates the
 * sequence that the component methods use without a check, so it has to succeed before they are
 * called. Property access and removal first look the component up with FindComponent, and
 * AddComponent uses the same lookup to refuse a kind that is there already.
 */
#include "engine/scene/file/go_template.h"

#include "engine/core/property/iproperty.h"
#include "engine/core/xml/xml_writer.h"
#include "engine/scene/component/component_factory.h"
#include "engine/scene/format/xml_elements.h"
#include "engine/scene/object_warehouse.h"

namespace ormo {

bool CGOTemplate::Init(std::string_view templateName, std::string_view resourceName) {
    m_strTemplateName = templateName;
    SetName(resourceName);
    m_components = CreateObject<CComponentSeq>();
    return m_components;
}

OrmoPtr<IResource> CGOTemplate::Clone(CloneMode mode) {
    if (mode != kCloneCopy) return this;
    const auto copy = CreateObject<CGOTemplate>();
    if (!copy || !copy->Init(m_strTemplateName, GetName())) return nullptr;
    copy->m_strPath = m_strPath;
    // Replaces the empty sequence that Init has just made. From here on, a component added to
    // either template shows in both.
    copy->m_components = m_components;
    return copy;
}

OrmoPtr<IComponent> CGOTemplate::FindComponent(ComponentKind kind) const {
    return FindComponentOfKind(*m_components, kind);
}

OrmoPtr<IComponent> CGOTemplate::AddComponent(ComponentKind kind) {
    const auto warehouse = GetSystemPtr<CObjectWarehouse>();
    if (!warehouse || FindComponent(kind)) return nullptr;
    const OrmoPtr<IComponent> component = warehouse->GetComponentFactory()->CreateComponent(kind, nullptr, true);
    m_components->Append(component);
    return component;
}

bool CGOTemplate::RemoveComponent(ComponentKind kind) {
    const OrmoPtr<IComponent> component = FindComponent(kind);
    return component && m_components->Remove(component);
}

OrmoPtr<IProperty> CGOTemplate::GetComponentProperty(ComponentKind kind, std::string_view name) const {
    const OrmoPtr<IComponent> component = FindComponent(kind);
    // Null when no component of that kind exists; otherwise the component's own answer for the
    // name.
    return component ? component->GetProperty(name) : nullptr;
}

bool CGOTemplate::SetComponentProperty(ComponentKind kind, std::string_view name, const IByteSeq* value) {
    const OrmoPtr<IComponent> component = FindComponent(kind);
    return component && component->SetProperty(name, value);
}

bool CGOTemplate::WriteXml(IXmlWriter& writer, std::string_view folder) const {
    bool written = writer.WriteStartElement(MakeNamedElement("template", m_strTemplateName));
    // The &= has no short circuit, so the remaining components are still written after one fails.
    // The failure is remembered, and the end element is then left out.
    for (const auto& component : *m_components) written &= component->WriteXml(writer, folder, nullptr);
    return written && writer.WriteEndElement();
}

}  // namespace ormo
