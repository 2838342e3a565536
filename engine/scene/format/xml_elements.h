/// The elements that scene files and templates are made of, in both directions.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/math/matrix.h"
#include "engine/core/xml/ielement.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

/// `<tag name="name">`.
OrmoPtr<IElement> MakeNamedElement(std::string_view tag, std::string_view name);
/// Writes `<tag attribute="value"/>`.
[[nodiscard]] bool AppendValueElement(IXmlWriter& writer, std::string_view tag, std::string_view attribute,
                                      int32_t value);

OrmoPtr<IElement> MakeTransformElement(const CMatrix& matrix);
/// A missing slot keeps the identity's value, and the fourth column is ignored.
CMatrix ReadTransform(const IAttrGroup& attrs);

OrmoPtr<IElement> MakeRegionElement(std::string_view name, const IBox& bounds);
/// Null when one of the six coordinates is missing.
OrmoPtr<IBox> ReadRegionBounds(const IAttrGroup& attrs);

OrmoPtr<IElement> MakeExtDataElement(ComponentKind kind, const ExtDataRecord& record);
/// Hands a "componentExtData" element to the component that it names, if that is one of `components`.
void ReadComponentExtData(const IAttrGroup& attrs, const CComponentSeq& components);

/// Sets a property from the "name" and "value" attributes; nothing when one is missing or the name is unknown.
void ReadProperty(const IAttrGroup& attrs, IComponent& component);

}  // namespace ormo
