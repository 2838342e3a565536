#include "engine/scene/script/script.h"

#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/script/script_parser.h"
#include "platform/os/contract.h"

namespace ormo {

std::vector<std::string> CVaskEvent::GetCommandTexts() const {
    std::vector<std::string> lines;
    for (const auto& command : *m_commands) lines.push_back(command->GetText());
    return lines;
}

bool CVaskEvent::HandleEvent(const Event& event, IGameObject* owner) {
    if (!event.Is(m_event.eventClass, m_event.eventType)) return false;
    Execute(owner);
    return true;
}

void CVaskEvent::Execute(IGameObject* owner) {
    const OrmoPtr<IObjectSceneFile> scene = owner ? owner->GetSceneFile() : nullptr;
    for (uint32_t index = 0; index < m_commands->GetSize(); ++index) {
        const OrmoPtr<IScriptCommand> command = m_commands->Get(index);
        if (!command) continue;
        bool error = false;
        const bool holds = command->Execute(owner, scene, error);
        if (error) return;

        // A jump goes on behind the partner, so an `else` is only ever run into from the end of its `if` branch.
        if (command->GetType() == kCommandElse || (command->GetType() == kCommandIf && !holds)) {
            const std::optional<uint32_t> partner = FindPartner(index);
            if (!partner) return;
            index = *partner;
        }
    }
}

std::optional<uint32_t> CVaskEvent::FindPartner(uint32_t index) {
    const OrmoPtr<IScriptCommand> command = m_commands->Get(index);
    if (!command->GetLink()) LinkCommands();
    const OrmoPtr<IScriptCommand> partner = command->GetLink();
    while (partner && ++index < m_commands->GetSize()) {
        if (m_commands->Get(index) == partner) return index;
    }
    return std::nullopt;
}

void CVaskEvent::LinkCommands() {
    struct OpenIf {
        IScriptCommand* ifCommand;
        IScriptCommand* elseCommand = nullptr;
    };
    std::vector<OpenIf> open;
    for (const auto& command : *m_commands) {
        const ScriptCommandType type = command->GetType();
        if (type == kCommandIf) open.push_back({command});
        if (open.empty()) continue;
        auto& [ifCommand, elseCommand] = open.back();
        if (type == kCommandElse) elseCommand = command;
        if (type == kCommandEndIf) {
            ifCommand->SetLink(elseCommand ? elseCommand : command.Get());
            if (elseCommand) elseCommand->SetLink(command);
            open.pop_back();
        }
    }
}

void CVaskScript::SetOwner(IGameObject* owner) {
    m_owner = owner;
}

OrmoPtr<IScriptEvent> CVaskScript::AddEvent(uint32_t eventClass, uint32_t eventType) {
    ORMO_CHECK_MAIN_THREAD();
    const OrmoPtr<IScriptEvent> block = CreateObject<CVaskEvent>();
    if (block) block->SetEvent({eventClass, eventType});
    m_blocks->Append(block);
    return block;
}

void CVaskScript::HandleEvent(const Event& event) {
    ORMO_CHECK_MAIN_THREAD();
    const OrmoPtr<IGameObject> owner = GetOwner();
    if (!owner) return;
    for (const auto& block : *m_blocks) {
        if (block->HandleEvent(event, owner)) return;
    }
}

OrmoPtr<IScript> CVaskScript::Clone() const {
    const auto copy = CreateObject<CVaskScript>(m_strName);
    if (!copy) return nullptr;
    copy->m_bDebug = m_bDebug;
    copy->m_owner = m_owner;
    for (const auto& block : *m_blocks) {
        const OrmoPtr<IScriptEvent> copied = copy->AddEvent(CLASS_UNKNOWN, 0);
        if (!copied) return nullptr;
        copied->SetEvent(block->GetEvent());
        for (const std::string& line : block->GetCommandTexts()) {
            copied->GetCommands()->Append(CVaskParser::ParseCommand(line));
        }
    }
    return copy;
}

}  // namespace ormo
