/// Event scripts give an object small reactions without code: when an event reaches it, the commands of the first block
/// of that class and type run. A command that fails (a missing object, component or property) silently ends its block.
/// script_parser.h describes the language. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event/event.h"
#include "engine/scene/object/safe_seq.h"

namespace ormo {

class IGameObject;
class IObjectSceneFile;

enum ScriptCommandType : uint32_t { kCommandIf, kCommandRaise, kCommandElse, kCommandEndIf };

class IScriptCommand : public virtual IObject {
public:
    virtual ScriptCommandType GetType() const = 0;
    /// The line that parses back to this command, and the form in which files store it.
    virtual std::string GetText() const = 0;
    /// Weak: an `if`'s `else` or `endif`, an `else`'s `endif`. The other commands have none.
    virtual void SetLink(IScriptCommand* partner) = 0;
    virtual OrmoPtr<IScriptCommand> GetLink() const = 0;
    /// Whether an `if`'s condition holds, or a `raise` was delivered. A failure sets `error`. Both objects may be null.
    [[nodiscard]] virtual bool Execute(IGameObject* owner, IObjectSceneFile* scene, bool& error) = 0;
};

class IScriptCommandRaise : public virtual IScriptCommand {
public:
    virtual void SetEvent(const Event& event) = 0;
    virtual const Event& GetEvent() const = 0;
    /// An object's name, or "MYSELF".
    virtual void SetTarget(std::string_view target) = 0;
    virtual const std::string& GetTarget() const = 0;
};

using CScriptCommandSeq = CSafeSeq<IScriptCommand>;

/// One event block. Its `if`, `else` and `endif` commands are paired by their nesting when they first need it.
class IScriptEvent : public virtual IObject {
public:
    /// Only the class and the type are matched.
    virtual void SetEvent(const Event& event) = 0;
    virtual const Event& GetEvent() const = 0;
    virtual OrmoPtr<CScriptCommandSeq> GetCommands() const = 0;
    virtual std::vector<std::string> GetCommandTexts() const = 0;
    /// True when the event is the block's, whatever its commands then did.
    virtual bool HandleEvent(const Event& event, IGameObject* owner) = 0;
    [[nodiscard]] bool IsValid() const { return true; }
};

using CScriptEventSeq = CSafeSeq<IScriptEvent>;

class IScript : public virtual IObject {
public:
    /// Held weakly. A script without an owner ignores every event.
    virtual void SetOwner(IGameObject* owner) = 0;
    virtual OrmoPtr<IGameObject> GetOwner() const = 0;
    /// A mark for tools; no result depends on it.
    virtual void SetDebug(bool debug) = 0;
    [[nodiscard]] virtual bool GetDebug() const = 0;
    virtual OrmoPtr<CScriptEventSeq> GetEvents() const = 0;
    /// Appends an empty block.
    virtual OrmoPtr<IScriptEvent> AddEvent(uint32_t eventClass, uint32_t eventType) = 0;
    virtual void HandleEvent(const Event& event) = 0;
    /// With the same owner, and commands of its own.
    virtual OrmoPtr<IScript> Clone() const = 0;
};

}  // namespace ormo
