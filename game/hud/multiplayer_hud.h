/// The HUD of the two-player game: each view has its player's score, meters, item counter and, at the start, his keys;
/// there is no challenge panel.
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
