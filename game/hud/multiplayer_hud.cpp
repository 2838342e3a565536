#include "game/hud/multiplayer_hud.h"

#include "game/hud/challenge/pickup_duel.h"
#include "game/hud/widgets/welcome.h"

namespace zb_skateboarding {

void CMultiplayerHUD::CreateModeWidgets(const HudContext& context) {
    context.Get(kLayerGoals, "divider").SetVisible(true);
    AddWidget<CHUDPickupDuel>(context);
    for (uint32_t player = 0; player < kMaxPlayers; ++player) AddWidget<CHUDKeyCard>(context, player);
}

}  // namespace zb_skateboarding
