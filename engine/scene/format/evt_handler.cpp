/*
 * Reads event streams from XML and writes them back. The parser calls StartElement and EndElement
 * while ReadStream waits in ParseFile, and the reader's members carry what one call has to tell
 * the next: the open event, its code block and the definitions so far. Names are resolved as soon
 * as their element opens, so a definition has to stand ahead of its use. Unknown names and numbers
 * out of range don't stop the parse; ReadStream rejects the stream after it.
 */
#include "engine/scene/format/evt_handler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/event/event_names.h"
#include "engine/core/event/event_stream.h"
#include "engine/core/io/path.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/io/text.h"
#include "engine/core/system/log.h"
#include "engine/core/xml/iparser.h"
#include "engine/core/xml/xml_number.h"
#include "engine/core/xml/xml_system.h"
#include "engine/core/xml/xml_writer.h"
#include "engine/scene/format/scoped_base_path.h"
#include "engine/scene/format/xml_elements.h"

namespace ormo {
namespace {

constexpr std::string_view kRoot = "event_stream";
/// A stream plays for moments, not for hours.
constexpr NumberRange kTimestamps{0, 3600, "seconds"};
constexpr NumberRange kEventValues{-10'000'000, 10'000'000};

/// Holds the state of one read, so that reads on several threads don't meet.
class CEvtReader : public virtual IContentHandler {
public:
    // Serves for one call per reader, since the stream and the extension data are created with the
    // object and the definitions are not cleared. m_numbers has to be set before the parse, whose
    // callbacks use it.
    OrmoPtr<IEventStream> ReadStream(std::string_view name, const IByteSeq* contents) {
        const OrmoPtr<IParser> parser = GetSystemPtr<CXmlSystem>()->CreateParser();
        parser->SetContentHandler(this);
        m_numbers.emplace(name);
        if (!parser->ParseFile(name, contents) || m_numbers->HasFailed()) return nullptr;
        if (!m_unknownName.empty()) {
            LogError("%s error: an event names %s, which neither the stream nor the engine defines.\n",
                     NormalizePathSeparatorsFwd(name).c_str(), m_unknownName.c_str());
            return nullptr;
        }
        // Always takes what it is given.
        (void)m_stream->Init(nullptr, nullptr, name, m_extData->GetSize() > 0 ? m_extData : nullptr);
        m_stream->Sort();
        return m_stream;
    }

    void StartElement(std::string_view tag, IAttrGroup& attrs) override {
        if (!m_bRootSeen) {
            // Stays false until an event_stream opens, and what opens before that is skipped.
            m_bRootSeen = tag == kRoot;
        } else if (tag == "classes") {
            m_bInClasses = true;
        } else if (m_bInClasses && (tag == "classdef" || tag == "eventdef")) {
            ReadDefinition(tag, attrs);
        } else if (tag == "valuedef") {
            // Recognized inside an event too, where it doesn't become code. A later definition of
            // the same name replaces the earlier one for the elements that follow.
            if (attrs.Has("name")) m_namedValues[std::string(attrs.GetString("name"))] = attrs.GetString("value");
        } else if (tag == "extdata") {
            ReadExtData(attrs);
        } else if (m_event) {
            // The fields of an event nested in the code block must not reach ReadEventField: its
            // timestamp would overwrite the outer event's time.
            if (m_nestedEvents > 0 || !ReadEventField(tag, attrs)) StartCodeElement(tag, attrs);
        } else if (tag == "event") {
            m_event = m_stream->NewStreamEvent();
            m_code = CreateObject<CElementSeq>();
        }
    }

    void EndElement(std::string_view tag) override {
        if (tag == "classes") m_bInClasses = false;
        if (!m_event) return;
        // The code block is a flat list, in which an added "end" element marks where a level
        // closes. When the code holds an event of its own, that one raises m_nestedEvents to 1,
        // its end tag lowers it to 0 and appends "endevent", and the next event end tag finds 0
        // and finishes the outer event.
        if (tag == "event" && m_nestedEvents == 0) {
            if (m_code->GetSize() > 0) m_event->SetCode(m_code);
            m_event.Reset();
        } else if (OpensCodeLevel(tag)) {
            m_nestedEvents -= tag == "event";
            m_code->Append(MakeElement("end" + std::string(tag)));
        }
    }

private:
    void ReadDefinition(std::string_view tag, const IAttrGroup& attrs) {
        if (!attrs.Has("name") || !attrs.Has("value")) return;
        OrmoPtr<INamedValue> definition;
        if (tag == "classdef") {
            definition = m_classDef = m_stream->NewClassDef();
        } else if (m_classDef) {
            // An eventdef belongs to the class definition read last, and is dropped when none came
            // before it.
            definition = m_classDef->NewEventDef();
        }
        if (!definition) return;
        definition->SetName(attrs.GetString("name"));
        definition->SetValue(attrs.GetInt("value"));
    }

    void ReadExtData(const IAttrGroup& attrs) {
        if (!attrs.Has("name")) return;
        const OrmoPtr<IElement> element = MakeElement(attrs.GetString("name"));
        // Skips the first attribute by position, so the name has to stand first. The check above
        // leaves at least one attribute, as subspan(1) requires.
        for (const auto& attr : attrs.Items().subspan(1)) element->AddAttrString(attr->GetName(), attr->GetValue());
        m_extData->Append(element);
    }

