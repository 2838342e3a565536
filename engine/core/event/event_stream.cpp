/*
 * Builds, copies, sorts and writes event streams, together with their class definitions and the
 * code blocks of their events. New items go through AppendNew, so each is already in its sequence
 * when the caller fills it in. Writing runs from the stream down to its definitions and events,
 * and a failed write comes back up as false. Neither adding nor writing restores time order, which
 * GetDuration relies on, so Sort has to follow a change of times.
 */
#include "engine/core/event/event_stream.h"

#include <algorithm>

#include "engine/core/xml/xml_writer.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

// Searches in sequence order by whatever `getter` yields: the first of several matches wins, and
// null means none.
template <class T, class Key, class Getter>
OrmoPtr<T> FindBy(const ISeq<OrmoPtr<T>>& items, const Key& key, Getter getter) {
    const auto found = std::ranges::find(items, key, getter);
    return found == items.end() ? nullptr : *found;
}

// The sequence and the caller share the new item. When creation fails, nothing is appended and the
// result is null.
template <class Class, class T>
OrmoPtr<T> AppendNew(ISeq<OrmoPtr<T>>& items) {
    OrmoPtr<T> item = CreateObject<Class>();
    if (item) items.Append(item);
    return item;
}

template <class T>
bool WriteEach(const ISeq<OrmoPtr<T>>& items, IXmlWriter& writer) {
    return std::ranges::all_of(items, [&](const T* item) { return item->WriteXml(writer); });
}

/// Writes `<name value="..."/>`.
template <class T>
bool WriteField(IXmlWriter& writer, std::string_view name, const T& value) {
    const auto element = MakeElement(name);
    if constexpr (std::same_as<T, float>) {
        element->AddAttrFloat("value", value);
    } else if constexpr (std::same_as<T, uint32_t>) {
        // Values from 2^31 up reach the writer as negative numbers: 4294967295 becomes -1.
        element->AddAttrInt("value", static_cast<int32_t>(value));
    } else {
        element->AddAttrString("value", value);
    }
    return writer.WriteElement(element);
}

// "endif" leaves "if", which opens a level, so it closes one; a bare "end" leaves an empty name
// and doesn't.
bool ClosesLevel(std::string_view name) {
    constexpr std::string_view kPrefix = "end";
    return name.starts_with(kPrefix) && OpensCodeLevel(name.substr(kPrefix.size()));
}

/// Ends exactly the elements it starts, so that an unbalanced block can't swallow or cut off the rest of the file.
bool WriteCode(const IElementSeq& code, IXmlWriter& writer) {
    bool written = true;
    uint32_t depth = 0;
    for (const IElement* line : code) {
        if (OpensCodeLevel(line->GetName())) {
            written &= writer.WriteStartElement(line);
            ++depth;
        } else if (!ClosesLevel(line->GetName())) {
            written &= writer.WriteElement(line);
        } else if (depth > 0) {
            // A closing name ends the innermost level, whatever that level is called: in code, if,
            // endcode, the endcode ends the if, and the loop below ends the code. At depth 0 it is
            // dropped.
            written &= writer.WriteEndElement();
            --depth;
        }
    }
    for (; depth > 0; --depth) written &= writer.WriteEndElement();
    return written;
}

/// Anything less than "code", one line and "endcode" counts as empty.
bool HasLines(const IElementSeq* code) {
    return code && code->GetSize() >= 3 && code->Get(0)->GetName() == "code";
}

}  // namespace

bool OpensCodeLevel(std::string_view name) {
    return name == "code" || name == "if" || name == "else" || name == "event";
}

// The time written is m_fTime, not the timestamp inside m_event. The first failed write skips all
// that follows, the closing element included.
bool CStreamEvent::WriteXml(IXmlWriter& writer) const {
    return writer.WriteStartElement(MakeElement("event")) && WriteField(writer, "timestamp", m_fTime) &&
           WriteField(writer, "eventClass", m_event.eventClass) && WriteField(writer, "eventType", m_event.eventType) &&
           WriteField(writer, "value", m_event.value) && WriteField(writer, "elementID", m_event.elementID) &&
           WriteField(writer, "deviceID", m_event.deviceID) &&
           (m_strTarget.empty() || WriteField(writer, "sendToObject", m_strTarget)) &&
           (!HasLines(m_code) || WriteCode(*m_code, writer)) && writer.WriteEndElement();
}

