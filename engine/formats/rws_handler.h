/// The handler of stream packages.
#pragma once

#include "engine/core/io/byte_reader.h"
#include "engine/core/system/registry.h"
#include "engine/resource/format_handler.h"

namespace ormo {

class IRwsFile;

/// A chunk that can't be read adds nothing, and a package that is cut off keeps what came before.
OrmoPtr<IRwsFile> LoadRwsFile(CByteReader& stream, std::string_view name);

/// Yields an IRwsFile.
class CRwsHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemRwsHandler;

    CRwsHandler() : CFormatHandler("rws") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
};

}  // namespace ormo
