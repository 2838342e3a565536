/// A world section: the static geometry of a level. All who load it share the one object.
#pragma once

#include <memory>

#include "engine/core/object/iresource.h"

namespace kit {
class CWorld;
}

namespace ormo {

class IBsp : public virtual IResource {
public:
    virtual kit::CWorld* GetWorld() const = 0;
};

}  // namespace ormo
