/*
 * Reads typed settings from an object's variables component, with a plain default where the
 * object, the component or the variable is missing. The ranged getters read through the plain
 * ones, then pass a variable that exists to CheckNumber, which stops the game when the value is
 * out of range. The component is looked up once, in the constructor. The object is kept as a bare
 * pointer for the error message, so it must outlive this reader.
 */
#include "game/world/object_variables.h"

#include "engine/core/io/text.h"
#include "engine/scene/component/ivariables_component.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/util/game_util.h"

namespace zb_skateboarding {

CObjectVariables::CObjectVariables(IGameObject* object)
    : m_object(object), m_component(object ? object->GetComponent<IVariablesComponent>() : nullptr) {}

bool CObjectVariables::Has(std::string_view name) const {
    return m_component && m_component->FindVariable(name);
}

std::vector<std::string> CObjectVariables::GetNames() const {
    std::vector<std::string> names;
    for (uint32_t index = 0; m_component && index < m_component->GetNumVars(); ++index) {
        names.push_back(m_component->GetVariableAt(index)->GetName());
    }
    return names;
}

std::optional<std::string> CObjectVariables::FindString(std::string_view name) const {
    // A null text becomes nullopt while an empty one stays a string, so a caller can tell an empty
    // setting from a missing one.
    const char* text = m_component ? m_component->GetString(name) : nullptr;
    return text ? std::optional<std::string>(text) : std::nullopt;
}

int32_t CObjectVariables::GetInt(std::string_view name) const {
    return m_component ? m_component->GetInt(name) : 0;
}

float CObjectVariables::GetFloat(std::string_view name) const {
    return m_component ? m_component->GetFloat(name) : 0;
}

float CObjectVariables::GetFloat(std::string_view name, const NumberRange& range) const {
    const float value = GetFloat(name);
    // A missing variable is not checked: its 0 is returned even where the range starts at 1, so
    // the caller has to deal with that 0.
    if (!Has(name)) return value;
    NumberRange named = range;
    // The variable's own unit is used only when the range names none. It changes the wording of
    // the message; no number is converted.
    const std::string unit = named.unit.empty() ? m_component->FindVariable(name)->GetUnits() : std::string();
    if (!unit.empty()) named.unit = unit;
    CheckNumber(Format("variable \"%.*s\"", static_cast<int>(name.size()), name.data()), value, named);
    return value;
}

int32_t CObjectVariables::GetInt(std::string_view name, int32_t lowest, int32_t highest) const {
    const int32_t value = GetInt(name);
    if (Has(name)) {
        // The bounds go through float, which holds whole numbers exactly up to 16,777,216; a
        // larger bound may be rounded.
        CheckNumber(Format("variable \"%.*s\"", static_cast<int>(name.size()), name.data()), value,
                    {static_cast<float>(lowest), static_cast<float>(highest)});
    }
    return value;
}

void CObjectVariables::CheckNumber(std::string_view what, double value, const NumberRange& range) const {
    // Both ends of the range are allowed. A NaN fails both comparisons and so is refused too.
    if (value >= range.lowest && value <= range.highest) return;
    const OrmoPtr<IObjectSceneFile> scene = m_object ? m_object->GetSceneFile() : nullptr;
    const std::string file = scene ? std::string(scene->GetName()) : std::string("The level's scene");
    FatalError("%s error: object \"%s\": its %.*s \"%s\" %s.\n", file.c_str(),
               m_object ? m_object->GetName().c_str() : "", static_cast<int>(what.size()), what.data(),
               WriteNumber(value).c_str(), DescribeOutside(range.lowest, range.highest, range.unit).c_str());
}

std::vector<std::string> CObjectVariables::GetNumbered(std::string_view prefix) const {
    std::vector<std::string> texts;
    // The number of texts found so far is the next number to ask for. With "text0", "text1" and
    // "text3" the result has two entries, because the gap at 2 ends the loop.
    while (auto text = FindString(std::string(prefix) + std::to_string(texts.size())))
        texts.push_back(std::move(*text));
    return texts;
}

void CObjectVariables::Read(std::string_view name, bool& flag) const {
    if (const auto text = FindString(name)) flag = ParseBool(*text);
}

void CObjectVariables::Read(std::string_view name, std::string& text) const {
    if (auto found = FindString(name)) text = std::move(*found);
}

}  // namespace zb_skateboarding
