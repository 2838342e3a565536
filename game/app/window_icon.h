#pragma once

#include "game/base/fwd.h"

namespace zb_skateboarding {

/// Gives the window the program's icon, which is drawn here so that it needs no data file: a board on a disc.
void SetWindowIcon(IRenderTarget& target);

}  // namespace zb_skateboarding
