/// A postcard of each of the tour's levels.
#pragma once

#include "tools/datagen/menus/art.h"

namespace datagen::menu {

/// Fills the whole picture, which should be twice as wide as it is high.
void PaintLevelPostcard(CArt& art, int level);

}  // namespace datagen::menu
