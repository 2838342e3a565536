/// The menus' side of the application: the menu manager and the controllers that drive it.
#pragma once

#include "game/base/framework/app_base.h"
#include "game/menu/menu_ids.h"

namespace sbinput {
class CInputSubsys;
}

namespace menus {

class CMenuManager;

class CMenuAppBase : public sbcore::CAppBase {
public:
    ~CMenuAppBase() override;

    /// Once the game's window exists. Seeds the random generator by the clock, unless the run is recorded or replayed.
    [[nodiscard]] bool Init();
    CMenuManager* GetMenuManager() const { return m_menuManager; }

    sbcore::ScreenSize GetScreenSize() const override { return {640, 480}; }
    float GetFrameRate() const override { return 60; }
    std::string_view GetArtPath() const override { return "Art/Game/"; }
    void CreateSubsystems() override;

private:
    OrmoPtr<CMenuManager> m_menuManager;
    OrmoPtr<sbinput::CInputSubsys> m_input;
};

}  // namespace menus