    /// False for an element that is none of an event's fields.
    bool ReadEventField(std::string_view tag, const IAttrGroup& attrs) {
        const std::string_view text = attrs.GetString("value");
        Event& event = m_event->GetEvent();
        if (tag == "timestamp") {
            // One that is no number would be due at no time and hold back every later one.
            m_event->SetTime(m_numbers->Get(tag, attrs, "value", kTimestamps));
        } else if (tag == "eventClass") {
            event.eventClass = ResolveClass(text);
        } else if (tag == "eventType") {
            event.eventType = ResolveType(event.eventClass, text);
        } else if (tag == "value") {
            event.value = ReadValue(tag, attrs);
        } else if (tag == "elementID") {
            event.elementID = ReadNumber("the value", ResolveValue(text));
        } else if (tag == "deviceID") {
            event.deviceID = TextToInt(text);
        } else if (tag == "sendToObject") {
            m_event->SetTargetName(text);
        } else {
            return false;
        }
        return true;
    }

    void StartCodeElement(std::string_view tag, IAttrGroup& attrs) {
        m_nestedEvents += tag == "event";
        m_code->Append(MakeElement(tag, &attrs));
    }

    uint32_t ResolveClass(std::string_view text) {
        // The stream's own definitions come first, so one can take over the name of an engine
        // class. With a classdef Mine of 10002, "Mine" gives 10002 here, and so does "10002",
        // which matches no name and is read as a number.
        if (const auto defined = FindClassDefByName(*m_stream->GetClassDefs(), text)) return defined->GetValue();
        const uint32_t engineClass = GetEventClassId(text);
        return engineClass != 0 ? engineClass : ReadNumber("the class", text);
    }

    uint32_t ResolveType(uint32_t eventClass, std::string_view text) {
        // Looks the class up by its number, so an event that writes its class as 10002 still finds
        // that class's eventdef Won and gets 3.
        const auto classDef = FindClassDefByValue(*m_stream->GetClassDefs(), eventClass);
        if (const auto defined = classDef ? FindEventDefByName(*classDef->GetEventDefs(), text) : nullptr) {
            return defined->GetValue();
        }
        const uint32_t engineType = GetEventTypeId(GetEventClassName(eventClass), text);
        if (engineType != 0) return engineType;
        // Of a class that is none, a type can't be known by name either.
        return eventClass == CLASS_UNKNOWN ? TextToInt(text) : ReadNumber("the type", text);
    }

    /// The number that `text` writes; anything else is a name that nothing defines, which spoils the stream.
    uint32_t ReadNumber(std::string_view what, std::string_view text) {
        // The range covers signed and unsigned 32-bit numbers, so both -1 and 4294967295 are
        // accepted. The first bad text is kept for the message, and reading goes on.
        if (!ReadInteger(text, INT32_MIN, UINT32_MAX) && m_unknownName.empty())
            m_unknownName = std::string(what) + " \"" + std::string(text) + '"';
        return TextToInt(text);
    }

    /// An event's value, which may name one that the stream defines.
    float ReadValue(std::string_view tag, const IAttrGroup& attrs) {
        return m_numbers->Read(tag, attrs, "value", ResolveValue(attrs.GetString("value")), kEventValues);
    }

    // Goes one step deep: a named value that is itself a name isn't looked up again. With Loud
    // defined as 0.9, "Loud" gives "0.9", and "0.5" gives itself.
    std::string_view ResolveValue(std::string_view text) const {
        const auto named = m_namedValues.find(text);
        return named != m_namedValues.end() ? named->second : text;
    }

    const OrmoPtr<CEventStream> m_stream = CreateObject<CEventStream>();
    const OrmoPtr<IElementSeq> m_extData = CreateObject<CElementSeq>();
    std::map<std::string, std::string, std::less<>> m_namedValues;
    OrmoPtr<IClassDef> m_classDef;  ///< The last one read.
    OrmoPtr<IStreamEvent> m_event;  ///< Null outside an event.
    OrmoPtr<IElementSeq> m_code;
    int m_nestedEvents = 0;  ///< Open "event" elements in the code block, whose fields are code too.
    bool m_bRootSeen = false;
    bool m_bInClasses = false;
    std::optional<CXmlNumbers> m_numbers;  ///< Of the stream being read.
    std::string m_unknownName;  ///< The first class, type or value that is neither a number nor a defined name.
};

// Reverses ReadExtData: the element's name becomes the value of the name attribute again. Having
// nothing to write counts as success, and the first failed write ends the loop.
bool WriteExtData(const IElementSeq* extData, IXmlWriter& writer) {
    return !extData || std::ranges::all_of(*extData, [&](const IElement* item) {
        const OrmoPtr<IElement> element = MakeNamedElement("extdata", item->GetName());
        for (const auto& attr : item->Attrs()) element->AddAttrString(attr->GetName(), attr->GetValue());
        return writer.WriteElement(element);
    });
}

}  // namespace

OrmoPtr<IResource> CEvtHandler::Load(std::string_view name, IByteSeq* contents) {
    // The stream is opened just to learn whether the file exists; the reader gets the name, not
    // the stream. Given contents are parsed without looking for a file.
    if (!contents && !GetSystemPtr<CStreamManager>()->OpenStream(name)) return LoadBinaryTwin(name);
    return CreateObject<CEvtReader>()->ReadStream(name, contents);
}

bool CEvtHandler::Save(IResource* resource, std::string_view name) {
    const auto stream = QueryPtr<IEventStream>(resource);
    return stream && SaveXmlFile(name, kRoot, [&](IXmlWriter& writer) {
               return WriteExtData(stream->GetExtData(), writer) && stream->WriteXml(writer);
           });
}

}  // namespace ormo
