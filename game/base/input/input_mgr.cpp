/*
 * Routes device events to the buttons bound to them, and the buttons' actions to the action maps
 * of the top layer. OnEvent finds the buttons by event class and input code; they call back into
 * DispatchAction, whose handlers may ask which actions are down. The bindings hold what belongs to
 * each action: its buttons, its parts if it is a combination, and its text for prompts. Delayed
 * presses wait in one slot for each action until Update calls them. Mouse steering keeps its own
 * position and direction beside this path.
 */
#include "game/base/input/input_mgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/event/event_manager.h"
#include "engine/render/core/icamera.h"
#include "engine/render/device/irender_target.h"
#include "game/base/game_env.h"
#include "game/base/input/key_names.h"
#include "game/base/tricks/trick_manager.h"
#include "game/base/util/game_util.h"

namespace zb_skateboarding {
namespace {

constexpr size_t kMaxKeyText = 8;
// The parts of these actions are kept as combo strings, which may contain sequences; those of
// other actions are kept as hold combos.
constexpr IdRange kComboStringActions{ACTION_SKATER_STATE_NOSEBLUNT_GRIND_COMBO,
                                      ACTION_SKATER_STATE_UNIQUE_GRIND_COMBO};
constexpr IdRange kActions{1, kActionCount - 1};
/// Combos are made of other combos; a controls file that makes one a part of itself must not recurse for ever.
constexpr int kMaxComboDepth = 8;
/// A sequence has at least two presses, and outweighs any two inputs that are merely held.
constexpr int32_t kInputsOfASequence = 3;

// Mouse steering, in pixels.
constexpr float kMouseCentreX = 320;
constexpr float kMouseCentreY = 240;
// With the centre at 320, left begins below 300 and right above 340.
constexpr float kMouseDeadZoneX = 20;
// In a view 480 high, forward is a y under 150 and back a y over 330.
constexpr float kMouseMarginY = 150;
constexpr int32_t kMouseEventsToTakeOver = 50;

constexpr uint32_t ClassBit(uint32_t eventClass) {
    // A shift by 32 or more is undefined, so such a class gets no bit and matches no mask.
    return eventClass < 32 ? 1u << eventClass : 0;
}

/// Buttons are filed under the key of their input's down event, whichever of its events arrives.
std::string MakeRouteKey(uint32_t eventClass, uint32_t code) {
    return MakeEventKey({.eventClass = eventClass, .eventType = IEVENT_BUTTON_DOWN, .elementID = code});
}

uint32_t GetEventClassOf(InputKind kind) {
    if (kind == kInputKey) return CLASS_KEYBOARD;
    // Leans on the order of InputKind: the pad's kinds lie between the key and the mouse's kinds.
    return kind <= kInputPadAxisPositive ? CLASS_GAMEPAD : CLASS_MOUSE;
}

/// The code of the input that an event comes from.
std::optional<uint32_t> GetInputCode(const Event& event) {
    const bool isButton = event.eventType == IEVENT_BUTTON_DOWN || event.eventType == IEVENT_BUTTON_UP;
    if (event.eventClass == CLASS_GAMEPAD && IsAxisEvent(event)) {
        const uint32_t stickCount = (kPadInputCount - kFirstPadAxis) / 2;
        // Each stick has two codes, X then Y: the Y axis of stick 1 is kFirstPadAxis + 3. This
        // needs the event types of X and Y to be 0 and 1.
        if (event.elementID < stickCount) return kFirstPadAxis + 2 * event.elementID + event.eventType;
    } else if (event.eventClass == CLASS_MOUSE) {
        if (IsAxisEvent(event)) return kMouseCodeX + event.eventType;
        if (event.eventType == IEVENT_AXIS_DELTA_X) return kMouseCodeWheel;
        // The axes' codes begin at kMouseCodeX, so a button numbered that high would be taken for
        // an axis.
        if (isButton && event.elementID < kMouseCodeX) return event.elementID;
    } else if (isButton) {
        return event.elementID;
    }
    return std::nullopt;
}

float GetViewHeight() {
    const IRenderTarget* target = Env().GetRenderTarget();
    return target ? static_cast<float>(target->GetHeight()) : 2 * kMouseCentreY;
}

}  // namespace

bool CInputMgr::Init(uint32_t eventClass, uint32_t deviceNumber) {
    std::vector<uint32_t> classes{CLASS_KEYBOARD, CLASS_MOUSE, CLASS_GAMEPAD};
    // A lone player has the keyboard, the mouse and the pad together; `eventClass` narrows the
    // choice when there are more players.
    if (eventClass != CLASS_UNKNOWN && Env().GetPlayerCount() != 1) classes = {eventClass};
    m_classMask = 0;
    for (const uint32_t listened : classes) m_classMask |= ClassBit(listened);

    if (m_classMask == ClassBit(CLASS_GAMEPAD)) {
        const auto pad = GetSystemPtr<CEventManager>()->FindEventSource(CLASS_GAMEPAD, deviceNumber);
        // OnEvent takes 0 as no filter, so when no such pad is found, none is singled out.
        m_deviceFilter = pad ? pad->GetIdentity() : 0;
    }
    m_subscription.Subscribe(classes, this);
    SetMouseActive(m_classMask & ClassBit(CLASS_MOUSE));
    // In a view 480 high the centre points in no direction, so nothing steers until the mouse
    // moves.
    SetMousePosition(kMouseCentreX, kMouseCentreY);
    return true;
}

void CInputMgr::Unregister() {
    m_subscription.Cancel();
}

void CInputMgr::ClearBindings() {
    m_bindings = {};
    m_routes.Clear();
}

void CInputMgr::RegisterButton(CInputButton& button) {
    // The key leaves out the input's kind, so two sides of an axis with the same code share a
    // list, and both get the event unless the first consumes it.
    auto& buttons = m_routes[MakeRouteKey(GetEventClassOf(button.GetId().kind), button.GetId().code)];
    if (!buttons) buttons = std::make_unique<Buttons>();
    buttons->Append(&button);
}

void CInputMgr::AddButtonToAction(ActionId action, CInputButton& button) {
    ORMO_CHECK_MSG(IsActionId(action), "action %d of %d", action, kActionCount);
    m_bindings[action].buttons.emplace_back(&button);
}

void CInputMgr::AddHoldCombo(ActionId action, std::vector<ActionId> parts) {
    ORMO_CHECK_MSG(IsActionId(action), "action %d of %d", action, kActionCount);
    // The first list stays, even an empty one, and later ones are ignored.
    if (!m_bindings[action].holdCombo) m_bindings[action].holdCombo = std::move(parts);
}

void CInputMgr::AddComboString(ActionId action, std::vector<ActionId> parts) {
    ORMO_CHECK_MSG(IsActionId(action), "action %d of %d", action, kActionCount);
    if (!m_bindings[action].comboString) m_bindings[action].comboString = std::move(parts);
}

void CInputMgr::SetKeyText(ActionId action, std::string_view text) {
    ORMO_CHECK_MSG(IsActionId(action), "action %d of %d", action, kActionCount);
    // Cut to eight characters: "A,B,C,D,E" becomes "A,B,C,D,".
    m_bindings[action].keyText = text.substr(0, kMaxKeyText);
}

std::string_view CInputMgr::GetKeyText(int32_t action) const {
    return kActions.Contains(action) ? m_bindings[action].keyText : std::string_view();
}

void CInputMgr::PushActionMapLayer(CActionMap* map) {
    // Covers the layers below, whose maps get no actions until this layer is gone.
    m_layers.emplace_back().Append(map);
}

void CInputMgr::PopActionMapLayer() {
    if (!m_layers.empty()) m_layers.pop_back();
}

void CInputMgr::RemoveActionMapLayer(const CActionMap& map) {
    // Takes the whole layer, wherever it lies in the stack, along with the other maps in it.
    std::erase_if(m_layers, [&](const Layer& layer) { return Holds(layer, map); });
}

void CInputMgr::AddActionMap(CActionMap* map) {
    if (m_layers.empty()) m_layers.emplace_back();
    m_layers.back().Append(map);
}

void CInputMgr::RemoveActionMap(CActionMap* map) {
    if (!map) return;
    // Looks in the top layer alone, and sweeps out maps that have died as well.
    if (!m_layers.empty())
        m_layers.back().RemoveAll([map](const auto& held) { return held.IsExpired() || held.Lock() == map; });
    // A delayed press holds its own handler and would still be called after the map has gone. The
    // slots go by action, so a press that another map left there is dropped too.
    for (const auto& [action, reaction] : map->GetActions()) m_pending[action] = {};
}

bool CInputMgr::IsActionMapActive(const CActionMap* map) const {
    return map && !m_layers.empty() && Holds(m_layers.back(), *map);
}

bool CInputMgr::Holds(const Layer& layer, const CActionMap& map) {
    return std::ranges::any_of(layer.Items(), [&](const auto& held) { return held.Lock() == &map; });
}

void CInputMgr::ClearLayers() {
    m_layers.clear();
    m_pending = {};
    m_comboAction = kNoAction;
}

int32_t CInputMgr::OnEvent(const Event& event) {
    if (m_blocked) return kEventConsumed;
    if (m_deviceFilter != 0 && event.deviceID != m_deviceFilter) return kEventPassed;
    // The keyboard gets past the class mask, though not past the device filter.
    if (event.eventClass != CLASS_KEYBOARD && !(m_classMask & ClassBit(event.eventClass))) return kEventPassed;

    const std::optional<uint32_t> code = GetInputCode(event);
    const auto* buttons = code ? m_routes.Find(MakeRouteKey(event.eventClass, *code)) : nullptr;
    if (!buttons) return kEventPassed;
    for (const auto button : **buttons) {
        if (button->OnEvent(event) == kEventConsumed) return kEventConsumed;
    }
    return kEventPassed;
}

int32_t CInputMgr::DispatchAction(ActionId action, const ActionArgs& args) {
    if (m_layers.empty()) return kEventPassed;
    for (const auto held : m_layers.back()) {
        const OrmoPtr<CActionMap> map = held.Lock();
        const OrmoPtr<CInputAction>* found = map ? map->GetActions().Find(action) : nullptr;
        // A copy, since the handler may bind the action anew.
        const OrmoPtr<CInputAction> reaction = found ? *found : nullptr;
        if (reaction && reaction->Trigger(action, args) == kEventConsumed) return kEventConsumed;
    }
    return kEventPassed;
}

void CInputMgr::SetPending(ActionId action, CActionFunctor* handler, const ActionArgs& args, double startTime,
                           double delay) {
    ORMO_CHECK_MSG(IsActionId(action), "action %d of %d", action, kActionCount);
    // One slot for each action: a new press replaces the one that waits and starts the delay
    // again.
    m_pending[action] = {handler, args, startTime, delay};
}

void CInputMgr::Update(float) {
    const double now = Env().GetGameClock();
    const auto due = std::ranges::find_if(
        m_pending, [now](const PendingPress& press) { return press.handler && now - press.startTime > press.delay; });
    if (due == m_pending.end()) return;
    // A copy, since the handler may remove its map, and RemoveActionMap then empties this slot.
    const PendingPress press = *due;
    press.handler->Invoke(static_cast<ActionId>(due - m_pending.begin()), press.args);
}

void CInputMgr::ReleaseButtons() {
    for (const auto& [route, buttons] : m_routes) {
        // No release handler is called; the buttons just count as up from here on.
        for (CInputButton* button : buttons->Items()) button->Clear();
    }
}

bool CInputMgr::IsActionDown(ActionId action, float* value) const {
    ORMO_CHECK_MSG(IsActionId(action), "action %d of %d", action, kActionCount);
    const auto& buttons = m_bindings[action].buttons;
    const auto pressed = std::ranges::find_if(buttons, &CInputButton::IsPressed);
    // The value comes from a button of the action itself. When just its parts are held, `value`
    // stays as the caller set it.
    if (value && pressed != buttons.end()) *value = (*pressed)->GetValue();
    // With kNoAction, no input is counted ahead of its pressed mark, so during a press this tells
    // whether another input holds the action.
    return CountDownInputs(action, kNoAction, 0).has_value();
}

// Counts the inputs of `action` as if `pressed` were already down, since its button isn't marked
// until the handlers have run. For a hold combo of left and grind with left held, a press of grind
// gives 1 + 1 = 2, while the grind action alone gives 1. The result is 0 when `pressed` has no
// share in the action or another part is missing.
int32_t CInputMgr::CountCompletingInputs(ActionId action, ActionId pressed) const {
    ORMO_CHECK_MSG(IsActionId(action), "action %d of %d", action, kActionCount);
    if (action != pressed && !IsPartOf(pressed, action, 0)) return 0;
    return CountDownInputs(action, pressed, 0).value_or(0);
}

const std::optional<std::vector<ActionId>>& CInputMgr::GetParts(ActionId action) const {
    return kComboStringActions.Contains(action) ? m_bindings[action].comboString : m_bindings[action].holdCombo;
}

bool CInputMgr::IsPartOf(ActionId part, ActionId whole, int depth) const {
    const auto& parts = GetParts(whole);
    return parts && depth < kMaxComboDepth && std::ranges::any_of(*parts, [&](ActionId inner) {
               return inner == part || IsPartOf(part, inner, depth + 1);
           });
}

// An empty result means that the action isn't down. The callers with a `pressed` action have it
// counted as down whatever its buttons say.
std::optional<int32_t> CInputMgr::CountDownInputs(ActionId action, ActionId pressed, int depth) const {
    const Binding& binding = m_bindings[action];
    const bool isString = kComboStringActions.Contains(action);
    if (action == pressed && action != kNoAction) return binding.firedByCombo ? kInputsOfASequence : 1;
    // A completed sequence leaves nothing held, so its action can't be found down afterwards. A
    // string may still be, through its parts.
    if (depth == kMaxComboDepth || (binding.firedByCombo && !isString)) return std::nullopt;

    const auto& parts = GetParts(action);
    if (!parts) {
        const bool isDown = !isString && std::ranges::any_of(binding.buttons, &CInputButton::IsPressed);
        return isDown ? std::optional(1) : std::nullopt;
    }
    int32_t inputs = 0;
    for (const ActionId part : *parts) {
        // A sequence within a string counts for as long as it is the one in the combo slot. With
        // it there and one more key held, the string comes to 3 + 1 = 4.
        const bool isLastSequence = isString && m_bindings[part].firedByCombo && part == m_comboAction;
        const auto count = isLastSequence ? kInputsOfASequence : CountDownInputs(part, pressed, depth + 1);
        // One part that isn't down undoes the whole.
        if (!count) return std::nullopt;
        inputs += *count;
    }
    return inputs;
}

std::optional<double> CInputMgr::GetActionHoldTime(ActionId action) const {
    ORMO_CHECK_MSG(IsActionId(action), "action %d of %d", action, kActionCount);
    if (m_bindings[action].firedByCombo) return std::nullopt;
    std::optional<double> longest;
    for (const CInputButton* button : m_bindings[action].buttons) {
        // Of two keys held for 0.2 and 1.5 seconds, 1.5 counts. With nothing pressed the result is
        // empty, not 0.
        if (button->IsPressed()) longest = std::max(longest.value_or(0), button->GetHeldTime());
    }
    return longest;
}

bool CInputMgr::IsHeld(SteeringDirection direction) const {
    // Indexed by SteeringDirection, so the order must be the same.
    constexpr ActionId kActionOf[] = {ACTION_SKATER_STATE_LEFT, ACTION_SKATER_STATE_RIGHT, ACTION_SKATER_STATE_FORWARD,
                                      ACTION_SKATER_STATE_BACK};
    const auto allows = [direction](const OrmoWeakPtr<CActionMap>& held) {
        const OrmoPtr<CActionMap> map = held.Lock();
        return map && map->AllowsDirection(direction);
    };
    // One live map that allows the direction is enough.
    if (m_layers.empty() || std::ranges::none_of(m_layers.back().Items(), allows)) return false;
    return IsActionDown(kActionOf[direction]) || IsMousePointing(direction);
}

bool CInputMgr::IsMousePointing(SteeringDirection direction) const {
    if (!IsMouseActive()) return false;
    const float x = std::abs(m_mousePosition.x);
    const float y = std::abs(m_mousePosition.y);
    switch (direction) {
        case kSteerLeft: return x < kMouseCentreX - kMouseDeadZoneX;
        case kSteerRight: return x > kMouseCentreX + kMouseDeadZoneX;
        case kSteerForward: return y < kMouseMarginY;
        default: return y > GetViewHeight() - kMouseMarginY;
    }
}

MouseDirection CInputMgr::OnMouseMove(const ActionArgs& args) {
    // The fiftieth event since the last SetMouseActive lets the mouse steer, so a slight nudge
    // doesn't take over.
    if (!IsMouseActive() && ++m_mouseEventCount >= kMouseEventsToTakeOver) SetMouseActive(true);
    if (!IsMouseActive()) return 0;
    // The event type serves as the index into the position, which needs X to be 0 and Y to be 1.
    if (IsAxisEvent(args.event)) m_mousePosition[static_cast<int>(args.event.eventType)] = std::abs(args.event.value);

    // Rows run from forward to back, columns from left to right, and 0 is the middle. In a view
    // 480 high, x 400 and y 240 fall in the middle row and the right column, which gives 5.
    constexpr MouseDirection kDirections[3][3] = {{1, 2, 3}, {4, 0, 5}, {6, 7, 8}};
    const auto third = [this](SteeringDirection first, SteeringDirection last) {
        return IsMousePointing(first) ? 0 : IsMousePointing(last) ? 2 : 1;
    };
    return m_mouseDirection = kDirections[third(kSteerForward, kSteerBack)][third(kSteerLeft, kSteerRight)];
}

void CInputMgr::SetMouseActive(bool active) {
    m_mouseActive = active;
    m_mouseEventCount = 0;
}

bool CInputMgr::IsMouseActive() const {
    // Both are needed: with the switch off, the flag keeps its state but the mouse doesn't steer.
    return m_mouseActive && Env().GetSwitches().mouse;
}

void CInputMgr::SetMousePosition(float x, float y) {
    m_mousePosition = {x, y, 0};
    m_mouseDirection = 0;
}

std::string CInputMgr::GetKeyName(int32_t action) const {
    return BuildKeyName(action, 0);
}

std::string CInputMgr::BuildKeyName(int32_t action, int depth) const {
    const std::string_view own = GetKeyText(action);
    if (!own.empty()) return std::string(own == " " ? "s" : own);
    // The range test comes first, as it keeps an `action` outside the table from being used as an
    // index. Hold combos aren't put together here, since they are given their text when they are
    // loaded.
    if (!kComboStringActions.Contains(action) || !m_bindings[action].comboString || depth == kMaxComboDepth) return {};

    std::string text;
    for (const ActionId& part : *m_bindings[action].comboString) {
        // A part that begins with the key which the previous one ended on doesn't repeat it.
        const std::string partText = BuildKeyName(part, depth + 1);
        // `text` ends in a separator by now, so its last key is the second character from the end.
        // After "U,D," a part "D,G" loses its first two characters, and the whole reads "U,D,G".
        const bool repeats = text.size() > 1 && partText.starts_with(text[text.size() - 2]);
        // A part of a single character is cut to nothing; without the limit, substr would throw.
        text += repeats ? partText.substr(std::min<size_t>(2, partText.size())) : partText;
        // A plus follows a part that is itself a hold combo, a comma any other, and the last part
        // gets neither.
        if (&part != &m_bindings[action].comboString->back()) text += m_bindings[part].holdCombo ? '+' : ',';
    }
    return text;
}

std::string CInputMgr::GetControlText(int32_t trick) const {
    const std::string keys = GetKeyName(CTrickManager::GetTrickAction(trick));
    const ActionId modifier = CTrickManager::GetTrickModifierAction(trick);
    if (!modifier) return keys;
    // A direction held with the key comes first, as the hold combos name it: the noseslide is left and the grind key.
    const bool steers = modifier == ACTION_SKATER_STATE_LEFT || modifier == ACTION_SKATER_STATE_RIGHT ||
                        modifier == ACTION_SKATER_STATE_FORWARD || modifier == ACTION_SKATER_STATE_BACK;
    // For a key K, the direction L gives "L+K", while a modifier M that doesn't steer gives "K+M".
    return steers ? GetKeyName(modifier) + '+' + keys : keys + '+' + GetKeyName(modifier);
}

}  // namespace zb_skateboarding
