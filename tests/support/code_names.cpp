// Compiled by the tests, never built: with OUTSIDE set, the one call it names asks for a name outside its table, which
// the compiler must refuse. Without OUTSIDE every name is in its table, and it compiles.
#include "game/audio/sound_names.h"
#include "game/skater/effects/effect_names.h"

namespace zb_skateboarding {

void Takes(GameSound, MenuSound, GameEffect) {}

void AsksOnlyForNamesOfTheTables() {
#if OUTSIDE == 1
    Takes("BAILS", "MENU_BACK1", "BURST");
#elif OUTSIDE == 2
    Takes("BAIL", "MENU_BACK", "BURST");
#elif OUTSIDE == 3
    Takes("BAIL", "MENU_BACK1", "BURSTS");
#endif
    Takes("BAIL", "MENU_BACK1", "BURST");
}

}  // namespace zb_skateboarding
