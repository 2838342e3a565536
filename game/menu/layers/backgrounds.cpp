/*
 * Shows and hides parts of the two layers behind the screens, going through the menu manager for
 * what belongs to other layers.
 */
#include "game/menu/layers/backgrounds.h"

#include "game/base/game_env.h"
#include "game/menu/layers/level_views.h"
#include "game/save/custom/custom_skater_manager.h"

namespace menus {

CBackgroundMenu::CBackgroundMenu() : CMenuLayer("baseMenu", "menus/BaseMenu/BaseMenu.osf", kDrawBackground, false) {}

void CBackgroundMenu::ShowBaseMenu(bool show) {
    ShowElement("baseMenu", show);
    GetManager().ShowToolbarFooter(show);
    GetManager().ShowLevelBackground(show);
}

void CBackgroundMenu::ShowSelectedSkater(bool show, bool side) {
    // Brought up to date before the layer is shown, so that the skater does not appear in an
    // earlier state.
    Env().Get<CCustomSkaterManager>().SyncCurrentSkater(0);
    GetManager().ShowSkaterBackground(show, side);
}

// Only the scene falls back to the first level: made with -1, the layer shows level 0 but GetLevel
// still returns -1.
CBackground3dMenuBase::CBackground3dMenuBase(int32_t level)
    : CMenuLayer("menuObject", kLevelViewScenes[level >= 0 && level < kLevelCount ? level : 0], kDrawLevel, true),
      m_level(level) {}

void CBackground3dMenuBase::ShowWorld(bool show) {
    ShowElement("World_Node", show);
    ShowElement("sky1", show);
}

}  // namespace menus
