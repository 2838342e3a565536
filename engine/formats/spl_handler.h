/// The handler of "spl" files, which hold one spline chunk. Its splines never enter the resource cache.
#pragma once

#include "engine/core/system/registry.h"
#include "engine/resource/format_handler.h"

namespace ormo {

/// Yields and saves an ISpline.
class CSplHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemSplHandler;

    CSplHandler() : CFormatHandler("spl") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    [[nodiscard]] bool Save(IResource* resource, std::string_view name) override;
};

}  // namespace ormo
