#include "engine/scene/file/object_group.h"

#include <functional>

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

GroupState CObjectGroup::GetState(bool (IGameObject::*flag)() const) const {
    const bool anyOn = m_members->Find(std::mem_fn(flag));
    const bool anyOff = m_members->Find(std::not_fn(flag));
    if (anyOn == anyOff) return kGroupMixed;
    return anyOn ? kGroupAllOn : kGroupAllOff;
}

}  // namespace ormo
