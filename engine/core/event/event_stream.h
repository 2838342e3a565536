/// The classes behind event streams, for the readers of event files.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/event/ievent_stream.h"

namespace ormo {

/// Whether a code element of that name opens a level, which the same name after "end" closes.
[[nodiscard]] bool OpensCodeLevel(std::string_view name);

// One event of a stream. Its place is m_fTime, in seconds from the stream's start, which is
// separate from the timestamp in m_event; sorting, duration and playback go by m_fTime.
class CStreamEvent : public virtual IStreamEvent {
public:
    void SetTime(float seconds) override { m_fTime = seconds; }
    float GetTime() const override { return m_fTime; }
    void SetEvent(const Event& event) override { m_event = event; }
    // Refers into this object, so edits through it change the stored event; a playback copies the
    // event before setting its device.
    Event& GetEvent() override { return m_event; }
    void SetTargetName(std::string_view name) override { m_strTarget = name; }
    const std::string& GetTargetName() const override { return m_strTarget; }
    void SetCode(IElementSeq* code) override { m_code = code; }
    OrmoPtr<IElementSeq> GetCode() const override { return m_code; }
    [[nodiscard]] bool WriteXml(IXmlWriter& writer) const override;

private:
    float m_fTime = 0;
    Event m_event;
    // Shared with whoever set it. Null until then, which WriteXml treats like an empty block.
    OrmoPtr<IElementSeq> m_code;
    // When empty, a playback posts the event to the event manager instead of sending it to a named
    // object.
    std::string m_strTarget;
};

// Holds the name and value that class and event definitions have in common; the deriving class
// picks the element name that ToElement puts them under.
class CNamedValue : public virtual INamedValue {
public:
    void SetName(std::string_view name) override { m_strName = name; }
    const std::string& GetName() const override { return m_strName; }
    void SetValue(uint32_t value) override { m_uValue = value; }
    uint32_t GetValue() const override { return m_uValue; }

protected:
    OrmoPtr<IElement> ToElement(std::string_view elementName) const;

private:
    std::string m_strName;
    uint32_t m_uValue = 0;
};

class CEventDef : public CNamedValue, public virtual IEventDef {
public:
    [[nodiscard]] bool WriteXml(IXmlWriter& writer) const override;
};

class CClassDef : public CNamedValue, public virtual IClassDef {
public:
    OrmoPtr<IEventDefSeq> GetEventDefs() const override { return m_eventDefs; }
    OrmoPtr<IEventDef> NewEventDef() override;
    [[nodiscard]] bool WriteXml(IXmlWriter& writer) const override;

private:
    // Only the pointer is const: NewEventDef and callers of GetEventDefs can still append.
    const OrmoPtr<IEventDefSeq> m_eventDefs = CreateObject<CEventDefSeq>();
};

/// Empty and nameless until `Init`.
class CEventStream : public virtual IEventStream {
public:
    /// Shares the sequences; a null one leaves the stream's own. Does not sort. Always true.
    [[nodiscard]] bool Init(IStreamEventSeq* events, IClassDefSeq* classDefs, std::string_view name,
                            IElementSeq* extData);

    std::string_view GetName() const override { return m_strName; }
    void SetName(std::string_view name) { m_strName = name; }
    // Counts events, not bytes: a stream of 40 events answers 40.
    uint32_t GetMemorySize() const override { return GetEventCount(); }
    void SetFlags(uint32_t) override {}
    uint32_t GetFlags() const override { return kFixedFlags; }
    OrmoPtr<IResource> Clone(CloneMode mode) override;

    uint32_t GetEventCount() const override { return m_events->GetSize(); }
    float GetDuration() const override;
    // The stream's own sequence, not a copy: after appending to it or changing times, call Sort
    // before GetDuration or a playback.
    OrmoPtr<IStreamEventSeq> GetEvents() const override { return m_events; }
    OrmoPtr<IClassDefSeq> GetClassDefs() const override { return m_classDefs; }
    void Sort() override;
    OrmoPtr<IStreamEvent> NewStreamEvent() override;
    OrmoPtr<IClassDef> NewClassDef() override;
    [[nodiscard]] bool WriteXml(IXmlWriter& writer) const override;
    void SetExtData(IElementSeq* extData) override { m_extData = extData; }
    OrmoPtr<IElementSeq> GetExtData() const override { return m_extData; }
    OrmoPtr<IElement> FindExtData(std::string_view name) const override;

private:
    static constexpr uint32_t kFixedFlags = 2;

    std::string m_strName;
    // May be null, so FindExtData checks it first.
    OrmoPtr<IElementSeq> m_extData;
    // The methods use both sequences without a null check, which is why Init passes over a null
    // argument instead of storing it.
    OrmoPtr<IStreamEventSeq> m_events = CreateObject<CStreamEventSeq>();
    OrmoPtr<IClassDefSeq> m_classDefs = CreateObject<CClassDefSeq>();
};

}  // namespace ormo
