/// The layer that shows the chosen skater, in front of the screens.
#pragma once

#include "game/menu/layers/menu_layer.h"

namespace menus {

class CBackground3dSkater : public CMenuLayer {
public:
    CBackground3dSkater();

    /// Makes the skater object, hidden.
    void Enter(bool asScreen) override;
    void Update(float seconds) override;

    /// To the `side` the skater stands further right, without the backdrop.
    void ShowSkater(bool show, bool side, bool backdropOnly);
    void ResetLights();
    void SetLightColour(float red, float green, float blue);
    CCustomSkaterObject* GetSkaterObject() const { return m_skater; }

private:
    void ResetBackdrop();
    void PlaceBackdrop(bool side);

    OrmoPtr<ILight> m_ambientLight;
    OrmoPtr<ILight> m_directionalLight;
    float m_backdropHeight = 0;
    OrmoPtr<CCustomSkaterObject> m_skater;
};

}  // namespace menus
