/// The application's four states: the start-up movies, the menus, the game, and the empty state that it quits in.
#pragma once

#include "game/base/framework/state_machine.h"

namespace zb_skateboarding {

class CAppStateFactory : public IStateFactory {
public:
    OrmoPtr<IState> CreateState(int32_t id) override;
};

}  // namespace zb_skateboarding
