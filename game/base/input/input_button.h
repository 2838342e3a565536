/// The inputs that the controls files bind, and the sequences that they take part in. Times are on the game clock.
#pragma once

#include <compare>
#include <vector>

#include "game/base/input/action_map.h"

namespace zb_skateboarding {

enum InputKind : uint32_t {
    kInputKey,
    kInputPadButton,
    kInputPadAxisNegative,
    kInputPadAxisPositive,
    kInputMouseButton,
    kInputMouseX,
    kInputMouseY,
    kInputMouseWheel,
    kInputAction,  ///< No input: an action's name in the same tables.
};

struct InputId {
    InputKind kind = kInputKey;
    uint32_t code = 0;

    auto operator<=>(const InputId&) const = default;
};

constexpr float kAxisAtRest = 0.0005f;
constexpr float kAxisPressed = 0.84f;

[[nodiscard]] inline bool IsAxisEvent(const Event& event) {
    return event.eventType == IEVENT_AXIS_POS_X || event.eventType == IEVENT_AXIS_POS_Y;
}

/// A sequence of inputs that fires an action when it is completed in time. A wrong input doesn't spoil an attempt.
class CInputCombo : public virtual IObject {
public:
    CInputCombo(CInputMgr& manager, ActionId action, float seconds);

    void AddStep(InputId input) { m_sequence.push_back(input); }
    /// Takes one press of `input`.
    int32_t OnButton(InputId input, const ActionArgs& args);

private:
    void ReleaseComboSlot(CInputMgr& manager) const;

    OrmoWeakPtr<CInputMgr> m_manager;
    ActionId m_action;
    float m_seconds;
    std::vector<InputId> m_sequence;
    size_t m_nextStep = 0;
    double m_startTime = 0;
    bool m_completed = false;
};

/// A key, a button, one side of a pad's axis, a mouse axis or the wheel.
class CInputButton : public virtual IObject {
public:
    CInputButton(CInputMgr& manager, InputId id);

    void AddAction(ActionId action) { m_actions.push_back(action); }
    void AddCombo(CInputCombo& combo);

    /// Follows the input's state, steps its combos and fires its actions until one is consumed.
    int32_t OnEvent(const Event& event);
    /// Forgets a press whose release will never arrive.
    void Clear() { m_pressed = false; }

    InputId GetId() const { return m_id; }
    [[nodiscard]] bool IsPressed() const { return m_pressed; }
    float GetValue() const { return m_value; }
    /// Seconds since the last press.
    double GetHeldTime() const;

private:
    int32_t OnAxis(const ActionArgs& args);
    int32_t OnPress(const ActionArgs& args);
    int32_t StepCombos(const ActionArgs& args);
    int32_t Fire(const ActionArgs& args);

    OrmoWeakPtr<CInputMgr> m_manager;
    InputId m_id;
    std::vector<ActionId> m_actions;
    std::vector<OrmoPtr<CInputCombo>> m_combos;
    bool m_pressed = false;
    float m_value = 0;
    double m_pressTime = 0;
};

}  // namespace zb_skateboarding
