/// The elements that scene files and templates are made of, in both directions.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/math/matrix.h"
#include "engine/core/xml/ielement.h"
#include "engine/core/xml/xml_number.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

/// `<tag name="name">`.
OrmoPtr<IElement> MakeNamedElement(std::string_view tag, std::string_view name);
/// Writes `<tag attribute="value"/>`.
[[nodiscard]] bool AppendValueElement(IXmlWriter& writer, std::string_view tag, std::string_view attribute,
                                      int32_t value);

OrmoPtr<IElement> MakeTransformElement(const CMatrix& matrix);
/// A missing slot keeps the identity's value, and the fourth column is ignored. A slot past its range is logged by
/// `numbers`.
CMatrix ReadTransform(const IAttrGroup& attrs, CXmlNumbers& numbers);

OrmoPtr<IElement> MakeRegionElement(std::string_view name, const IBox& bounds);
/// Null when one of the six coordinates is missing, or one is refused, which `numbers` logs.
OrmoPtr<IBox> ReadRegionBounds(const IAttrGroup& attrs, CXmlNumbers& numbers);

OrmoPtr<IElement> MakeExtDataElement(ComponentKind kind, const ExtDataRecord& record);
/// Hands a "componentExtData" element to the component that it names, if that is one of `components`.
void ReadComponentExtData(const IAttrGroup& attrs, const CComponentSeq& components);

/// Sets a property from the "name" and "value" attributes; nothing when one is missing or the name is unknown. A
/// number of a fractional property must be finite, and within its range where its meaning has one; `numbers` logs one
/// that is refused, which leaves the property as it was.
void ReadProperty(const IAttrGroup& attrs, IComponent& component, CXmlNumbers& numbers);

}  // namespace ormo
