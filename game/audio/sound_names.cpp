/*
 * Reads the sound files' element names and compares them with the code's tables, one
 * RequireCodeNames call for each table.
 */
#include "game/audio/sound_names.h"

namespace zb_skateboarding {

void CheckSoundNames(const std::string& folder) {
    RequireCodeNames(kMenuSounds, ReadNames(folder + "menu_sounds.xml", {"menu"}, "name"), "menu_sounds.xml",
                     "plays the sound", "menu");
    RequireCodeNames(kGameMaterials, ReadNames(folder + "sounds.xml", {"material"}, "name"), "sounds.xml",
                     "grinds on the material", "material");
    NameList events = ReadNames(folder + "sounds.xml", {"event"}, "name");
    // A game sound defined in either file passes; a name in both stays single in the set.
    events.merge(ReadNames(folder + "menu_sounds.xml", {"event"}, "name"));
    RequireCodeNames(kGameSounds, events, "sounds.xml", "plays the sound", "event");
}

}  // namespace zb_skateboarding
