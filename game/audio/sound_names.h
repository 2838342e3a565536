/// The sounds that the game plays by a name of its own code, which the data must define. The calls take the names of
/// these tables (`GameSound`, `MenuSound`), so a new call to a sound joins its table, and the check, or doesn't
/// compile.
#pragma once

#include <string>
#include <string_view>

#include "game/base/data/code_names.h"

namespace zb_skateboarding {

/// The names of PlaySound, PlayLevelSound and the samples of the menus and the developer keys.
inline constexpr std::string_view kGameSounds[] = {
    "AMBIENT_GAUNTLET",
    "BAIL",
    "BOOST",
    "CHALLENGE_FAILURE",
    "CHALLENGE_LANCESAURUS_GROWL",
    "CHALLENGE_NEW",
    "CHALLENGE_PICKUP_ITEM",
    "CHALLENGE_PICKUP_TOKEN",
    "CHALLENGE_SUCCESS",
    "COLLIDE",
    "COMBO_LANDED",
    "FLIP",
    "GAP",
    "GRAB",
    "GRIND",
    "JUICE_FULL",
    "LAND",
    "MENU_SCREENWIPE1",
    "OLLIE",
    "POWER_SLIDE",
    "POWERUP_GET",
    "ROLL",
    "SAMPLE_CORLA",
    "SAMPLE_QUIM",
    "STAMP",
    "TELEPORT",
    "TIMER_TICK",
};

/// The names of PlayMenuSound: the clicks and the screen wipes.
inline constexpr std::string_view kMenuSounds[] = {
    "MENU_BACK1",       "MENU_CLICK1",      "MENU_ROLLOVER1",   "MENU_SCREENWIPE1",
    "MENU_SCREENWIPE2", "MENU_SCREENWIPE3", "MENU_SCREENWIPE4",
};

/// The materials that the code names: a grind sounds as on a metal rail, whatever the rail is.
inline constexpr std::string_view kGrindMaterial = "metalRail";
inline constexpr std::string_view kGameMaterials[] = {kGrindMaterial};

using GameSound = CodeName<kGameSounds>;
using MenuSound = CodeName<kMenuSounds>;

/// Each name of the tables is defined: a menu sound by a "menu" element of "menu_sounds.xml", a game sound by an
/// "event" element of "sounds.xml" or of "menu_sounds.xml", whose named sounds stay through the levels. One that is
/// not is a fatal error that names the file it belongs in and the sound. So is a material of the code that no
/// "material" element of "sounds.xml" defines. `folder` holds both files.
void CheckSoundNames(const std::string& folder);

}  // namespace zb_skateboarding
