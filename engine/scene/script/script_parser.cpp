/*
 * Turns script text into command objects, either one line at a time or as a document of event
 * blocks; both ways build commands through CreateCommand. A document runs through a small state
 * machine: each line with tokens goes to the handler of the current state, which returns the next
 * state. kFinal stops the loop for success and failure alike, and an empty m_strError tells them
 * apart.
 */
#include "engine/scene/script/script_parser.h"

#include "engine/core/event/event_names.h"
#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/scene/script/script_commands.h"

namespace ormo {
namespace {

ScriptOperand ParseOperand(std::string_view token) {
    const std::vector<std::string> pieces = SplitString(token, '.');
    // "Door.pos.x" has three pieces and is a path; "1.5" has two and is read as a number.
    if (pieces.size() == 3) return PropertyPath{pieces[0], pieces[1], pieces[2]};
    return TextToFloat(token);
}

Event ParseEvent(std::string_view className, std::string_view typeName) {
    return {GetEventClassId(className), GetEventTypeId(className, typeName)};
}

OrmoPtr<IScriptCommand> CreateCommand(std::span<const std::string> tokens) {
    if (tokens.empty()) return nullptr;
    const std::string& keyword = tokens[0];
    if (keyword == "if" && tokens.size() == 4) {
        return CreateObject<CVaskCommandIf>(
            ScriptCondition{ParseOperand(tokens[1]), ScriptOperatorFromName(tokens[2]), ParseOperand(tokens[3])});
    }
    if (keyword == "raise" && tokens.size() >= 5) {
        Event event = ParseEvent(tokens[2], tokens[3]);
        // "0" sets elementID and "0.0" sets value; the field that isn't chosen keeps its default.
        if (Contains(tokens[4], ".")) {
            event.value = TextToFloat(tokens[4]);
        } else {
            event.elementID = TextToInt(tokens[4]);
        }
        return CreateObject<CVaskCommandRaise>(tokens[1], event);
    }
    if (keyword == "else") return CreateObject<CVaskCommandElse>();
    if (keyword == "endif") return CreateObject<CVaskCommandEndIf>();
    return nullptr;
}

}  // namespace

OrmoPtr<IScriptCommand> CVaskParser::ParseCommand(std::string_view line) {
    return CreateCommand(SplitString(line, ' '));
}

bool CVaskParser::ParseDocument(std::string_view text, IScript& script) {
    *this = {};
    State state = kWaitForEvent;
    // m_line and m_openIfs keep views into these strings, so the vector has to stay alive while an
    // error may still quote them.
    const std::vector<std::string> lines = SplitString(text, '\n');
    for (std::string_view line : lines) {
        // With Windows line ends the carriage return would otherwise stick to the last token, and
        // "end_event" would not match.
        if (line.ends_with('\r')) line.remove_suffix(1);
        m_line = {line, m_line.number + 1};
        const std::vector<std::string> tokens = SplitString(line, ' ');
        // Blank lines are skipped only after they were counted, which keeps the numbers in errors
        // right.
        if (tokens.empty()) continue;
        state = state == kInEvent ? InEvent(tokens, script) : WaitForEvent(tokens);
        if (state == kFinal) return m_strError.empty();
    }
    m_strError = "ERROR: Missing 'end_script'\n";
    return false;
}

CVaskParser::State CVaskParser::WaitForEvent(Tokens tokens) {
    if (tokens[0] == "end_script") return kFinal;
    if (tokens[0] != "begin_event" || tokens.size() != 3) return Fail();
    m_block = CreateObject<CVaskEvent>();
    m_block->SetEvent(ParseEvent(tokens[1], tokens[2]));
    return kInEvent;
}

CVaskParser::State CVaskParser::InEvent(Tokens tokens, IScript& script) {
    if (tokens[0] == "end_event") return EndEvent(script);
    const OrmoPtr<IScriptCommand> command = CreateCommand(tokens);
    if (!command) return Fail();

    const ScriptCommandType type = command->GetType();
    // Both need an open "if"; "else" leaves it open and "endif" closes it.
    if ((type == kCommandElse || type == kCommandEndIf) && m_openIfs.empty()) return Fail();
    if (type == kCommandIf) m_openIfs.push_back(m_line);
    if (type == kCommandEndIf) m_openIfs.pop_back();
    m_block->GetCommands()->Append(command);
    return kInEvent;
}

CVaskParser::State CVaskParser::EndEvent(IScript& script) {
    // Lists each "if" still open, the innermost first, and leaves m_openIfs empty.
    for (; !m_openIfs.empty(); m_openIfs.pop_back()) {
        m_strError += Format("ERROR: Unresolved 'if' command:\n\t'%s'\n\tline %d\n",
                             std::string(m_openIfs.back().text).c_str(), m_openIfs.back().number);
    }
    // Stops before the faulty block is appended.
    if (!m_strError.empty()) return kFinal;
    m_block->LinkCommands();
    script.GetEvents()->Append(std::move(m_block));
    return kWaitForEvent;
}

CVaskParser::State CVaskParser::Fail() {
    m_strError =
        Format("ERROR: Unexpected line:\n\t'%s'\n\tline %d\n", std::string(m_line.text).c_str(), m_line.number);
    return kFinal;
}

}  // namespace ormo
