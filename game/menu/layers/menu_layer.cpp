#include "game/menu/layers/menu_layer.h"

namespace menus {

void CMenuLayer::Enter(bool) {
    // Not as a screen does: that would set the other layers up afresh.
    CMenuBase::Enter(false);
    SkipTransition();
}

}  // namespace menus
