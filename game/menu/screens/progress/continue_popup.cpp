/*
 * Offers to stay in the level or go on to the next one, and tells the two apart by clearing the
 * level-complete flag or leaving it set.
 */
#include "game/menu/screens/progress/continue_popup.h"

#include <algorithm>

#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"

namespace menus {

CMenuContinuePopup::CMenuContinuePopup()
    : CKelvarinModalDialog("ContinuePopupMenu", "menus/PopUp_Unlocked/popup_UNLOCKED.osf") {}

void CMenuContinuePopup::OnButtonPressed(std::string_view name) {
    // A second press while the popup goes away must not advance the level again.
    if (IsClosed()) return;
    if (name == "btn_continue") {
        Env().GetFlags().levelComplete = false;
        Close();
    } else if (name == "btn_next_level") {
        // Stops at the level before the tutorial's, so going on never leads into the tutorial.
        MenuOptions().SetCurrentLevel(std::min(MenuOptions().GetCurrentLevel() + 1, kTutorialLevel - 1));
        Close();
    }
}

void CMenuContinuePopup::OnCancel() {
    CKelvarinModalDialog::OnCancel();
    OnButtonPressed("btn_continue");
}

}  // namespace menus
