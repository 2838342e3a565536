/*
 * Holds an action map layer on the input manager between Take and Release, with m_held making
 * repeated calls of either do nothing.
 */
#include "game/challenge/scenes/input_hold.h"

#include "game/base/game_env.h"
#include "game/base/input/input_mgr.h"

namespace zb_skateboarding {

void CInputHold::Bind(ActionId action, CActionFunctor* press, CActionFunctor* release) {
    m_map->Bind(*Env().GetInputMgr(), action, press, release);
}

void CInputHold::Take() {
    if (!std::exchange(m_held, true)) Env().GetInputMgr()->PushActionMapLayer(m_map);
}

void CInputHold::Release() {
    CInputMgr* input = FindEnv() ? Env().GetInputMgr() : nullptr;
    // The flag is cleared even when the input manager is gone.
    if (std::exchange(m_held, false) && input) input->RemoveActionMapLayer(*m_map);
}

}  // namespace zb_skateboarding
