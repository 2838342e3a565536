/*
 * Builds the text and extension-data helpers on a component's virtual calls, and searches a
 * sequence for the component of one kind.
 */
#include "engine/scene/component/icomponent.h"

#include "engine/core/property/iproperty.h"

namespace ormo {

bool IComponent::SetPropertyText(std::string_view name, std::string_view text) {
    return SetPropertyFromText(GetProperty(name), text);
}

void IComponent::ReadExtData(std::span<const ExtDataRecord> records) {
    for (const ExtDataRecord& record : records) SetExtData(record);
}

OrmoPtr<IComponent> FindComponentOfKind(const CComponentSeq& components, ComponentKind kind) {
    return components.Find([kind](const IComponent& component) { return component.GetType() == kind; });
}

}  // namespace ormo
