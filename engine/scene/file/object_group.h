/// The object group. It holds its members; they keep the list up to date and link back weakly.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/file/iobject_scene_file.h"

namespace ormo {

// A group starts out empty. Scenes look groups up by comparing GetName on each search, so a new
// name counts from the next search on.
class CObjectGroup : public virtual IObjectGroup {
public:
    explicit CObjectGroup(std::string_view name) : m_strName(name) {}

    void SetName(std::string_view name) override { m_strName = name; }
    const std::string& GetName() const override { return m_strName; }
    // The group's own sequence, so adding to it or removing from it changes the group.
    OrmoPtr<CGameObjectSeq> GetMembers() const override { return m_members; }
    void SetVisible(bool visible) override;
    GroupState GetVisibleState() const override { return GetState(&IGameObject::IsVisible); }
    void SetActive(bool active) override;
    GroupState GetActiveState() const override { return GetState(&IGameObject::IsActive); }
    OrmoPtr<IGameObject> FindMember(std::string_view name) const override;
    OrmoPtr<IGameObject> CreateUnion() const override;
    [[nodiscard]] bool WriteXml(IXmlWriter& writer) const override;

private:
    // `flag` is the getter to ask each member, which lets visibility and activity share one rule.
    GroupState GetState(bool (IGameObject::*flag)() const) const;

    std::string m_strName;
    // Made with the group and never replaced, so the methods use it without a check.
    OrmoPtr<CGameObjectSeq> m_members = CreateObject<CGameObjectSeq>();
};

}  // namespace ormo
