/// An event script is a short timed program of script commands and waits. It has no file format: fill it in code.
/// A player runs one at a time, every command up to the next wait in one update. The event manager makes both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event/event_script_factory.h"
#include "engine/core/object/iresource.h"
#include "engine/scene/script/iscript.h"

namespace ormo {

struct EventScriptAction {
    enum Kind : uint32_t { kRunCommand, kWait };

    Kind kind = kRunCommand;  ///< The player stays for good on a kind that it doesn't know.
    uint32_t command = 0;     ///< An index into the script's commands; one past them is skipped.
    float seconds = 0;
};

class IEventScript : public virtual IResource {
public:
    virtual std::vector<EventScriptAction>& GetActions() = 0;
    virtual OrmoPtr<CScriptCommandSeq> GetCommands() const = 0;
};

class CEventScript : public virtual IEventScript {
public:
    explicit CEventScript(std::string_view name) : m_name(name) {}

    std::string_view GetName() const override { return m_name; }
    /// The number of actions.
    uint32_t GetMemorySize() const override { return static_cast<uint32_t>(m_actions.size()); }
    void SetFlags(uint32_t) override {}
    uint32_t GetFlags() const override { return 2; }
    /// Scripts are shared, never copied.
    OrmoPtr<IResource> Clone(CloneMode) override { return this; }
    std::vector<EventScriptAction>& GetActions() override { return m_actions; }
    OrmoPtr<CScriptCommandSeq> GetCommands() const override { return m_commands; }

private:
    std::string m_name;
    std::vector<EventScriptAction> m_actions;
    OrmoPtr<CScriptCommandSeq> m_commands = CreateObject<CScriptCommandSeq>();
};

class CEventScriptPlayer : public virtual IEventScriptPlayer {
public:
    explicit CEventScriptPlayer(IObject* owner) : m_owner(owner) {}

    void Play(IObject* script) override;
    void Update(float seconds) override;
    OrmoPtr<IResource> GetScript() const override { return m_script; }
    OrmoPtr<IObject> GetOwner() const override { return m_owner.Lock(); }
    void SetContext(IObject* context) override { m_context = context; }
    OrmoPtr<IObject> GetContext() const override { return m_context.Lock(); }

private:
    /// Null at the script's end.
    const EventScriptAction* GetCurrentAction() const;
    void Execute(uint32_t index);

    OrmoPtr<IEventScript> m_script;
    size_t m_actionIndex = 0;
    bool m_waiting = false;
    float m_secondsLeft = 0;
    bool m_restarted = false;  ///< By a command of the update that is running.
    OrmoWeakPtr<IObject> m_owner;
    OrmoWeakPtr<IObject> m_context;
};

/// Tells the event manager, which can't see these classes, how to make them: fills the makers of `factory`; called once
/// by RegisterEngineKinds on the engine's table.
void RegisterEventScriptFactory(EventScriptFactory& factory);

}  // namespace ormo
