/// Named, typed values that designers set on an object and game code reads by name. Names compare exactly, and values
/// never convert: each typed operation acts only on a variable of exactly its type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/component/icomponent.h"

namespace ormo {

class IVariable : public virtual IObject {
public:
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;
    /// The property holds the variable's type and value.
    virtual void SetValueProperty(IProperty* value) = 0;
    virtual OrmoPtr<IProperty> GetValueProperty() const = 0;
    /// Free text, never interpreted.
    virtual void SetUnits(std::string_view units) = 0;
    virtual const std::string& GetUnits() const = 0;
};

class IVariablesComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentVariables;

    /// A larger count appends int32 variables, 0 removes all, any other changes nothing.
    virtual void SetNumVars(uint32_t count) = 0;
    virtual uint32_t GetNumVars() const = 0;

    /// 0, 0.0 or null for a variable that is missing or of another type.
    virtual int32_t GetInt(std::string_view name) const = 0;
    virtual float GetFloat(std::string_view name) const = 0;
    /// The text stays valid until the variable changes or goes away.
    virtual const char* GetString(std::string_view name) const = 0;
    [[nodiscard]] virtual bool SetInt(std::string_view name, int32_t value) = 0;
    [[nodiscard]] virtual bool SetFloat(std::string_view name, float value) = 0;
    [[nodiscard]] virtual bool SetString(std::string_view name, std::string_view value) = 0;

    virtual OrmoPtr<IVariable> FindVariable(std::string_view name) const = 0;
    /// Null when `index` is out of range.
    virtual OrmoPtr<IVariable> GetVariableAt(uint32_t index) const = 0;
    /// Null for a name in use and for a property type other than int32, float or string.
    virtual OrmoPtr<IVariable> AddVariable(std::string_view name, uint32_t type, std::string_view units) = 0;
    [[nodiscard]] virtual bool RemoveVariable(std::string_view name) = 0;
    [[nodiscard]] virtual bool RemoveVariableAt(uint32_t index) = 0;
};

}  // namespace ormo
