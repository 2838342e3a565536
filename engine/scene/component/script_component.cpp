/*
 * Feeds an object's events, and the ticks from Update, through OnEvent to one script. Event
 * classes and types are exposed as slot properties, while commands travel as extension records
 * that GetExtData writes and SetExtData parses back. The blocks must exist before their command
 * records arrive, because SetExtData fills blocks but adds none.
 */
#include "engine/scene/component/script_component.h"

#include "engine/core/io/text.h"
#include "engine/scene/object/igame_object.h"
#include "engine/scene/script/script.h"
#include "engine/scene/script/script_parser.h"

namespace ormo {
namespace {

constexpr std::string_view kPrefix = "event";
constexpr char kBeginScript[] = "beginScript";
constexpr char kEndScript[] = "endScript";

}  // namespace

void CScriptComponent::DeclareProperties(CPropertyDeclarer<CScriptComponent>& table) {
    table.Slots("numEvents", kPrefix, &CScriptComponent::GetNumEvents, &CScriptComponent::SetNumEvents);
    const auto addField = [&](std::string_view key, uint32_t Event::*field) {
        table.AddToSlots<uint32_t>(
            key, [field](const IScriptEvent& block) { return block.GetEvent().*field; },
            [field](IScriptEvent& block, uint32_t value) {
                // A block hands out its event and takes it back whole, so setting one field reads
                // the event, changes that field and stores the result, leaving the rest as it was.
                Event event = block.GetEvent();
                event.*field = value;
                block.SetEvent(event);
            });
    };
    addField("EventClass", &Event::eventClass);
    addField("EventType", &Event::eventType);
}

CScriptComponent::CScriptComponent() : m_script(CreateObject<CVaskScript>("scriptComponentScript")) {}

bool CScriptComponent::Init(IGameObject* owner, bool detached) {
    // The other methods use m_script unchecked, so a component whose script could not be created
    // is refused here.
    if (!m_script) return false;
    if (!CGameComponent::Init(owner, detached)) return false;
    m_bTicks = IsInPlay(detached);
    if (m_bTicks) ListenToOwner();
    for (const uint32_t type : {OBJECT_INIT, OBJECT_DESTROY, OBJECT_TICK}) AddEvent(CLASS_OBJECT, type);
    return true;
}

OrmoPtr<IComponent> CScriptComponent::CopyProperties(IGameObject* owner, bool detached) {
    const OrmoPtr<IScript> script = m_script->Clone();
    const auto copy = script ? QueryPtr<IScriptComponent>(CGameComponent::CopyProperties(owner, detached)) : nullptr;
    if (!copy) return nullptr;
    script->SetOwner(owner);
    copy->SetScript(script);
    return copy;
}

void CScriptComponent::Update(float) {
    // Going through OnEvent stops the ticks while the component is deactivated.
    if (m_bTicks) OnEvent({CLASS_OBJECT, OBJECT_TICK});
}

int32_t CScriptComponent::OnEvent(const Event& event) {
    if (m_bEnabled) {
        // The script's own commands may have it replaced.
        const OrmoPtr<IScript> script = m_script;
        if (!script->GetOwner()) script->SetOwner(GetOwner());
        script->HandleEvent(event);
    }
    // The flag changes after the script has run: the script still handles the OBJECT_DEACTIVATE
    // that switches it off, but not the OBJECT_ACTIVATE that switches it on again.
    if (event.Is(CLASS_OBJECT, OBJECT_ACTIVATE)) m_bEnabled = true;
    if (event.Is(CLASS_OBJECT, OBJECT_DEACTIVATE)) m_bEnabled = false;
    return kEventPassed;
}

void CScriptComponent::SetExtData(const ExtDataRecord& record) {
    const std::string_view descriptor = record.descriptor;
    if (descriptor == kBeginScript) {
        m_bReadingCommands = true;
        for (const auto& block : *m_script->GetEvents()) block->GetCommands()->Resize(0);
    } else if (descriptor == kEndScript) {
        m_bReadingCommands = false;
    } else if (m_bReadingCommands && Contains(descriptor, "ScriptCommand") && !record.attributes.empty()) {
        // "event2ScriptCommand0" loses "event" and reads as 2, the block's index. The command
        // number at the end is not read, so commands keep the order of their records. A record for
        // a block that does not exist is skipped.
        if (const auto block = GetSlot(TextToInt(descriptor.substr(kPrefix.size())))) {
            block->GetCommands()->Append(CVaskParser::ParseCommand(record.attributes[0].value));
        }
    }
}

std::vector<ExtDataRecord> CScriptComponent::GetExtData() const {
    // The two markers are written even without commands, so reading the records back still clears
    // the blocks that are there.
    std::vector<ExtDataRecord> records = {{kBeginScript}};
    for (uint32_t block = 0; block < GetNumEvents(); ++block) {
        uint32_t command = 0;
        for (const std::string& line : GetSlot(block)->GetCommandTexts()) {
            records.push_back({Format("event%dScriptCommand%d", block, command++), {{"codeString", line}}});
        }
    }
    records.push_back({kEndScript});
    return records;
}

void CScriptComponent::SetScript(IScript* script) {
    if (script) m_script = script;
}

void CScriptComponent::SetNumEvents(uint32_t count) {
    if (count == 0) m_script->GetEvents()->Resize(0);
    for (uint32_t index = GetNumEvents(); index < count; ++index) AddEvent(CLASS_UNKNOWN, 0);
}

OrmoPtr<IScriptEvent> CScriptComponent::AddEvent(uint32_t eventClass, uint32_t eventType) {
    return m_script->AddEvent(eventClass, eventType);
}

}  // namespace ormo
