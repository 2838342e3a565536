// Which class each menu id stands for.

#include <algorithm>

#include "game/base/options/menu_options.h"
#include "game/menu/layers/backgrounds.h"
#include "game/menu/layers/skater_background.h"
#include "game/menu/layers/toolbar.h"
#include "game/menu/menu_manager.h"
#include "game/menu/popups/message_box.h"
#include "game/menu/popups/name_popup.h"
#include "game/menu/popups/pause_popups.h"
#include "game/menu/sbmenu/layout_check.h"
#include "game/menu/screens/customize/customize_hub.h"
#include "game/menu/screens/customize/info_editor.h"
#include "game/menu/screens/customize/part_editors.h"
#include "game/menu/screens/customize/skills_editor.h"
#include "game/menu/screens/in_game_menu.h"
#include "game/menu/screens/loading_screen.h"
#include "game/menu/screens/main_menu.h"
#include "game/menu/screens/option_screens.h"
#include "game/menu/screens/progress/challenge_list.h"
#include "game/menu/screens/progress/continue_popup.h"
#include "game/menu/screens/progress/credits.h"
#include "game/menu/screens/progress/goodies_screen.h"
#include "game/menu/screens/progress/hall_of_fame_screen.h"
#include "game/menu/screens/progress/sponsors.h"
#include "game/menu/screens/progress/trick_book.h"
#include "game/menu/screens/selection/select_level.h"
#include "game/menu/screens/selection/select_player.h"
#include "game/menu/screens/selection/spinner_screens.h"
#include "game/menu/screens/tour_continue.h"
#include "game/menu/screens/tour_hubs.h"

