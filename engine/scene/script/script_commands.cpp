#include "engine/scene/script/script_commands.h"

#include <algorithm>
#include <optional>

#include "engine/core/event/event_names.h"
#include "engine/core/io/text.h"
#include "engine/scene/file/iobject_scene_file.h"

namespace ormo {
namespace {

struct OperatorRow {
    std::string_view name;
    bool (*holds)(float, float);
};

constexpr OperatorRow kOperators[] = {
    {"equals", [](float a, float b) { return a == b; }},
    {"not_equals", [](float a, float b) { return a != b; }},
    {"less_than", [](float a, float b) { return a < b; }},
    {"greater_than", [](float a, float b) { return a > b; }},
    {"less_than_or_equals", [](float a, float b) { return a <= b; }},
    {"greater_than_or_equals", [](float a, float b) { return a >= b; }},
};

constexpr int kMaxRaiseDepth = 64;

/// The raises that are being delivered inside each other.
thread_local struct {
    int depth = 0;
    bool overflowed = false;  ///< Holds until the outermost returns: a block that raises twice would else run for ever.
} t_raises;

OrmoPtr<IGameObject> FindTarget(std::string_view name, IGameObject* owner, IObjectSceneFile* scene) {
    if (name == "MYSELF") return owner;
    return scene ? scene->FindObject(name) : nullptr;
}

/// Nothing when the path leads to no number.
std::optional<float> EvaluateScriptOperand(const ScriptOperand& operand, IGameObject* owner, IObjectSceneFile* scene) {
    const auto* path = std::get_if<PropertyPath>(&operand);
    if (!path) return std::get<float>(operand);

    const OrmoPtr<IGameObject> object = FindTarget(path->object, owner, scene);
    const auto property =
        object ? object->GetComponentProperty(GetComponentKind(path->component), path->property) : nullptr;
    std::optional<float> value;
    if (property) {
        VisitNumericType(property->GetType(),
                         [&]<class T>(T) { value = static_cast<float>(GetPropertyValue<T>(property)); });
    }
    return value;
}

std::string OperandToText(const ScriptOperand& operand) {
    const auto* path = std::get_if<PropertyPath>(&operand);
    return path ? path->object + '.' + path->component + '.' + path->property : Format("%f", std::get<float>(operand));
}

/// A line holds either the value, known by its decimal point, or the element id.
std::string ArgumentToText(const Event& event) {
    const bool hasValue = event.value != 0;
    const bool takesValue = event.eventType >= OBJECT_CAPTION_OFFSET_X && event.eventType <= OBJECT_CAPTION_DELTA_Y;
    const bool printValue = hasValue != (event.elementID != 0) ? hasValue : takesValue;
    return printValue ? Format("%f", event.value) : Format("%d", static_cast<int32_t>(event.elementID));
}

}  // namespace

ScriptOperator ScriptOperatorFromName(std::string_view name) {
    const auto* row = std::ranges::find(kOperators, name, &OperatorRow::name);
    return row != std::end(kOperators) ? static_cast<ScriptOperator>(row - kOperators) : kOperatorEquals;
}

std::string_view ScriptOperatorName(ScriptOperator comparison) {
    return comparison < std::size(kOperators) ? kOperators[comparison].name : std::string_view();
}

std::string CVaskCommandIf::GetText() const {
    return "if " + OperandToText(m_condition.left) + ' ' + std::string(ScriptOperatorName(m_condition.comparison)) +
           ' ' + OperandToText(m_condition.right) + ' ';
}

bool CVaskCommandIf::Execute(IGameObject* owner, IObjectSceneFile* scene, bool& error) {
    const std::optional<float> left = EvaluateScriptOperand(m_condition.left, owner, scene);
    const std::optional<float> right = EvaluateScriptOperand(m_condition.right, owner, scene);
    if (left && right && m_condition.comparison < std::size(kOperators)) {
        return kOperators[m_condition.comparison].holds(*left, *right);
    }
    error = true;
    return false;
}

std::string CVaskCommandRaise::GetText() const {
    return "raise " + m_strTarget + ' ' + std::string(GetEventClassName(m_event.eventClass)) + ' ' +
           std::string(GetEventTypeName(m_event.eventClass, m_event.eventType)) + ' ' + ArgumentToText(m_event);
}

bool CVaskCommandRaise::Execute(IGameObject* owner, IObjectSceneFile* scene, bool& error) {
    if (t_raises.depth == 0) t_raises.overflowed = false;
    if (t_raises.depth == kMaxRaiseDepth) t_raises.overflowed = true;

    const OrmoPtr<IGameObject> target = t_raises.overflowed ? nullptr : FindTarget(m_strTarget, owner, scene);
    if (target) {
        ++t_raises.depth;
        target->SendToListeners(m_event);
        --t_raises.depth;
    }
    error |= !target || t_raises.overflowed;
    return target;
}

}  // namespace ormo
