/*
 * Passes visibility and activity on to all members of a group and sums up their flags as one
 * state. The group stores no flag of its own: setters write to the members, and GetState asks them
 * again on each call, so a member changed directly is counted too.
 */
#include "engine/scene/file/object_group.h"

#include <functional>

#include "engine/core/xml/xml_writer.h"
#include "engine/scene/format/xml_elements.h"
#include "engine/scene/object_warehouse.h"

namespace ormo {

void CObjectGroup::SetVisible(bool visible) {
    for (const auto& member : *m_members) member->SetVisible(visible);
}

void CObjectGroup::SetActive(bool active) {
    for (const auto& member : *m_members) member->SetActive(active);
}

OrmoPtr<IGameObject> CObjectGroup::FindMember(std::string_view name) const {
    return m_members->Find([&](const IGameObject& member) { return member.GetName() == name; });
}

OrmoPtr<IGameObject> CObjectGroup::CreateUnion() const {
    return GetSystemPtr<CObjectWarehouse>()->CreateUnionGameObject(m_members);
}

bool CObjectGroup::WriteXml(IXmlWriter& writer) const {
    bool written = writer.WriteStartElement(MakeNamedElement("group", m_strName));
    // A member is written as its id alone. One that fails doesn't stop the others, but makes the
    // result false.
    for (const auto& member : *m_members) written &= AppendValueElement(writer, "member", "id", member->GetId());
    return written && writer.WriteEndElement();
}

// Looks once for a member with the flag on and once for one with it off. On, on, off finds both,
// and an empty group finds neither; in both cases the two answers are equal, which means mixed.
GroupState CObjectGroup::GetState(bool (IGameObject::*flag)() const) const {
    const bool anyOn = m_members->Find(std::mem_fn(flag));
    const bool anyOff = m_members->Find(std::not_fn(flag));
    if (anyOn == anyOff) return kGroupMixed;
    return anyOn ? kGroupAllOn : kGroupAllOff;
}

}  // namespace ormo
