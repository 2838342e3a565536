/// The handler of binary spline files, which hold a whole engine spline: settings, named points and control points.
#pragma once

#include "engine/core/system/registry.h"
#include "engine/resource/format_handler.h"

namespace ormo {

/// Yields and saves an ISpline.
class CYspHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemYspHandler;

    CYspHandler() : CFormatHandler("ysp") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    [[nodiscard]] bool Save(IResource* resource, std::string_view name) override;
};

}  // namespace ormo
