/// The handler of font maps, "fmp": XML that names an image, beside the map, and the glyphs to cut from it.
///
///     <fontmap image="title.png" scale="2" lineHeight="40" spacing="0.0">
///       <glyph code="65" x="0" y="0" width="26" height="30" left="-2" top="4" advance="24"/>
///
/// `code` is a Unicode code point; the other values are those of FontFace and Glyph. It yields a CFont. A damaged map
/// gives null and logs an error with its name and the reason.
#pragma once

#include "engine/core/system/registry.h"
#include "engine/resource/format_handler.h"

namespace ormo {

class CFmpHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemFmpHandler;

    CFmpHandler() : CFormatHandler("fmp") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
};

}  // namespace ormo
