/// Pictures of the five control sets, for the loading screen and the choice of controls.
#pragma once

#include "tools/datagen/menus/toolkit.h"

namespace datagen::menu {

inline constexpr Vec2 kControlPictureSize{540, 240};

/// `set` is a ControlSet. It fills a picture of kControlPictureSize, and wants a dark ground.
void PaintControlSet(CArt& art, int set);

}  // namespace datagen::menu
