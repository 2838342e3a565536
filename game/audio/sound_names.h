/// The sounds that the game plays by a name of its own code, which the data must define.
#pragma once

#include <string>

namespace zb_skateboarding {

/// Each name that the code plays is defined: a menu sound by a "menu" element of "menu_sounds.xml", a game sound by an
/// "event" element of "sounds.xml" or of "menu_sounds.xml", whose named sounds stay through the levels. One that is
/// not is a fatal error that names the file it belongs in and the sound. `folder` holds both files.
void CheckSoundNames(const std::string& folder);

}  // namespace zb_skateboarding
