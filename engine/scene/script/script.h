/// Event scripts and their blocks at run time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/script/iscript.h"

namespace ormo {

class CVaskEvent : public virtual IScriptEvent {
public:
    void SetEvent(const Event& event) override { m_event = event; }
    const Event& GetEvent() const override { return m_event; }
    OrmoPtr<CScriptCommandSeq> GetCommands() const override { return m_commands; }
    std::vector<std::string> GetCommandTexts() const override;
    bool HandleEvent(const Event& event, IGameObject* owner) override;

    /// Pairs `if`, `else` and `endif` by their nesting. A command that is left over gets no link.
    void LinkCommands();

private:
    void Execute(IGameObject* owner);
    /// The index of the partner of the command at `index`; nothing when it has none further on.
    std::optional<uint32_t> FindPartner(uint32_t index);

    Event m_event;
    const OrmoPtr<CScriptCommandSeq> m_commands = CreateObject<CScriptCommandSeq>();
};

class CVaskScript : public virtual IScript {
public:
    explicit CVaskScript(std::string_view name) : m_strName(name) {}

    void SetOwner(IGameObject* owner) override;
    OrmoPtr<IGameObject> GetOwner() const override { return m_owner.Lock(); }
    void SetDebug(bool debug) override { m_bDebug = debug; }
    [[nodiscard]] bool GetDebug() const override { return m_bDebug; }
    OrmoPtr<CScriptEventSeq> GetEvents() const override { return m_blocks; }
    OrmoPtr<IScriptEvent> AddEvent(uint32_t eventClass, uint32_t eventType) override;
    void HandleEvent(const Event& event) override;
    OrmoPtr<IScript> Clone() const override;

private:
    std::string m_strName;
    OrmoWeakPtr<IGameObject> m_owner;
    const OrmoPtr<CScriptEventSeq> m_blocks = CreateObject<CScriptEventSeq>();
    bool m_bDebug = false;
};

}  // namespace ormo
