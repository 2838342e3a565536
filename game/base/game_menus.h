/// What the challenges and the level's characters may ask of the menus, without seeing the menus themselves. The menu
/// manager implements it, and `IGameEnv::GetMenuManager` finds it.
#pragma once

#include <cstdint>

namespace zb_skateboarding {

class IGameMenus {
public:
    /// Only while the in-game menu is on top. A pause without the menu is a quiet one: the sounds go on. The pause's
    /// pages are those of the `player` who paused.
    virtual void PauseGame(bool openMenu, uint32_t player = 0) = 0;
    /// A quiet pause is ended only without sound.
    virtual void ResumeGame(bool withSound) = 0;
    /// Ends the level for the ending and the credits. Nothing outside a level.
    virtual void QuitToCredits() = 0;

protected:
    ~IGameMenus() = default;
};

}  // namespace zb_skateboarding
