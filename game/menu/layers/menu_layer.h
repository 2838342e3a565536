/// The base of the four menus that stay while screens come and go. They hear the same input as the top menu, and leave
/// it to that one.
#pragma once

#include "game/menu/base/game_screen.h"

namespace menus {

class CMenuLayer : public CSkateboardingMenuBase {
public:
    void Enter(bool asScreen) override;
    [[nodiscard]] bool UseTransitions() const override { return false; }

    bool OnKeyDown(const Event& /*event*/) override { return false; }
    void OnElementRollover(const Rollover& /*rollover*/) override {}
    void OnElementSelect(IGameObject& /*element*/) override {}
    void OnClick() override {}

protected:
    CMenuLayer(std::string name, std::string_view scenePath, DrawPosition position, bool is3D)
        : CSkateboardingMenuBase(std::move(name), scenePath, 0, position, is3D) {}
};

}  // namespace menus
