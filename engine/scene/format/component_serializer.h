/// The records by which binary scene files store components. All but the script's are tables of property names, so a
/// record reaches its component the way an XML file does. What a record omits keeps a new component's value.
#pragma once

#include <memory>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/byte_writer.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

class CComponentSerializer {
public:
    virtual ~CComponentSerializer() = default;

    virtual void Write(IComponent& component, CByteWriter& writer) const = 0;
    /// False for a damaged record. A resource that doesn't load is the component's to report.
    [[nodiscard]] virtual bool Read(IComponent& component, CByteReader& reader) const = 0;
};

/// Null for a number that is no stored kind.
std::unique_ptr<CComponentSerializer> CreateComponentSerializer(ComponentKind kind);

}  // namespace ormo
