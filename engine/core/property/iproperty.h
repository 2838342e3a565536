/// Properties: the named, typed settings through which files, editors and scripts reach a component.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/property/property_value.h"

namespace ormo {

class IEditorData;

class IProperty : public virtual IObject {
public:
    virtual const std::string& GetName() const = 0;
    /// A `PropertyType`.
    virtual uint32_t GetType() const = 0;

    /// A free text for editors.
    virtual void SetDescriptor(std::string_view descriptor) = 0;
    virtual const std::string& GetDescriptor() const = 0;

    /// Limits of another type are ignored, null removes them. Only later values are clamped.
    virtual void SetLimits(IEditorData* limits) = 0;
    virtual OrmoPtr<IEditorData> GetLimits() const = 0;

    /// The value bytes themselves, not a copy.
    virtual OrmoPtr<IByteSeq> GetValue() const = 0;
    /// Clamps `value` in place and shares it from then on. False, keeping the old value, for null and for a number of
    /// the wrong width.
    [[nodiscard]] virtual bool SetValue(IByteSeq* value) = 0;

    /// A plain property with this name, type and descriptor and a copy of the bytes last stored. It has no limits.
    virtual OrmoPtr<IProperty> Clone() const = 0;
};

using IPropertySeq = ISeq<OrmoPtr<IProperty>>;
using CPropertySeq = CInterfaceSeqImpl2<IProperty>;

/// The value in its file form (see `ValueToText`). Nothing for null or an unknown type.
std::optional<std::string> PropertyValueToText(const IProperty* property);

/// True when both exist, have the same type and hold equal values of it: 0.0 equals -0.0, a NaN equals nothing.
[[nodiscard]] bool PropertyValuesEqual(const IProperty* a, const IProperty* b);

/// These go through `IProperty::SetValue` and answer as it does; false for a null property.
[[nodiscard]] bool SetPropertyFromText(IProperty* property, std::string_view text);
[[nodiscard]] bool CopyPropertyValue(const IProperty* source, IProperty* destination);

/// `GetPropertyValue<float>(property)`; zero or empty for null. T should match the property's type.
template <typename T>
T GetPropertyValue(const IProperty* property) {
    return property ? ReadValue<T>(property->GetValue()) : T{};
}

template <typename T>
[[nodiscard]] bool SetPropertyValue(IProperty* property, const T& value) {
    return property && property->SetValue(MakeValue(value));
}

}  // namespace ormo
