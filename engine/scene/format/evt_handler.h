/// The handler of XML event streams. A file that is missing is looked for as "evb" through the resource manager.
///
///     <event_stream>
///       <classes><classdef name="Mine" value="10002"><eventdef name="Won" value="3"/></classdef></classes>
///       <valuedef name="Loud" value="0.9"/>
///       <extdata name="animName" value="blink"/>
///       <event>
///         <timestamp value="1.5"/><eventClass value="CLASS_OBJECT"/><eventType value="OBJECT_HIDE"/>
///         <value value="Loud"/><elementID value="0"/><deviceID value="0"/><sendToObject value="Door"/>
///       </event>
///     </event_stream>
///
/// Classes and types are names or numbers, the class first. Any other element in an event joins its code block.
#pragma once

#include "engine/core/system/registry.h"
#include "engine/resource/format_handler.h"

namespace ormo {

/// Yields and saves an IEventStream. Its streams never enter the resource cache.
class CEvtHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemEvtHandler;

    CEvtHandler() : CFormatHandler("evt") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    [[nodiscard]] bool Save(IResource* resource, std::string_view name) override;
};

}  // namespace ormo
