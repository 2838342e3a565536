/*
 * Stores designer variables, each with a property object that holds its type and value. The typed
 * getters and setters go through FindValue, which answers only for an exact type match, and work
 * on that property. Value properties are named after the variable's index, such as "var2Value", so
 * code that shifts indices must also replace them, as RemoveVariableAt does.
 */
#include "engine/scene/component/variables_component.h"

#include "engine/core/property/property.h"
#include "engine/core/property/slot.h"

namespace ormo {
namespace {

constexpr std::string_view kPrefix = "var";

class CVariable : public virtual IVariable {
public:
    CVariable(std::string_view name, std::string_view units, IProperty* value)
        : m_value(value), m_strUnits(units), m_strName(name) {}

    void SetName(std::string_view name) override { m_strName = name; }
    const std::string& GetName() const override { return m_strName; }
    void SetValueProperty(IProperty* value) override {
        // Keeping the old property on null means that a type MakeValueProperty can't create leaves
        // the variable as it was.
        if (value) m_value = value;
    }
    OrmoPtr<IProperty> GetValueProperty() const override { return m_value; }
    void SetUnits(std::string_view units) override { m_strUnits = units; }
    const std::string& GetUnits() const override { return m_strUnits; }

private:
    OrmoPtr<IProperty> m_value;
    std::string m_strUnits;
    std::string m_strName;
};

OrmoPtr<IProperty> MakeValueProperty(uint32_t index, uint32_t type) {
    const auto property = CreateObject<CProperty>();
    return property && property->Init(GetSlotPropertyName(kPrefix, index, "Value"), type) ? property : nullptr;
}

template <class T>
bool Overwrite(IProperty* property, const T& value) {
    // Writes into the existing property's value, so the property object stays the same for those
    // who hold it. The result tells whether there was a property to write to.
    if (property) WriteValue(value, property->GetValue());
    return property;
}

}  // namespace

void CVariablesComponent::DeclareProperties(CPropertyDeclarer<CVariablesComponent>& table) {
    using C = CVariablesComponent;
    table.Slots("numVars", kPrefix, &C::GetNumVars, &C::SetNumVars);
    table.AddToSlots<std::string>("Name", &IVariable::GetName, &IVariable::SetName);
    table.AddToSlots<uint32_t>(
        "Type", [](const IVariable& variable) { return variable.GetValueProperty()->GetType(); },
        [](C& c, uint32_t index, uint32_t type) {
            // A new type brings a new property and the old value is not carried over, so Type has
            // to be set before Value. Their order in this table makes ListNames give them that
            // way.
            c.GetSlot(index)->SetValueProperty(MakeValueProperty(index, type));
        });
    table.AddToSlots<std::string>("Units", &IVariable::GetUnits, &IVariable::SetUnits);
    table.AddLiveToSlots("Value", [](C& c, uint32_t index) { return c.GetSlot(index)->GetValueProperty(); });
}

OrmoPtr<IProperty> CVariablesComponent::GetProperty(std::string_view name) {
    // Names that fit the table come first, even for a slot that does not exist. Others, such as
    // "health", are tried as variable names.
    if (GetPropertyTable().Find(*this, name).def) return CGameComponent::GetProperty(name);
    const OrmoPtr<IVariable> variable = FindVariable(name);
    return variable ? variable->GetValueProperty() : nullptr;
}

void CVariablesComponent::SetNumVars(uint32_t count) {
    // With two variables present, the next is named "var2" and its value property "var2Value".
    ApplySlotCount(m_variables, count,
                   [this] { return MakeVariable(GetSlotPropertyName(kPrefix, GetNumVars(), ""), kPropertyInt32, ""); });
}

int32_t CVariablesComponent::GetInt(std::string_view name) const {
    return GetPropertyValue<int32_t>(FindValue(name, kPropertyInt32));
}

float CVariablesComponent::GetFloat(std::string_view name) const {
    return GetPropertyValue<float>(FindValue(name, kPropertyFloat));
}

const char* CVariablesComponent::GetString(std::string_view name) const {
    const OrmoPtr<IProperty> value = FindValue(name, kPropertyString);
    if (!value) return nullptr;
    // A property takes any bytes as a string.
    const OrmoPtr<IByteSeq> bytes = value->GetValue();
    // A C string must end in a zero, so one is appended to the value if needed. The size is tested
    // first because an empty sequence has no last item; an empty value thus answers "" rather than
    // null.
    if (bytes->GetSize() == 0 || bytes->Items().back() != 0) bytes->Append(0);
    return reinterpret_cast<const char*>(bytes->begin());
}

bool CVariablesComponent::SetInt(std::string_view name, int32_t value) {
    return Overwrite(FindValue(name, kPropertyInt32), value);
}

bool CVariablesComponent::SetFloat(std::string_view name, float value) {
    return Overwrite(FindValue(name, kPropertyFloat), value);
}

bool CVariablesComponent::SetString(std::string_view name, std::string_view value) {
    // Copied first, because the text may lie in the bytes that it replaces.
    return Overwrite(FindValue(name, kPropertyString), std::string(value));
}

OrmoPtr<IVariable> CVariablesComponent::FindVariable(std::string_view name) const {
    return GetVariableAt(FindSlotIndex(m_variables, name));
}

OrmoPtr<IVariable> CVariablesComponent::GetVariableAt(uint32_t index) const {
    return GetSlotAt(m_variables, index);
}

OrmoPtr<IVariable> CVariablesComponent::AddVariable(std::string_view name, uint32_t type, std::string_view units) {
    const bool supported = type == kPropertyInt32 || type == kPropertyFloat || type == kPropertyString;
    if (!supported || FindVariable(name)) return nullptr;
    // MakeVariable runs before the variable is appended, so GetNumVars is still the index that it
    // will get.
    return m_variables.emplace_back(MakeVariable(name, type, units));
}

bool CVariablesComponent::RemoveVariable(std::string_view name) {
    return RemoveVariableAt(FindSlotIndex(m_variables, name));
}

bool CVariablesComponent::RemoveVariableAt(uint32_t index) {
    if (!EraseSlotAt(m_variables, index)) return false;
    // Saving and copying find a value by its property's name, which must follow the variable to its new index.
    for (; index < GetNumVars(); ++index) {
        // After removing index 1 of 4, the old variable 2 sits at 1 and its "var2Value" gives way
        // to a new "var1Value". A property fetched earlier for a moved variable is then no longer
        // the one it uses.
        const OrmoPtr<IProperty> oldValue = m_variables[index]->GetValueProperty();
        const OrmoPtr<IProperty> renamed = MakeValueProperty(index, oldValue->GetType());
        (void)renamed->SetValue(oldValue->GetValue());  // Of the type it copies, so it fits.
        m_variables[index]->SetValueProperty(renamed);
    }
    return true;
}

OrmoPtr<IVariable> CVariablesComponent::MakeVariable(std::string_view name, uint32_t type,
                                                     std::string_view units) const {
    return CreateObject<CVariable>(name, units, MakeValueProperty(GetNumVars(), type));
}

OrmoPtr<IProperty> CVariablesComponent::FindValue(std::string_view name, uint32_t type) const {
    const OrmoPtr<IVariable> variable = FindVariable(name);
    const OrmoPtr<IProperty> value = variable ? variable->GetValueProperty() : nullptr;
    // An int32 variable asked for as a float counts as missing, so GetFloat answers 0 and SetFloat
    // false.
    return value && value->GetType() == type ? value : nullptr;
}

}  // namespace ormo