namespace menus {
namespace {

// One row of a table: an id and the function that makes its menu. A plain function pointer lets
// the tables be constants, and nothing is made until it is called.
template <class Base>
struct MenuClass {
    MenuId id;
    OrmoPtr<Base> (*create)();
};

template <class Menu>
constexpr MenuClass<CMenuBase> Screen(MenuId id) {
    // The lambda captures nothing, so it converts to a function pointer. Its stated return type
    // gives every row the same signature, whatever class Menu is.
    return {id, []() -> OrmoPtr<CMenuBase> { return CreateObject<Menu>(); }};
}

// Like Screen, but typed as CPopupLayer so that CreatePopup can set the owner without a cast.
template <class Menu>
constexpr MenuClass<CPopupLayer> Popup(MenuId id) {
    return {id, []() -> OrmoPtr<CPopupLayer> { return CreateObject<Menu>(); }};
}

// A class may stand for several ids: CMenuStateSelectPlayer has three rows, and its objects differ
// by the id that Create gives them. The search stops at the first match, so a second row with the
// same id would never be reached.
constexpr MenuClass<CMenuBase> kScreens[] = {
    Screen<CMenuStateMainMenu>(kScreenMainMenu),
    Screen<CMenuStateTourContinue>(kScreenTourContinue),
    Screen<CMenuStateTourHome>(kScreenTourHome),
    Screen<CMenuStateTourSummary>(kScreenTourSummary),
    Screen<CMenuStateChallenges>(kScreenChallenges),
    Screen<CMenuStateTrickBook>(kScreenTrickBook),
    Screen<CMenuStateSponsors>(kScreenSponsors),
    Screen<CMenuStateGoodies>(kScreenGoodies),
    Screen<CMenuStateCredits>(kScreenCredits),
    Screen<CMenuStateHallOfFame>(kScreenHallOfFame),
    Screen<CMenuStateSettings>(kScreenSettings),
    Screen<CMenuStateSelectControls>(kScreenControls),
    Screen<CMenuStateDisplayOptions>(kScreenDisplayOptions),
    Screen<CMenuStateSoundOptions>(kScreenSoundOptions),
    Screen<CMenuStateSelectPlayer>(kScreenSelectPlayer),
    Screen<CMenuStateSelectPlayer>(kScreenSelectPlayerOne),
    Screen<CMenuStateSelectPlayer>(kScreenSelectPlayerTwo),
    Screen<CMenuStateSelectLevel>(kScreenSelectLevel),
    Screen<CMenuStateCustomizeSkater>(kScreenCustomizeSkater),
    Screen<CMenuStateCustomizeInfo>(kScreenCustomizeInfo),
    Screen<CMenuStateCustomizeLooks>(kScreenCustomizeLooks),
    Screen<CMenuStateCustomizeGear>(kScreenCustomizeGear),
    Screen<CMenuStateCustomizeBoard>(kScreenCustomizeBoard),
    Screen<CMenuStateCustomizeSkills>(kScreenCustomizeSkills),
    Screen<CMenuStateH2HOptions>(kScreenH2HOptions),
    Screen<CMenuStateLoadGameScreen>(kScreenLoading),
    Screen<CMenuStateInGameMenu>(kScreenInGame),
};

// Kept apart from the screens, so a popup's id given to CreateMenu finds nothing, and neither does
// a screen's id given to CreatePopup.
constexpr MenuClass<CPopupLayer> kPopups[] = {
    Popup<CMenuPauseGame>(kPopupPause),
    Popup<CMessageBox>(kPopupMessageBox),
    Popup<CMenuStateNamePopup>(kPopupName),
    Popup<CMenuStateChallengesInGame>(kPopupChallenges),
    Popup<CMenuStateTrickBookInGame>(kPopupTrickBook),
    Popup<CMenuContinuePopup>(kPopupContinue),
    Popup<CMenuPauseGame>(kPopupPauseAlternate),
    Popup<CMenuPauseTutorialGame>(kPopupPauseTutorial),
    Popup<CMenuPauseTwoPlayerGame>(kPopupPauseTwoPlayers),
};

// Taking the array by reference lets the compiler deduce Count, so a table can gain rows with no
// other change here.
template <class Base, size_t Count>
OrmoPtr<Base> Create(const MenuClass<Base> (&classes)[Count], int32_t id) {
    const auto found = std::ranges::find(classes, id, &MenuClass<Base>::id);
    // An id without a row gives null, which callers have to expect.
    if (found == std::end(classes)) return nullptr;
    const OrmoPtr<Base> menu = found->create();
    // Set only once the object exists, so a menu's constructor cannot rely on its id. For
    // kScreenSelectPlayerTwo, a CMenuStateSelectPlayer is made first and then told which of its
    // three ids it stands for.
    menu->SetMenuId(id);
    return menu;
}

}  // namespace

OrmoPtr<CMenuBase> CMenuManager::CreateMenu(int32_t id) {
    switch (id) {
        // Quitting is an action and not a menu: the top menu is left and the caller gets null, the
        // same as for an unknown id.
        case kMenuQuit: ExitTopMenu(); return nullptr;
        // Each layer is also kept in a member, by which the manager can reach it later; the
        // assignment's value is what is returned. Layers bypass Create, so they are not given
        // their id here.
        case kLayerBackground: return m_background = CreateObject<CBackgroundMenu>();
        case kLayerToolbar: return m_toolbar = CreateObject<CToolbarMenu>();
        case kLayerLevel:
            // The level is read once, at this moment. A later change of the option does not alter
            // this layer, which has to be made again to show another level.
            return m_levelBackground = CreateObject<CBackground3dMenuBase>(MenuOptions().GetCurrentLevel());
        case kLayerSkater: return m_skaterBackground = CreateObject<CBackground3dSkater>();
        default: return Create(kScreens, id);
    }
}

void CMenuManager::CheckLayouts() {
    // Calls the row's function directly, so the menu has no id here, and a popup no owner either:
    // constructors must work without them. Each object is a temporary, let go by this code once
    // its check is done. The four layers are in neither table and so are not checked.
    for (const auto& screen : kScreens) CheckLayout(*screen.create());
    for (const auto& popup : kPopups) CheckLayout(*popup.create());
}

OrmoPtr<CMenuBase> CMenuManager::CreatePopup(int32_t id, CMenuBase* owner) {
    const OrmoPtr<CPopupLayer> popup = Create(kPopups, id);
    // The owner is set after the constructor has run, so a popup cannot use it there. It is passed
    // on as given, without a test for null.
    if (popup) popup->SetOwner(owner);
    return popup;
}

}  // namespace menus
