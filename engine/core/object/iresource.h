/// Everything that a format handler loads. A resource lives as long as its users hold it; the cache doesn't.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/object/object.h"

namespace ormo {

enum CloneMode : uint32_t {
    kCloneShared,  ///< What a second user of a cached resource gets.
    kCloneCopy,
};

class IResource : public virtual IObject {
public:
    virtual std::string_view GetName() const = 0;
    virtual uint32_t GetMemorySize() const = 0;
    virtual void SetFlags(uint32_t flags) = 0;
    virtual uint32_t GetFlags() const = 0;
    /// Null for a resource that can't be cloned.
    virtual OrmoPtr<IResource> Clone(CloneMode mode) = 0;
};

}  // namespace ormo
