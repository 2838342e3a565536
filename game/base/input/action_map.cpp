/*
 * Turns one input event into a call of a map's press, release or analog handler. Trigger picks the
 * handler by the kind of event and, for buttons, asks the input manager whether another input
 * already holds the action. Press calls its handler at once or leaves it with the manager until
 * the action's delay has passed.
 */
#include "game/base/input/action_map.h"

#include <cmath>

#include "game/base/game_env.h"
#include "game/base/input/input_mgr.h"

namespace zb_skateboarding {
namespace {

// Takes the handler by value, so that it outlives a call in which it binds its own action anew.
int32_t Call(OrmoPtr<CActionFunctor> handler, ActionId action, const ActionArgs& args) {
    return handler ? handler->Invoke(action, args) : kEventPassed;
}

}  // namespace

void CInputAction::SetInputMgr(CInputMgr* manager) {
    m_manager = manager;
}

void CInputAction::SetHandlers(CActionFunctor* press, CActionFunctor* release) {
    m_press = press;
    m_release = release;
}

int32_t CInputAction::Trigger(ActionId action, const ActionArgs& args) {
    const Event& event = args.event;
    if (event.eventClass == CLASS_MENU || event.Is(CLASS_MOUSE, IEVENT_AXIS_DELTA_X))
        return Call(m_press, action, args);

    if (IsAxisEvent(event)) {
        if (HasData()) return Call(m_analog, action, args);
        if (std::abs(event.value) < kAxisAtRest) return Call(m_release, action, args);
        return std::abs(event.value) > kAxisPressed ? Call(m_press, action, args) : kEventPassed;
    }

    const OrmoPtr<CInputMgr> manager = m_manager.Lock();
    // A button marks itself pressed after its handlers have run, and released before them. An
    // action that is down here is thus held by another input: two keys for one action give one
    // press and one release.
    if (!manager || manager->IsActionDown(action)) return kEventPassed;
    if (event.eventType == IEVENT_BUTTON_DOWN) return Press(*manager, action, args);
    return event.eventType == IEVENT_BUTTON_UP ? Call(m_release, action, args) : kEventPassed;
}

int32_t CInputAction::Press(CInputMgr& manager, ActionId action, const ActionArgs& args) {
    const double delay = manager.GetActionDelay(action);
    if (delay == 0) return Call(m_press, action, args);
    manager.SetPending(action, m_press, args, Env().GetGameClock(), delay);
    // The handler hasn't run yet, so the press can't be reported as consumed.
    return kEventPassed;
}

double CInputAction::GetHeldTime(const ActionArgs& args) {
    return args.button ? args.button->GetHeldTime() : 0;
}

CInputAction& CActionMap::Bind(CInputMgr& manager, ActionId action, CActionFunctor* press, CActionFunctor* release) {
    CInputAction& reaction = *(m_actions[action] = CreateObject<CInputAction>());
    reaction.SetInputMgr(&manager);
    reaction.SetHandlers(press, release);
    return reaction;
}

}  // namespace zb_skateboarding
