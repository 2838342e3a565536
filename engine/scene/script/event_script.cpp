#include "engine/scene/script/event_script.h"

#include "engine/core/system/kind_table.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {

void CEventScriptPlayer::Play(IObject* script) {
    m_script = QueryPtr<IEventScript>(script);
    m_actionIndex = 0;
    m_waiting = false;
    m_restarted = true;
}

void CEventScriptPlayer::Update(float seconds) {
    if (m_waiting) {
        m_waiting = (m_secondsLeft -= seconds) >= 0;
        return;
    }
    const OrmoPtr<IObject> keepAlive(this);
    // A script that plays itself goes on in the next update, or this one would never end.
    for (m_restarted = false; !m_waiting && !m_restarted;) {
        const EventScriptAction* action = GetCurrentAction();
        if (!action || action->kind > EventScriptAction::kWait) return;
        ++m_actionIndex;
        if (action->kind == EventScriptAction::kRunCommand) {
            Execute(action->command);
        } else {
            m_secondsLeft = action->seconds;
            m_waiting = m_secondsLeft > 0;
        }
    }
}

const EventScriptAction* CEventScriptPlayer::GetCurrentAction() const {
    return m_script && m_actionIndex < m_script->GetActions().size() ? &m_script->GetActions()[m_actionIndex] : nullptr;
}

void CEventScriptPlayer::Execute(uint32_t index) {
    const auto commands = m_script->GetCommands()->Items();
    const OrmoPtr<IScriptCommand> command = index < commands.size() ? commands[index] : nullptr;
    bool error = false;
    // A lone command: no branch follows for its answer to take or skip.
    if (command)
        (void)command->Execute(QueryPtr<IGameObject>(GetContext()), QueryPtr<IObjectSceneFile>(GetOwner()), error);
}

void RegisterEventScriptFactory(EventScriptFactory& factory) {
    FillEntry(
        factory.createScript,
        [](std::string_view name) -> OrmoPtr<IResource> { return CreateObject<CEventScript>(name); }, "event scripts");
    FillEntry(
        factory.createPlayer,
        [](IObject* owner) -> OrmoPtr<IEventScriptPlayer> { return CreateObject<CEventScriptPlayer>(owner); },
        "event script players");
}

}  // namespace ormo
