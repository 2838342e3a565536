/// The screens whose buttons only lead to other screens: the tour's home, its book and the settings.
#pragma once

#include <span>

#include "game/menu/base/game_screen.h"

namespace menus {

struct MenuLink {
    std::string_view button;
    MenuId target;
};

class CMenuStateHub : public CSkateboardingMenuBase {
public:
    void OnButtonPressed(std::string_view name) override;
    void ListLayoutElements(std::vector<std::string_view>& names) const override;

protected:
    /// `links` is borrowed.
    CMenuStateHub(std::string name, std::string_view scenePath, std::span<const MenuLink> links,
                  uint32_t layerFlags = kSwooshNarrow | kHideAccept);

private:
    std::span<const MenuLink> m_links;
};

/// Saves the tour on every visit.
class CMenuStateTourHome : public CMenuStateHub {
public:
    CMenuStateTourHome();

    void Enter(bool asScreen) override;
    void Exit() override;
    void OnReady() override;
    void Update(float seconds) override;
    void GoTo(int32_t id) override;

private:
    void ShowSkater();

    bool m_savePending = false;
};

class CMenuStateTourSummary : public CMenuStateHub {
public:
    CMenuStateTourSummary();
};

/// Saves the options on the way back.
class CMenuStateSettings : public CMenuStateHub {
public:
    CMenuStateSettings();

    void GoTo(int32_t id) override;
};

}  // namespace menus
