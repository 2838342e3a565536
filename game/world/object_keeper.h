/// What a level object that a challenge makes may ask of the challenge in play, without seeing the challenges: to be
/// held for as long as the challenge runs. The challenge in play (`Env().GetChallengeInPlay()`) implements it.
#pragma once

#include "game/base/fwd.h"

namespace zb_skateboarding {

class CSkateObject;

class IObjectKeeper : public virtual IObject {
public:
    /// Holds `object` for as long as the challenge runs.
    virtual void AddObject(CSkateObject* object) = 0;
};

}  // namespace zb_skateboarding
