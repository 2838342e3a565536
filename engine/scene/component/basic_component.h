/// A plain holder of properties that stands for a component kind without being one. It never has an owner.
#pragma once

#include <string_view>

#include "engine/scene/component/game_component.h"

namespace ormo {

class CBasicComponent : public CGameComponent {
public:
    [[nodiscard]] bool Init(IGameObject*, bool) override { return false; }
    void SetType(ComponentKind kind) { m_eType = kind; }
    ComponentKind GetType() const override { return m_eType; }

    /// The component's own sequence: a property appended to it becomes one of its properties.
    OrmoPtr<CPropertySeq> GetPropertyNames() override { return m_properties; }
    OrmoPtr<IProperty> GetProperty(std::string_view name) override;
    [[nodiscard]] bool SetProperty(std::string_view name, const IByteSeq* value) override;
    /// A component of no kind with copies of the properties.
    OrmoPtr<IComponent> CopyProperties(IGameObject* owner, bool detached) override;
    OrmoPtr<IComponent> Clone() const override;

protected:
    const CPropertyTable& GetPropertyTable() const override;

private:
    ComponentKind m_eType = kComponentNone;
    OrmoPtr<CPropertySeq> m_properties = CreateObject<CPropertySeq>();
};

}  // namespace ormo
