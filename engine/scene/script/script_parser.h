/// The event-script language. Tokens are separated by single blanks and compared with case.
///
///     begin_event CLASS_OBJECT OBJECT_TICK
///     if MYSELF.pos.y less_than 10              each side: a number, or object.component.property
///     raise Door CLASS_OBJECT OBJECT_HIDE 0     the last token: the value if it has a point, else the element id
///     else
///     endif
///     end_event
///     end_script
///
/// Files store commands line by line; the whole document is for tools.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/script/script.h"

namespace ormo {

class CVaskParser {
public:
    /// One command line; null for any other line. Unknown event names give 0.
    static OrmoPtr<IScriptCommand> ParseCommand(std::string_view line);

    /// Appends the blocks of a whole document to `script`. After an error the blocks that were complete stay.
    [[nodiscard]] bool ParseDocument(std::string_view text, IScript& script);
    /// Why the last document failed. Lines count from 1.
    const std::string& GetErrorText() const { return m_strError; }

private:
    using Tokens = std::span<const std::string>;

    enum State { kWaitForEvent, kInEvent, kFinal };

    struct Line {
        std::string_view text;
        uint32_t number = 0;
    };

    State WaitForEvent(Tokens tokens);
    State InEvent(Tokens tokens, IScript& script);
    State EndEvent(IScript& script);
    State Fail();

    Line m_line;
    OrmoPtr<CVaskEvent> m_block;
    std::vector<Line> m_openIfs;
    std::string m_strError;
};

}  // namespace ormo
