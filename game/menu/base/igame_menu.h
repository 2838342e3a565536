/// What the toolbar's two buttons ask of whichever screen or popup is on top.
#pragma once

#include "game/menu/menu_ids.h"

namespace menus {

class IGameMenu : public virtual IObject {
public:
    /// The way back, when asked for kMenuBack.
    virtual void GoTo(int32_t id) = 0;
    virtual void Accept(int32_t id) = 0;
};

}  // namespace menus
