/*
 * Follows the state of one input and turns its events into actions. A press first steps the
 * sequences that the input belongs to, then fires the input's own actions through the manager,
 * until something consumes it. The moment at which the pressed flag changes matters, since the
 * manager reads it while the handlers run.
 */
#include "game/base/input/input_button.h"

#include <algorithm>
#include <cmath>

#include "game/base/game_env.h"
#include "game/base/input/input_mgr.h"

namespace zb_skateboarding {

CInputCombo::CInputCombo(CInputMgr& manager, ActionId action, float seconds)
    : m_manager(&manager), m_action(action), m_seconds(seconds) {}

int32_t CInputCombo::OnButton(InputId input, const ActionArgs& args) {
    const OrmoPtr<CInputMgr> manager = m_manager.Lock();
    if (!manager || m_sequence.empty()) return kEventPassed;

    const double now = Env().GetGameClock();
    // The time runs from the first step: with 0.5 seconds, the last press must come within 0.5 of
    // the first, however the others are spaced. A late press starts over and may itself be the
    // first step.
    if (now - m_startTime > m_seconds) {
        m_nextStep = 0;
        if (std::exchange(m_completed, false)) ReleaseComboSlot(*manager);
    }
    if (m_sequence[m_nextStep] != input) return kEventPassed;
    if (m_nextStep == 0) m_startTime = now;
    if (++m_nextStep < m_sequence.size()) return kEventPassed;

    m_completed = true;
    m_nextStep = 0;
    return manager->DispatchAction(m_action, args);
}

void CInputCombo::ReleaseComboSlot(CInputMgr& manager) const {
    // Another sequence may have taken the slot since; its action stays.
    if (manager.GetComboActionId() == m_action) manager.SetComboActionId(kNoAction);
}

CInputButton::CInputButton(CInputMgr& manager, InputId id) : m_manager(&manager), m_id(id) {}

// A sequence such as up, up names its key twice. If it were held twice, one press would advance it
// two steps.
void CInputButton::AddCombo(CInputCombo& combo) {
    if (std::ranges::find(m_combos, &combo, &OrmoPtr<CInputCombo>::Get) == m_combos.end())
        m_combos.emplace_back(&combo);
}

int32_t CInputButton::OnEvent(const Event& event) {
    m_value = event.value;
    const ActionArgs args{event, this};
    if (event.eventClass == CLASS_MENU) return Fire(args);
    if (IsAxisEvent(event)) return OnAxis(args);

    switch (event.eventType) {
        case IEVENT_AXIS_DELTA_X: return Fire(args);
        case IEVENT_BUTTON_DOWN: {
            m_pressTime = Env().GetGameClock();
            const int32_t result = OnPress(args);
            // Only now, so that the handlers could see whether another input of their action was held.
            m_pressed = true;
            return result;
        }
        // Cleared first, so that the release gets through once no other input holds the action.
        case IEVENT_BUTTON_UP: m_pressed = false; return Fire(args);
        default: return kEventPassed;
    }
}

int32_t CInputButton::OnAxis(const ActionArgs& args) {
    const bool isSided = m_id.kind == kInputPadAxisNegative || m_id.kind == kInputPadAxisPositive;
    // Positive towards the button's own side: at -0.9 the negative side reads 0.9 and is pressed,
    // while the positive side reads -0.9 and lets the event pass.
    const float push = m_id.kind == kInputPadAxisNegative ? -m_value : m_value;
    const bool atRest = std::abs(push) < kAxisAtRest;
    if (atRest || (isSided && push < kAxisPressed)) {
        m_pressed = false;
        // A push of 0.5 is too weak to press but still reaches an analog handler. At rest both
        // sides fire, which brings the release.
        return atRest || push > 0 ? Fire(args) : kEventPassed;
    }
    if (!std::exchange(m_pressed, true)) m_pressTime = Env().GetGameClock();
    return OnPress(args);
}

int32_t CInputButton::OnPress(const ActionArgs& args) {
    return StepCombos(args) == kEventConsumed ? kEventConsumed : Fire(args);
}

int32_t CInputButton::StepCombos(const ActionArgs& args) {
    for (CInputCombo* combo : m_combos) {
        if (combo->OnButton(m_id, args) == kEventConsumed) return kEventConsumed;
    }
    return kEventPassed;
}

int32_t CInputButton::Fire(const ActionArgs& args) {
    const OrmoPtr<CInputMgr> manager = m_manager.Lock();
    for (const ActionId action : m_actions) {
        if (manager && manager->DispatchAction(action, args) == kEventConsumed) return kEventConsumed;
    }
    return kEventPassed;
}

double CInputButton::GetHeldTime() const {
    return Env().GetGameClock() - m_pressTime;
}

}  // namespace zb_skateboarding