OrmoPtr<IElement> CNamedValue::ToElement(std::string_view elementName) const {
    OrmoPtr<IElement> element = MakeElement(elementName);
    element->AddAttrString("name", m_strName);
    element->AddAttrInt("value", static_cast<int32_t>(m_uValue));
    return element;
}

bool CEventDef::WriteXml(IXmlWriter& writer) const {
    return writer.WriteElement(ToElement("eventdef"));
}

OrmoPtr<IEventDef> CClassDef::NewEventDef() {
    return AppendNew<CEventDef>(*m_eventDefs);
}

bool CClassDef::WriteXml(IXmlWriter& writer) const {
    return writer.WriteStartElement(ToElement("classdef")) && WriteEach(*m_eventDefs, writer) &&
           writer.WriteEndElement();
}

bool CEventStream::Init(IStreamEventSeq* events, IClassDefSeq* classDefs, std::string_view name, IElementSeq* extData) {
    if (events) m_events = events;
    if (classDefs) m_classDefs = classDefs;
    m_strName = name;
    // Unlike the two sequences above, a null here replaces what the stream had.
    m_extData = extData;
    return true;
}

// Modes other than kCloneCopy hand back this very stream. A copy gets new event objects with the
// time, event and target name of the old; code, class definitions and extData aren't carried over.
OrmoPtr<IResource> CEventStream::Clone(CloneMode mode) {
    if (mode != kCloneCopy) return this;
    const auto copy = CreateObject<CEventStream>();
    if (!copy) return nullptr;
    copy->m_strName = m_strName;
    for (IStreamEvent* source : *m_events) {
        const auto event = AppendNew<CStreamEvent>(*copy->m_events);
        if (!event) return nullptr;
        event->SetTime(source->GetTime());
        event->SetEvent(source->GetEvent());
        event->SetTargetName(source->GetTargetName());
    }
    return copy;
}

float CEventStream::GetDuration() const {
    // The last event is the latest only in a sorted stream: times of 0, 4 and 1.5 would give 1.5.
    ORMO_CHECK_MSG(std::ranges::is_sorted(m_events->Items(), {}, &IStreamEvent::GetTime), "stream \"%s\" is not sorted",
                   m_strName.c_str());
    return GetEventCount() == 0 ? 0 : m_events->Items().back()->GetTime();
}

// Stable, so events of equal time keep their order, which is also the order in which a playback
// sends them.
void CEventStream::Sort() {
    std::ranges::stable_sort(m_events->Items(), {}, &IStreamEvent::GetTime);
}

OrmoPtr<IStreamEvent> CEventStream::NewStreamEvent() {
    OrmoPtr<IStreamEvent> event = AppendNew<CStreamEvent>(*m_events);
    // HasLines counts these two elements as empty, so WriteXml leaves the block out until a line
    // goes between them.
    if (event) event->SetCode(CreateObject<CElementSeq>(std::vector{MakeElement("code"), MakeElement("endcode")}));
    return event;
}

OrmoPtr<IClassDef> CEventStream::NewClassDef() {
    return AppendNew<CClassDef>(*m_classDefs);
}

// Puts no element around the events, and writes neither the name nor extData.
bool CEventStream::WriteXml(IXmlWriter& writer) const {
    const bool classesWritten =
        m_classDefs->GetSize() == 0 || (writer.WriteStartElement(MakeElement("classes")) &&
                                        WriteEach(*m_classDefs, writer) && writer.WriteEndElement());
    return classesWritten && WriteEach(*m_events, writer);
}

OrmoPtr<IElement> CEventStream::FindExtData(std::string_view name) const {
    return m_extData ? FindBy(*m_extData, name, &IElement::GetName) : nullptr;
}

OrmoPtr<IClassDef> FindClassDefByName(const IClassDefSeq& classDefs, std::string_view name) {
    return FindBy(classDefs, name, &IClassDef::GetName);
}

OrmoPtr<IClassDef> FindClassDefByValue(const IClassDefSeq& classDefs, uint32_t value) {
    return FindBy(classDefs, value, &IClassDef::GetValue);
}

OrmoPtr<IEventDef> FindEventDefByName(const IEventDefSeq& eventDefs, std::string_view name) {
    return FindBy(eventDefs, name, &IEventDef::GetName);
}

}  // namespace ormo
