/// The character that the player talks to or has taken a challenge from, and that challenge.
#pragma once

#include "game/base/fwd.h"

namespace zb_skateboarding {

class CChallenge;
class CNPC;

/// Null for an info spot too.
OrmoPtr<CNPC> FindEngagedCharacter();
/// The challenge of the character that the player is engaged with, or null.
OrmoPtr<CChallenge> FindEngagedChallenge();

}  // namespace zb_skateboarding
