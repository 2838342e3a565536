#include "game/hud/multiplayer_hud.h"

#include "game/hud/challenge/pickup_duel.h"

namespace zb_skateboarding {

void CMultiplayerHUD::CreateModeWidgets(const HudContext& context) {
    context.Get(kLayerGoals, "divider").SetVisible(true);
    AddWidget<CHUDPickupDuel>(context);
}

}  // namespace zb_skateboarding
