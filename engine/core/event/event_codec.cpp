/*
 * Puts an event's fields into a byte stream and takes them out again in the same order. Neither
 * function checks the other, so a change to one needs the same change in the other.
 */
#include "engine/core/event/event_codec.h"

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/byte_writer.h"

namespace ormo {
namespace {

// Eight 32-bit fields and these bytes make 32 + 8 = 40, the kEncodedEventSize of the header.
constexpr size_t kObjectWordsSize = 8;

}  // namespace

void EncodeEvent(const Event& event, CByteWriter& writer) {
    writer.WriteU32(event.eventClass);
    writer.WriteU32(event.eventType);
    writer.WriteFloat(event.value);
    writer.WriteU32(event.deviceID);
    writer.WriteU32(event.elementID);
    writer.WriteU32(event.timestamp);
    writer.WriteZeros(kObjectWordsSize);
    writer.WriteU32(event.word1);
    writer.WriteU32(event.word2);
}

Event DecodeEvent(CByteReader& reader) {
    Event event;
    event.eventClass = reader.ReadU32();
    event.eventType = reader.ReadU32();
    event.value = reader.ReadFloat();
    event.deviceID = reader.ReadU32();
    event.elementID = reader.ReadU32();
    event.timestamp = reader.ReadU32();
    // The decoded event keeps its default object1 and object2.
    reader.Skip(kObjectWordsSize);
    event.word1 = reader.ReadU32();
    event.word2 = reader.ReadU32();
    return event;
}

}  // namespace ormo
