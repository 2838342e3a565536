/// The base of the HUD's parts, and what they are made from.
#pragma once

#include "game/base/game_events.h"
#include "game/hud/hud_settings.h"
#include "game/hud/overlay/manipulators.h"
#include "game/hud/overlay/scene_manager_2d.h"

namespace zb_skateboarding {

/// Everything here outlives the widgets.
struct HudContext {
    const IObject& hud;  ///< The sender of the widgets' events.
    const HudSettings& settings;
    C2DSceneManager& overlays;

    COverlayElement& Get(OverlayLayer layer, std::string_view name) const { return overlays.GetLayer(layer)[name]; }
    /// `player` is below kMaxPlayers.
    COverlayElement& GetOfPlayer(uint32_t player, std::string_view name) const {
        ORMO_CHECK_MSG(player < kMaxPlayers, "player %u of %u", player, kMaxPlayers);
        return Get(static_cast<OverlayLayer>(kLayerPlayer1 + player), name);
    }
};

class CHUDWidget {
public:
    CHUDWidget() = default;
    CHUDWidget(const CHUDWidget&) = delete;
    CHUDWidget& operator=(const CHUDWidget&) = delete;
    virtual ~CHUDWidget() = default;

    virtual void Update(float /*seconds*/) {}
    /// Every widget hears every event that the HUD does.
    virtual void OnEvent(const Event& /*event*/) {}
    /// The displays of free skating are being switched on or off.
    virtual void OnShowHud(bool /*shown*/) {}
};

}  // namespace zb_skateboarding
