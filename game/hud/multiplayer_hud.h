/// The HUD of the two-player game: each view has its player's score, meters and item counter, and there is no challenge
/// panel.
#pragma once

#include "game/hud/hud.h"

namespace zb_skateboarding {

class CMultiplayerHUD : public CHUD {
public:
    /// The items that a player has collected, by the HUD's count.
    uint32_t GetItemCount(uint32_t player) const;

private:
    void CreateModeWidgets() override;

    class CHUDPlayerCounter* m_counters[kMaxPlayers] = {};
};

}  // namespace zb_skateboarding
