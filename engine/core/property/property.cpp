/*
 * Keeps a property's value as a shared byte sequence. Changes from text or from another property
 * go through SetValue, which checks the width, clamps and then swaps the sequence.
 */
#include "engine/core/property/property.h"

namespace ormo {

bool CProperty::Init(std::string_view name, uint32_t type) {
    m_strName = name;
    m_uType = type;
    m_pValue = CreateObject<CByteSeq>();
    TextToValue(type, "", m_pValue);
    return m_pValue != nullptr;
}

void CProperty::SetLimits(IEditorData* limits) {
    if (!limits || limits->GetType() == m_uType) m_pLimits = limits;
}

// Only the width is checked, so the caller answers for the type. The check comes before the
// clamping, so a refused value keeps its bytes.
bool CProperty::SetValue(IByteSeq* value) {
    if (!value || (m_uType != kPropertyString && value->GetSize() != GetPropertyTypeSize(m_uType))) return false;
    ClampToLimits(value, m_pLimits);
    m_pValue = value;
    return true;
}

OrmoPtr<IProperty> CProperty::Clone() const {
    OrmoPtr<CProperty> clone = CreateObject<CProperty>();
    if (!clone || !clone->Init(m_strName, m_uType)) return nullptr;
    clone->m_strDescriptor = m_strDescriptor;
    // Without the copy both properties would share one sequence, and a change to its bytes would
    // show in both.
    clone->m_pValue = CopyValue(m_pValue);
    return clone;
}

std::optional<std::string> PropertyValueToText(const IProperty* property) {
    return property ? ValueToText(property->GetType(), property->GetValue()) : std::nullopt;
}

bool PropertyValuesEqual(const IProperty* a, const IProperty* b) {
    if (!a || !b || a->GetType() != b->GetType()) return false;
    if (a->GetType() == kPropertyString) return GetPropertyValue<std::string>(a) == GetPropertyValue<std::string>(b);
    // Stays false for a type on which the visitor makes no call.
    bool equal = false;
    VisitNumericType(a->GetType(), [&]<typename T>(T) { equal = GetPropertyValue<T>(a) == GetPropertyValue<T>(b); });
    return equal;
}

bool SetPropertyFromText(IProperty* property, std::string_view text) {
    if (!property) return false;
    const OrmoPtr<IByteSeq> value = CreateObject<CByteSeq>();
    TextToValue(property->GetType(), text, value);
    return property->SetValue(value);
}

// The copy keeps the source out of the destination's clamping: a 5 copied under a maximum of 2 is
// stored as 2, and the source keeps its 5.
bool CopyPropertyValue(const IProperty* source, IProperty* destination) {
    return source && destination && destination->SetValue(CopyValue(source->GetValue()));
}

}  // namespace ormo
