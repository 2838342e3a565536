#include "game/challenge/scenes/input_hold.h"

#include "game/app/input/input_mgr.h"
#include "game/app/skateboarding_app.h"

namespace zb_skateboarding {

void CInputHold::Bind(ActionId action, CActionFunctor* press, CActionFunctor* release) {
    m_map->Bind(*App().GetInputMgr(), action, press, release);
}

void CInputHold::Take() {
    if (!std::exchange(m_held, true)) App().GetInputMgr()->PushActionMapLayer(m_map);
}

void CInputHold::Release() {
    CInputMgr* input = FindApp() ? App().GetInputMgr() : nullptr;
    if (std::exchange(m_held, false) && input) input->RemoveActionMapLayer(*m_map);
}

}  // namespace zb_skateboarding
