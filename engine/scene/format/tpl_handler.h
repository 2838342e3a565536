/// The handler of object templates, which the object warehouse registers. They never enter the resource cache.
///
///     <tpl><template name="Cone"> "component" and "componentExtData" elements, as in a scene file </template></tpl>
#pragma once

#include "engine/core/system/registry.h"
#include "engine/resource/format_handler.h"

namespace ormo {

/// Yields and saves an IGOTemplate.
class CTplHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemTplHandler;

    CTplHandler() : CFormatHandler("tpl") {}

    /// Leaves the file's folder as the resource manager's base path.
    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    [[nodiscard]] bool Save(IResource* resource, std::string_view name) override;
};

}  // namespace ormo
