/*
 * Keeps properties in a sequence of its own instead of deriving them from a declared table, so
 * reads, writes and copies all work on that sequence.
 */
#include "engine/scene/component/basic_component.h"

#include "engine/core/property/iproperty.h"

namespace ormo {

OrmoPtr<IProperty> CBasicComponent::GetProperty(std::string_view name) {
    for (const OrmoPtr<IProperty>& property : *m_properties) {
        if (property && property->GetName() == name) return property;
    }
    return nullptr;
}

bool CBasicComponent::SetProperty(std::string_view name, const IByteSeq* value) {
    const OrmoPtr<IProperty> property = GetProperty(name);
    // The bytes are copied because the caller's sequence is const while the property takes a
    // mutable one.
    return property && value && property->SetValue(CopyValue(value));
}

OrmoPtr<IComponent> CBasicComponent::CopyProperties(IGameObject*, bool) {
    const OrmoPtr<IComponent> copy = Clone();
    if (!copy) return nullptr;
    // GetPropertyNames returns the copy's own sequence, so appending to it fills the copy; the
    // kind stays at its default.
    for (const OrmoPtr<IProperty>& property : *m_properties) copy->GetPropertyNames()->Append(property->Clone());
    return copy;
}

OrmoPtr<IComponent> CBasicComponent::Clone() const {
    return CreateObject<CBasicComponent>();
}

const CPropertyTable& CBasicComponent::GetPropertyTable() const {
    static const CPropertyTable kNoDeclaredProperties;
    return kNoDeclaredProperties;
}

}  // namespace ormo
