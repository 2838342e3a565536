/// Takes the pause popup's place when a level has been unlocked. It leaves the application's level-complete flag set to
/// tell the in-game menu that the player goes on to the next level.
#pragma once

#include "game/menu/base/game_dialog.h"

namespace menus {

class CMenuContinuePopup : public CKelvarinModalDialog {
public:
    CMenuContinuePopup();

    [[nodiscard]] bool UseTransitions() const override { return false; }
    void OnButtonPressed(std::string_view name) override;

private:
    /// Escape stays in the level, as CONTINUE does.
    void OnCancel() override;
};

}  // namespace menus
