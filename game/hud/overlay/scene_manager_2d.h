/// The nine layers that are drawn over a level, each read from a scene of the art folder's "HUD/" (see
/// overlay_element.h), and the flat camera that draws them.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "game/hud/overlay/overlay_element.h"
#include "game/hud/overlay/sprite_sheet.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {

/// From back to front. The players' layers lie in those players' views, and the others cover the whole screen.
enum OverlayLayer : uint32_t {
    kLayerPlayer1,
    kLayerPlayer2,
    kLayerGoals,
    kLayerNotices,
    kLayerSubtitles,
    kLayerChallenge,
    kLayerIntro,
    kLayerPointer,
    kLayerStamps,
    kLayerCount,
};

inline constexpr std::string_view kMouseElement = "MOUSE";

class C2DSceneManager : public virtual IObject {
public:
    /// False without a render target. A scene that is missing or damaged is fatal.
    [[nodiscard]] bool Init();
    /// Moves the elements' manipulators on.
    void Update(float seconds);
    /// Draws over what is there, in a frame of its own camera. The application learns whether that frame began.
    void Render();

    /// The root of the layer's elements, which all live as long as this manager. Only after Init.
    COverlayElement& GetLayer(OverlayLayer layer) const {
        ORMO_CHECK_MSG(layer < kLayerCount, "layer %u of %u", layer, kLayerCount);
        ORMO_CHECK_MSG(m_layers[layer], "layer %u is asked for before Init", layer);
        return *m_layers[layer];
    }
    /// In pixels from the top-left corner, for an element that is anchored there. An unknown name is ignored.
    void SetElementScreenPos(OverlayLayer layer, std::string_view name, float x, float y);

private:
    float GetPixelsPerUnit() const;

    CSpriteSheet m_sprites;
    std::array<std::unique_ptr<COverlayElement>, kLayerCount> m_layers;
    OrmoPtr<ICamera> m_camera;
};

/// Shows the pointer where the mouse is while it steers the skater, and hides it otherwise.
void UpdateMouseCursorOverlay(C2DSceneManager& overlays);

}  // namespace zb_skateboarding
