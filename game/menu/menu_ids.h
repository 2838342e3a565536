/// The numbers of the game's screens, layers and popups, and the names that all menu code uses.
#pragma once

#include "game/base/fwd.h"
#include "game/menu/sbmenu/fwd.h"

namespace menus {

using namespace sbmenu;
using namespace zb_skateboarding;

// Layers, screens and popups share one number range, so a bare int32_t is enough to name one of
// them. A new entry needs a number that none of the others has.
enum MenuId : int32_t {
    kLayerBackground = 4,
    kLayerToolbar = 5,
    kLayerLevel = 6,
    kLayerSkater = 7,

    kScreenMainMenu = 10,
    kScreenTourContinue = 13,
    kTitleTourDelete = 14,  ///< No screen: the title of kScreenTourContinue while it deletes.
    kScreenTourHome = 15,
    kScreenTourSummary = 16,
    kScreenSelectPlayer = 17,
    kScreenSelectPlayerOne = 18,
    kScreenSelectPlayerTwo = 19,
    kScreenSelectLevel = 20,
    kScreenCustomizeSkater = 21,
    kScreenCustomizeInfo = 22,
    kScreenCustomizeLooks = 24,
    kScreenCustomizeGear = 25,
    kScreenCustomizeBoard = 26,
    kScreenCustomizeSkills = 27,
    kScreenChallenges = 28,
    kScreenTrickBook = 29,
    kScreenSponsors = 30,
    kScreenGoodies = 34,
    kScreenSettings = 36,
    kScreenControls = 37,
    kScreenDisplayOptions = 38,
    kScreenSoundOptions = 39,
    kScreenCredits = 42,
    kScreenLoading = 43,
    kScreenInGame = 44,
    kScreenHallOfFame = 48,
    kScreenH2HOptions = 52,

    // The popup numbers lie among those of the screens (48 and 52 are screens), so a range test
    // cannot tell a popup from a screen. Compare with the names.
    kPopupPause = 45,
    kPopupMessageBox = 46,
    kPopupName = 47,
    kPopupChallenges = 49,
    kPopupTrickBook = 50,
    kPopupContinue = 51,
    kPopupPauseAlternate = 53,
    kPopupPauseTutorial = 54,
    kPopupPauseTwoPlayers = 55,
};

// Counts from kDrawLevel = 0 to kDrawToolbar = 4, so a position put in between shifts the values
// after it.
enum DrawPosition : int32_t { kDrawLevel, kDrawBackground, kDrawScreen, kDrawSkater, kDrawToolbar };

}  // namespace menus
