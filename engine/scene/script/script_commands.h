/// The four commands of event scripts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/scene/script/iscript.h"

namespace ormo {

enum ScriptOperator : uint32_t {
    kOperatorEquals,
    kOperatorNotEquals,
    kOperatorLessThan,
    kOperatorGreaterThan,
    kOperatorLessThanOrEquals,
    kOperatorGreaterThanOrEquals,
};

/// An unknown name means "equals".
ScriptOperator ScriptOperatorFromName(std::string_view name);
std::string_view ScriptOperatorName(ScriptOperator comparison);

/// A numeric property of an object of the scene, or of "MYSELF".
struct PropertyPath {
    // The parser fills these names from one token: "Door.pos.y" gives Door, pos and y.
    std::string object;
    std::string component;
    std::string property;
};

using ScriptOperand = std::variant<float, PropertyPath>;

// Reads from left to right: "if MYSELF.pos.y less_than 10" puts the path in `left` and the number
// 10 in `right`. Either side can hold either kind.
struct ScriptCondition {
    ScriptOperand left;
    ScriptOperator comparison = kOperatorEquals;
    ScriptOperand right;
};

/// A command that has no partner.
class CVaskCommand : public virtual IScriptCommand {
public:
    // Ignores the partner, so that code which links commands can call this on any kind without
    // asking its type first.
    void SetLink(IScriptCommand*) override {}
    OrmoPtr<IScriptCommand> GetLink() const override { return nullptr; }
    // Else and endif inherit this: they report true and leave the error flag as it was.
    [[nodiscard]] bool Execute(IGameObject*, IObjectSceneFile*, bool&) override { return true; }
};

class CVaskLinkedCommand : public CVaskCommand {
public:
    void SetLink(IScriptCommand* partner) override { m_link = partner; }
    OrmoPtr<IScriptCommand> GetLink() const override { return m_link.Lock(); }

private:
    // Weak, so that two commands that point at each other don't keep each other alive. Check
    // GetLink for null, which it gives before SetLink and after the partner is gone.
    OrmoWeakPtr<IScriptCommand> m_link;
};

class CVaskCommandIf : public CVaskLinkedCommand {
public:
    // Takes the condition by value and moves it in, since its operands may own strings.
    explicit CVaskCommandIf(ScriptCondition condition) : m_condition(std::move(condition)) {}

    ScriptCommandType GetType() const override { return kCommandIf; }
    std::string GetText() const override;
    [[nodiscard]] bool Execute(IGameObject* owner, IObjectSceneFile* scene, bool& error) override;

private:
    ScriptCondition m_condition;
};

class CVaskCommandElse : public CVaskLinkedCommand {
public:
    ScriptCommandType GetType() const override { return kCommandElse; }
    std::string GetText() const override { return "else"; }
};

class CVaskCommandEndIf : public CVaskCommand {
public:
    ScriptCommandType GetType() const override { return kCommandEndIf; }
    std::string GetText() const override { return "endif"; }
};

/// Delivers at once, so blocks run inside each other. When they nest too deep, every block in the chain is stopped.
class CVaskCommandRaise : public CVaskCommand, public virtual IScriptCommandRaise {
public:
    // Copies the target's name and the event, so that the command doesn't depend on the script
    // line it was parsed from.
    CVaskCommandRaise(std::string_view target, const Event& event) : m_strTarget(target), m_event(event) {}

    ScriptCommandType GetType() const override { return kCommandRaise; }
    std::string GetText() const override;
    [[nodiscard]] bool Execute(IGameObject* owner, IObjectSceneFile* scene, bool& error) override;

    void SetEvent(const Event& event) override { m_event = event; }
    const Event& GetEvent() const override { return m_event; }
    void SetTarget(std::string_view target) override { m_strTarget = target; }
    const std::string& GetTarget() const override { return m_strTarget; }

private:
    std::string m_strTarget;
    Event m_event;
};

}  // namespace ormo
