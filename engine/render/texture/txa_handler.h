/// The handler of texture animations: XML flip-books of pages, and of frames that show rectangles of them.
#pragma once

#include "engine/core/system/registry.h"
#include "engine/resource/format_handler.h"

namespace ormo {

/// Yields an ITextureAnim. Pages are named relative to the file; one that is missing is logged and stays empty.
class CTxaHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemTxaHandler;

    CTxaHandler() : CFormatHandler("txa") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
};

}  // namespace ormo
