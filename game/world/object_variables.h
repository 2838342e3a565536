/// A level object's settings: the "variables" component of its game object. Without one, every variable is missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/data/xml_loader.h"
#include "game/base/fwd.h"

namespace ormo {
class IVariablesComponent;
}

namespace zb_skateboarding {

class CObjectVariables {
public:
    explicit CObjectVariables(IGameObject* object);

    [[nodiscard]] bool Exist() const { return m_component; }
    [[nodiscard]] bool Has(std::string_view name) const;
    /// In their stored order.
    std::vector<std::string> GetNames() const;

    /// Nothing for a variable that is missing or no string.
    std::optional<std::string> FindString(std::string_view name) const;
    /// Empty, 0 or 0.0 for one that is missing or of another type.
    std::string GetString(std::string_view name) const { return FindString(name).value_or(""); }
    int32_t GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    /// The same for a number of the game's data, which must lie in `range`: one past it is a fatal error that names
    /// the scene's file, the object, the variable, its value and the range. A float's range is in its variable's own
    /// unit, which the message names when the range names none.
    float GetFloat(std::string_view name, const NumberRange& range) const;
    int32_t GetInt(std::string_view name, int32_t lowest, int32_t highest) const;
    /// The same check for a number of the object's other than a variable, such as "position's x".
    void CheckNumber(std::string_view what, double value, const NumberRange& range) const;
    /// The strings `prefix`0, `prefix`1 and so on, up to the first that is missing.
    std::vector<std::string> GetNumbered(std::string_view prefix) const;

    /// A missing string leaves the member as it is. A flag is true for exactly "true".
    void Read(std::string_view name, bool& flag) const;
    void Read(std::string_view name, std::string& text) const;

private:
    IGameObject* m_object;
    OrmoPtr<IVariablesComponent> m_component;
};

}  // namespace zb_skateboarding
