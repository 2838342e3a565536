/// The level object of the character that the player talks to or has taken a challenge from, as the level's objects
/// see it without seeing the challenges. The challenges implement it; `Env().Find<IEngagedCharacter>()` finds it.
#pragma once

#include "game/base/fwd.h"

namespace zb_skateboarding {

class CSkateObject;

class IEngagedCharacter {
public:
    /// Null when there is none, and for an info spot.
    virtual OrmoPtr<CSkateObject> GetEngagedCharacter() const = 0;

protected:
    ~IEngagedCharacter() = default;
};

}  // namespace zb_skateboarding
