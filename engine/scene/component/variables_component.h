/// The variables component. Beside its indexed properties, each variable's value answers to the variable's own name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component/game_component.h"
#include "engine/scene/component/ivariables_component.h"

namespace ormo {

class CVariablesComponent : public CComponentImpl<CVariablesComponent, IVariablesComponent> {
public:
    static void DeclareProperties(CPropertyDeclarer<CVariablesComponent>& table);

    OrmoPtr<IProperty> GetProperty(std::string_view name) override;

    void SetNumVars(uint32_t count) override;
    uint32_t GetNumVars() const override { return static_cast<uint32_t>(m_variables.size()); }
    int32_t GetInt(std::string_view name) const override;
    float GetFloat(std::string_view name) const override;
    const char* GetString(std::string_view name) const override;
    [[nodiscard]] bool SetInt(std::string_view name, int32_t value) override;
    [[nodiscard]] bool SetFloat(std::string_view name, float value) override;
    [[nodiscard]] bool SetString(std::string_view name, std::string_view value) override;
    OrmoPtr<IVariable> FindVariable(std::string_view name) const override;
    OrmoPtr<IVariable> GetVariableAt(uint32_t index) const override;
    OrmoPtr<IVariable> AddVariable(std::string_view name, uint32_t type, std::string_view units) override;
    [[nodiscard]] bool RemoveVariable(std::string_view name) override;
    [[nodiscard]] bool RemoveVariableAt(uint32_t index) override;

    /// For the property table.
    OrmoPtr<IVariable> GetSlot(uint32_t index) const { return GetVariableAt(index); }

private:
    /// A variable for the end of the list.
    OrmoPtr<IVariable> MakeVariable(std::string_view name, uint32_t type, std::string_view units) const;
    /// The value of the named variable when it has exactly that type.
    OrmoPtr<IProperty> FindValue(std::string_view name, uint32_t type) const;

    std::vector<OrmoPtr<IVariable>> m_variables;
};

}  // namespace ormo
