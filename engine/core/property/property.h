/// The plain property, which keeps its own value. Properties that mirror a member or notify a component derive from it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/property/editor_data.h"
#include "engine/core/property/iproperty.h"

namespace ormo {

class CProperty : public virtual IProperty {
public:
    /// Names and types the property and gives it the type's zero. False when memory runs out.
    [[nodiscard]] bool Init(std::string_view name, uint32_t type);

    const std::string& GetName() const override { return m_strName; }
    uint32_t GetType() const override { return m_uType; }
    void SetDescriptor(std::string_view descriptor) override { m_strDescriptor = descriptor; }
    const std::string& GetDescriptor() const override { return m_strDescriptor; }
    void SetLimits(IEditorData* limits) override;
    OrmoPtr<IEditorData> GetLimits() const override { return m_pLimits; }
    OrmoPtr<IByteSeq> GetValue() const override { return m_pValue; }
    [[nodiscard]] bool SetValue(IByteSeq* value) override;
    OrmoPtr<IProperty> Clone() const override;

private:
    std::string m_strName;
    std::string m_strDescriptor;
    uint32_t m_uType = kPropertyInt8;
    OrmoPtr<IByteSeq> m_pValue;
    OrmoPtr<IEditorData> m_pLimits;
};

/// A plain property of the type of `value`: `MakeProperty("opacity", 0.5f)`.
template <typename T>
OrmoPtr<IProperty> MakeProperty(std::string_view name, const T& value) {
    OrmoPtr<CProperty> property = CreateObject<CProperty>();
    if (!property || !property->Init(name, kPropertyTypeOf<T>)) return nullptr;
    WriteValue(value, property->GetValue());
    return property;
}

}  // namespace ormo
