/// Event streams: resources that hold timed events, read from event files or built in code and played by an
/// `IEventStreamPlayback`. Each `WriteXml` writes inside the writer's open element and is false after a failed write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event/event.h"
#include "engine/core/object/iresource.h"
#include "engine/core/xml/ielement.h"

namespace ormo {

class IXmlWriter;

class IStreamEvent : public virtual IObject {
public:
    /// Seconds from the start of the stream.
    virtual void SetTime(float seconds) = 0;
    virtual float GetTime() const = 0;
    virtual void SetEvent(const Event& event) = 0;
    virtual Event& GetEvent() = 0;
    /// The object that gets the event directly. Empty posts it to the event manager.
    virtual void SetTargetName(std::string_view name) = 0;
    virtual const std::string& GetTargetName() const = 0;

    /// Script lines, which are only carried along; may be null. "code", "if", "else" and "event" open a level, and the
    /// same names after "end" close one.
    virtual void SetCode(IElementSeq* code) = 0;
    virtual OrmoPtr<IElementSeq> GetCode() const = 0;

    [[nodiscard]] virtual bool WriteXml(IXmlWriter& writer) const = 0;
};

/// A name that a stream gives to a number.
class INamedValue : public virtual IObject {
public:
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;
    virtual void SetValue(uint32_t value) = 0;
    virtual uint32_t GetValue() const = 0;
    [[nodiscard]] virtual bool WriteXml(IXmlWriter& writer) const = 0;
};

/// Names an event type.
class IEventDef : public virtual INamedValue {};
using IEventDefSeq = ISeq<OrmoPtr<IEventDef>>;
using CEventDefSeq = CInterfaceSeqImpl2<IEventDef>;

/// Names an event class and its types.
class IClassDef : public virtual INamedValue {
public:
    virtual OrmoPtr<IEventDefSeq> GetEventDefs() const = 0;
    /// Appends an empty definition and answers it.
    virtual OrmoPtr<IEventDef> NewEventDef() = 0;
};

using IClassDefSeq = ISeq<OrmoPtr<IClassDef>>;
using CClassDefSeq = CInterfaceSeqImpl2<IClassDef>;
using IStreamEventSeq = ISeq<OrmoPtr<IStreamEvent>>;
using CStreamEventSeq = CInterfaceSeqImpl2<IStreamEvent>;

/// Its sequences must hold no nulls. `kCloneCopy` copies the name and the events without their code, and nothing else.
class IEventStream : public virtual IResource {
public:
    /// Also its size as a resource.
    virtual uint32_t GetEventCount() const = 0;
    /// The time of the last event, so `Sort` first; 0 when empty.
    virtual float GetDuration() const = 0;
    /// Neither is null.
    virtual OrmoPtr<IStreamEventSeq> GetEvents() const = 0;
    virtual OrmoPtr<IClassDefSeq> GetClassDefs() const = 0;
    /// By time; events of equal time keep their order.
    virtual void Sort() = 0;

    /// Appends an all-zero event with the empty code block ("code", "endcode") and answers it.
    virtual OrmoPtr<IStreamEvent> NewStreamEvent() = 0;
    virtual OrmoPtr<IClassDef> NewClassDef() = 0;

    /// The class definitions, if any, and the events; the enclosing element is the caller's.
    [[nodiscard]] virtual bool WriteXml(IXmlWriter& writer) const = 0;

    /// Named elements that a file carried besides its events; may be null.
    virtual void SetExtData(IElementSeq* extData) = 0;
    virtual OrmoPtr<IElementSeq> GetExtData() const = 0;
    virtual OrmoPtr<IElement> FindExtData(std::string_view name) const = 0;
};

/// Each answers the first match, or null.
OrmoPtr<IClassDef> FindClassDefByName(const IClassDefSeq& classDefs, std::string_view name);
OrmoPtr<IClassDef> FindClassDefByValue(const IClassDefSeq& classDefs, uint32_t value);
OrmoPtr<IEventDef> FindEventDefByName(const IEventDefSeq& eventDefs, std::string_view name);

}  // namespace ormo
