/// Gives an object an event script. The script sees the events that reach the object, and OBJECT_TICK on every update,
/// except from OBJECT_DEACTIVATE until OBJECT_ACTIVATE. It starts with empty blocks for OBJECT_INIT, OBJECT_DESTROY and
/// OBJECT_TICK. Its blocks' events are properties; its commands are extension data:
///
///     <componentExtData name="script" descriptor="beginScript"/>
///     <componentExtData name="script" descriptor="event2ScriptCommand0"
///                       codeString="raise Door CLASS_OBJECT OBJECT_HIDE 0"/>
///     <componentExtData name="script" descriptor="endScript"/>
#pragma once

#include <cstdint>

#include "engine/scene/component/icomponent.h"
#include "engine/scene/script/iscript.h"

namespace ormo {

class IScriptComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentScript;

    /// Null is ignored.
    virtual void SetScript(IScript* script) = 0;
    virtual OrmoPtr<IScript> GetScript() const = 0;
    /// A larger count appends blocks of class 0, 0 removes all, any other changes nothing.
    virtual void SetNumEvents(uint32_t count) = 0;
    virtual uint32_t GetNumEvents() const = 0;
    virtual OrmoPtr<IScriptEvent> AddEvent(uint32_t eventClass, uint32_t eventType) = 0;
};

}  // namespace ormo
