/// Turns one player's device events into actions, and hands those to the action maps of its top layer.
///
/// An event goes to the buttons bound to its input; a button steps its combos and fires its actions; each action is
/// offered to the top layer's maps in order. Whoever consumes it ends that chain. Handlers may change the maps, the
/// layers and the bindings while they run. Every action that a caller names is an ActionId below kActionCount.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/container/safe_list.h"
#include "engine/core/event/event_subscription.h"
#include "game/base/input/input_button.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {

/// Where the pointer stands, read like a numeric pad: 1 2 3 forward, 4 0 5 level, 6 7 8 back.
using MouseDirection = int32_t;

class CInputMgr : public virtual IObject {
public:
    /// Listens to `eventClass` alone in a two-player game, else to keyboard, mouse and pads. With CLASS_GAMEPAD,
    /// `deviceNumber` picks the pad.
    bool Init(uint32_t eventClass, uint32_t deviceNumber);
    void Unregister();
    /// While blocked the manager swallows every event.
    void SetBlocked(bool blocked) { m_blocked = blocked; }
    uint32_t GetEventClassMask() const { return m_classMask; }

    /// Adds to the bindings what a controls file such as "controls.xml" binds. An unknown action is fatal.
    [[nodiscard]] bool LoadBindings(std::string_view fileName);
    /// Delays, layers, pending presses and the mouse stay.
    void ClearBindings();
    /// From now on `button` gets its input's events, after the buttons registered before it.
    void RegisterButton(CInputButton& button);
    void AddButtonToAction(ActionId action, CInputButton& button);
    void SetActionDelay(ActionId action, double seconds) {
        ORMO_CHECK_MSG(IsActionId(action), "action %d of %d", action, kActionCount);
        m_delays[action] = seconds;
    }
    double GetActionDelay(ActionId action) const {
        ORMO_CHECK_MSG(IsActionId(action), "action %d of %d", action, kActionCount);
        return m_delays[action];
    }
    /// Marks an action that a sequence fires, and that therefore is never held.
    void AddComboAction(ActionId action) {
        ORMO_CHECK_MSG(IsActionId(action), "action %d of %d", action, kActionCount);
        m_bindings[action].firedByCombo = true;
    }
    /// `action` is down while all of `parts` are.
    void AddHoldCombo(ActionId action, std::vector<ActionId> parts);
    /// Likewise, but a part that a sequence fires is down while it is the combo action id.
    void AddComboString(ActionId action, std::vector<ActionId> parts);
    /// Keeps the first eight characters.
    void SetKeyText(ActionId action, std::string_view text);
    std::string_view GetKeyText(int32_t action) const;

    /// A new top layer holding only `map`, which has the input to itself until the layer is popped.
    void PushActionMapLayer(CActionMap* map);
    void PopActionMapLayer();
    /// The layers that hold `map`, wherever they lie.
    void RemoveActionMapLayer(const CActionMap& map);
    /// To the top layer, which is made when there is none.
    void AddActionMap(CActionMap* map);
    /// From the top layer; also drops the pending presses of the map's actions.
    void RemoveActionMap(CActionMap* map);
    [[nodiscard]] bool IsActionMapActive(const CActionMap* map) const;
    /// Drops every layer and pending press, for a level that ends.
    void ClearLayers();

    int32_t OnEvent(const Event& event);
    int32_t DispatchAction(ActionId action, const ActionArgs& args);
    /// A delayed press runs in every update after its delay, until its map is removed.
    void SetPending(ActionId action, CActionFunctor* handler, const ActionArgs& args, double startTime, double delay);
    /// Runs the first pending press that is due.
    void Update(float seconds);
    /// Forgets what is held, for when the releases went elsewhere: to a menu, or to another window.
    void ReleaseButtons();

    /// `value` receives how far a plain action's input is pushed.
    [[nodiscard]] bool IsActionDown(ActionId action, float* value = nullptr) const;
    /// For a handler of `pressed`, whose button doesn't read as down yet: how many inputs make up `action` if that
    /// press completes it, else 0. Of several completed actions, the one with more inputs is the one that was meant.
    int32_t CountCompletingInputs(ActionId action, ActionId pressed) const;
    /// The longest that one of the action's inputs has been held; nothing when none is.
    std::optional<double> GetActionHoldTime(ActionId action) const;
    [[nodiscard]] bool IsLeftHeld() const { return IsHeld(kSteerLeft); }
    [[nodiscard]] bool IsRightHeld() const { return IsHeld(kSteerRight); }
    [[nodiscard]] bool IsForwardHeld() const { return IsHeld(kSteerForward); }
    [[nodiscard]] bool IsBackHeld() const { return IsHeld(kSteerBack); }
    /// The sequence that was completed last and still counts towards a combo string.
    void SetComboActionId(ActionId action) { m_comboAction = action; }
    ActionId GetComboActionId() const { return m_comboAction; }

    /// What prompts show for an action or a trick, in the button font.
    std::string GetKeyName(int32_t action) const;
    std::string GetControlText(int32_t trick) const;

    /// For the handlers of the mouse axes. An inactive mouse takes over the steering after fifty such events.
    MouseDirection OnMouseMove(const ActionArgs& args);
    void SetMouseActive(bool active);
    [[nodiscard]] bool IsMouseActive() const;
    MouseDirection GetMouseDeltaX() const { return IsMouseActive() ? m_mouseDirection : 0; }
    CVector3 GetMousePosition() const { return m_mousePosition; }
    void SetMousePosition(float x, float y);

private:
    using Layer = CSafeList<OrmoWeakPtr<CActionMap>>;
    using Buttons = CSafeList<OrmoPtr<CInputButton>>;

    struct Binding {
        std::vector<OrmoPtr<CInputButton>> buttons;
        std::optional<std::vector<ActionId>> holdCombo;
        std::optional<std::vector<ActionId>> comboString;
        std::string keyText;
        bool firedByCombo = false;
    };

    struct PendingPress {
        OrmoPtr<CActionFunctor> handler;
        ActionArgs args;
        double startTime = 0;
        double delay = 0;
    };

    [[nodiscard]] static constexpr bool IsActionId(int32_t action) { return action >= 0 && action < kActionCount; }
    [[nodiscard]] static bool Holds(const Layer& layer, const CActionMap& map);
    const std::optional<std::vector<ActionId>>& GetParts(ActionId action) const;
    [[nodiscard]] bool IsPartOf(ActionId part, ActionId whole, int depth) const;
    /// Nothing when the action is not down, taking `pressed` to be.
    std::optional<int32_t> CountDownInputs(ActionId action, ActionId pressed, int depth) const;
    std::string BuildKeyName(int32_t action, int depth) const;
    [[nodiscard]] bool IsHeld(SteeringDirection direction) const;
    [[nodiscard]] bool IsMousePointing(SteeringDirection direction) const;

    std::array<Binding, kActionCount> m_bindings;
    std::array<double, kActionCount> m_delays{};
    std::array<PendingPress, kActionCount> m_pending;
    SortedVectorMap<std::string, std::unique_ptr<Buttons>> m_routes;
    std::list<Layer> m_layers;  ///< The last is the top.
    ActionId m_comboAction = kNoAction;

    CVector3 m_mousePosition;
    MouseDirection m_mouseDirection = 0;
    int32_t m_mouseEventCount = 0;
    bool m_mouseActive = false;

    CEventSubscription m_subscription;
    uint32_t m_classMask = 0;
    uint32_t m_deviceFilter = 0;
    bool m_blocked = false;
};

}  // namespace zb_skateboarding
