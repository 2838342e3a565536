/// The script component.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component/game_component.h"
#include "engine/scene/component/iscript_component.h"

namespace ormo {

// Ties an object's events to a script that it holds: OnEvent and Update run the script, while the
// slot methods and extension data reach its blocks and commands. Init must succeed before the
// others are used, since they don't check the script for null.
class CScriptComponent : public CComponentImpl<CScriptComponent, IScriptComponent>, public virtual IEventReceiver {
public:
    static void DeclareProperties(CPropertyDeclarer<CScriptComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    OrmoPtr<IComponent> CopyProperties(IGameObject* owner, bool detached) override;
    void Update(float seconds) override;
    /// The commands between "beginScript" and "endScript" replace those that the script had.
    void SetExtData(const ExtDataRecord& record) override;
    std::vector<ExtDataRecord> GetExtData() const override;
    int32_t OnEvent(const Event& event) override;

    void SetScript(IScript* script) override;
    OrmoPtr<IScript> GetScript() const override { return m_script; }
    void SetNumEvents(uint32_t count) override;
    uint32_t GetNumEvents() const override { return m_script->GetEvents()->GetSize(); }
    OrmoPtr<IScriptEvent> AddEvent(uint32_t eventClass, uint32_t eventType) override;

    /// The block at `index`, or null.
    OrmoPtr<IScriptEvent> GetSlot(uint32_t index) const { return m_script->GetEvents()->Get(index); }

protected:
    CScriptComponent();

private:
    OrmoPtr<IScript> m_script;
    // While false, OnEvent keeps events from the script but still watches for OBJECT_ACTIVATE.
    bool m_bEnabled = true;
    // Set by Init from IsInPlay; without it Update sends no ticks.
    bool m_bTicks = false;
    // True between the begin and end records; command records outside them are ignored.
    bool m_bReadingCommands = false;
};

}  // namespace ormo
