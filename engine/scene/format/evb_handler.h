/// The handler of binary event streams: packed, little-endian, without a signature and without class definitions.
///
///     file       event count, extension-data count, the events, the extension data as elements
///     event      time, the 40-byte event, target length, code element count, target, the code as elements
///     element    name length, attribute count, name, the attributes
///     attribute  name length, value length, name, value
#pragma once

#include "engine/core/event/ievent_stream.h"
#include "engine/core/system/registry.h"
#include "engine/resource/format_handler.h"

namespace ormo {

/// Yields and saves an IEventStream. A stream that is loaded by name enters the resource cache.
class CEvbHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemEvbHandler;

    CEvbHandler() : CFormatHandler("evb") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    [[nodiscard]] bool Save(IResource* resource, std::string_view name) override;

    /// Appends the stream's image to `bytes`.
    void WriteBuffer(const IEventStream& stream, IByteSeq& bytes) const;
    /// A stream without a name; null for a damaged image.
    OrmoPtr<IEventStream> ReadBuffer(const IByteSeq& bytes) const;
};

}  // namespace ormo
