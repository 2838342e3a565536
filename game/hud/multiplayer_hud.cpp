#include "game/hud/multiplayer_hud.h"

#include "game/hud/challenge/pickup_duel.h"
#include "game/hud/widgets/welcome.h"

namespace zb_skateboarding {

namespace {

/// In the units of the whole screen, which is 480 high: where the two views meet.
constexpr float kDividerY = 240;

}  // namespace

void CMultiplayerHUD::CreateModeWidgets(const HudContext& context) {
    context.Get(kLayerGoals, "divider").SetVisible(true);
    // A round's clock is both players', so it sits on the line between their views, where each sees it.
    context.Get(kLayerGoals, "timer").SetPosition({0, kDividerY});
    AddWidget<CHUDPickupDuel>(context);
    for (uint32_t player = 0; player < kMaxPlayers; ++player) AddWidget<CHUDKeyCard>(context, player);
}

}  // namespace zb_skateboarding
