/*
 * Converts event streams to and from their packed binary image. Save and WriteBuffer both build
 * the image with WriteImage, while Load and ReadBuffer both parse one with ReadStream, so files
 * and memory buffers share one layout. The two sides mirror each other field for field, and a
 * change to one needs the same change in the other. Damage is gathered in the reader and judged
 * before a stream is created.
 */
#include "engine/scene/format/evb_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/event/event_codec.h"
#include "engine/core/event/event_stream.h"
#include "engine/resource/chunks/chunk_stream.h"
#include "engine/resource/resource.h"
#include "engine/scene/format/stored_text.h"

namespace ormo {
namespace {

using Elements = std::span<const OrmoPtr<IElement>>;

Elements GetElements(const IElementSeq* elements) {
    // A missing sequence counts as an empty one, so the writers need no null checks.
    return elements ? elements->Items() : Elements();
}

/// The empty block, "code" and "endcode", is stored as no elements.
Elements GetStoredCode(const IStreamEvent& event) {
    const Elements code = GetElements(event.GetCode());
    // An event whose block is just the two markers is written with a count of 0 and comes back
    // with an empty sequence. With one element between the markers the size is 3, and the block is
    // written whole, markers included.
    return code.size() == 2 && code[0]->GetName() == "code" && code[1]->GetName() == "endcode" ? Elements() : code;
}

void WriteElements(Elements elements, CByteWriter& writer) {
    for (const auto& element : elements) {
        WriteTextLength(writer, element->GetName());
        writer.WriteU32(element->Attrs().GetSize());
        writer.WriteTerminatedText(element->GetName());
        for (const auto& attr : element->Attrs()) {
            WriteTextLength(writer, attr->GetName());
            WriteTextLength(writer, attr->GetValue());
            writer.WriteTerminatedText(attr->GetName());
            writer.WriteTerminatedText(attr->GetValue());
        }
    }
}

CByteWriter WriteImage(const IEventStream& stream) {
    const Elements extData = GetElements(stream.GetExtData());
    CByteWriter writer;
    writer.WriteU32(stream.GetEventCount());
    writer.WriteU32(static_cast<uint32_t>(extData.size()));
    for (const auto& event : *stream.GetEvents()) {
        const Elements code = GetStoredCode(*event);
        writer.WriteFloat(event->GetTime());
        EncodeEvent(event->GetEvent(), writer);
        WriteTextLength(writer, event->GetTargetName());
        writer.WriteU32(static_cast<uint32_t>(code.size()));
        writer.WriteTerminatedText(event->GetTargetName());
        WriteElements(code, writer);
    }
    WriteElements(extData, writer);
    return writer;
}

OrmoPtr<IElement> ReadElement(CByteReader& reader) {
    const uint32_t nameLength = reader.ReadU32();
    const uint32_t attrCount = reader.ReadU32();
    const OrmoPtr<IElement> element = MakeElement(ReadStoredText(reader, nameLength));
    // Stops at the first failed read, so that a damaged count in the billions doesn't keep the
    // loop adding attributes.
    for (uint32_t attr = 0; attr < attrCount && reader.IsOk(); ++attr) {
        const uint32_t attrNameLength = reader.ReadU32();
        const uint32_t valueLength = reader.ReadU32();
        // Read in a statement of its own, because C++ leaves the order in which arguments are
        // evaluated open, and the name has to be taken from the image before the value.
        const std::string_view attrName = ReadStoredText(reader, attrNameLength);
        element->AddAttrString(attrName, ReadStoredText(reader, valueLength));
    }
    return element;
}

OrmoPtr<IElementSeq> ReadElements(CByteReader& reader, uint32_t count) {
    const auto elements = CreateObject<CElementSeq>();
    while (elements->GetSize() < count && reader.IsOk()) elements->Append(ReadElement(reader));
    return elements;
}

OrmoPtr<IStreamEvent> ReadEvent(CByteReader& reader) {
    const auto event = CreateObject<CStreamEvent>();
    event->SetTime(reader.ReadFloat());
    if (std::isnan(event->GetTime())) reader.Fail();  // It could not be sorted.
    event->SetEvent(DecodeEvent(reader));
    const uint32_t targetLength = reader.ReadU32();
    const uint32_t codeCount = reader.ReadU32();
    event->SetTargetName(ReadStoredText(reader, targetLength));
    event->SetCode(ReadElements(reader, codeCount));
    return event;
}

OrmoPtr<IEventStream> ReadStream(std::span<const uint8_t> image, std::string_view name) {
    CByteReader reader(image);
    const uint32_t eventCount = reader.ReadU32();
    const uint32_t extDataCount = reader.ReadU32();
    const auto events = CreateObject<CStreamEventSeq>();
    while (events->GetSize() < eventCount && reader.IsOk()) events->Append(ReadEvent(reader));
    const OrmoPtr<IElementSeq> extData = extDataCount > 0 ? ReadElements(reader, extDataCount) : nullptr;
    // The verdict on the whole image. It comes before the stream is created, so a damaged file
    // puts nothing in the cache.
    if (!reader.IsOk()) return nullptr;

    const auto stream = name.empty() ? CreateObject<CEventStream>() : OrmoFileCacheObj<CEventStream>::Create(name);
    if (!stream || !stream->Init(events, nullptr, name, extData)) return nullptr;
    stream->Sort();
    return stream;
}

}  // namespace

OrmoPtr<IResource> CEvbHandler::Load(std::string_view name, IByteSeq* contents) {
    const auto image = ReadImage(name, contents);
    return image ? ReadStream(*image, name) : nullptr;
}

bool CEvbHandler::Save(IResource* resource, std::string_view name) {
    const auto stream = QueryPtr<IEventStream>(resource);
    return stream && SaveStreamAsFile(WriteImage(*stream).GetBytes(), name);
}

void CEvbHandler::WriteBuffer(const IEventStream& stream, IByteSeq& bytes) const {
    const CByteWriter image = WriteImage(stream);
    // Taken before the resize, as it marks where the old contents end. With 100 bytes present and
    // an image of 60, the sequence grows to 160 and the image fills it from offset 100.
    const uint32_t start = bytes.GetSize();
    bytes.Resize(start + static_cast<uint32_t>(image.GetSize()));
    std::ranges::copy(image.GetBytes(), bytes.begin() + start);
}

OrmoPtr<IEventStream> CEvbHandler::ReadBuffer(const IByteSeq& bytes) const {
    return ReadStream(bytes.Items(), "");
}

}  // namespace ormo
