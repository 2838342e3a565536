/// What shows the state of a character's challenge: a halo in its level's colour while it is open, with an icon above
/// while somebody touches the character, and a grey halo while it is locked.
#pragma once

#include <string_view>

#include "game/save/lock_state.h"
#include "game/world/world_object.h"

namespace zb_skateboarding {

class CNPCChallengeMarker {
public:
    /// The level is read from the name: "_R_" rookie, "_P_" pro, "_B_" or "_L_" boss. It starts with nothing shown.
    CNPCChallengeMarker(std::string_view challengeName, const CVector3& position);

    void Update(float seconds, LockState state, bool touched);

private:
    OrmoPtr<CWorldObject> m_halo;
    OrmoPtr<CWorldObject> m_greyHalo;
    OrmoPtr<CWorldObject> m_icon;
};

}  // namespace zb_skateboarding
