/// The HUD of the two-player game: each view has its player's score, meters and item counter, and there is no challenge
/// panel.
#pragma once

#include "game/hud/hud.h"

namespace zb_skateboarding {

class CMultiplayerHUD : public CHUD {
public:
    void SetGlyphLabel(std::string_view) override {}

private:
    void CreateModeWidgets(const HudContext& context) override;
};

}  // namespace zb_skateboarding
