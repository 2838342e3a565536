/*
 * Every event enters through OnEvent, which first notes which device is in use and where the
 * pointer is, then passes the event on as a call on menus. Menu events go by element or by
 * transition, key presses take their own path, and the remaining device events are looked up in a
 * table. The menu that takes input is called first and the registered ones after it. Keys typed
 * while a typing popup is opening are held back in order, and DeliverTypedAhead later replays or
 * drops them. Keys that are held back or dealt with leave a bit in m_handledButtons until
 * DropHandledKeys uses it up.
 */
#include "game/menu/sbmenu/menu_event_handler.h"

#include <cmath>
#include <utility>

#include "engine/gui/imenu_component.h"
#include "game/base/framework/controller_state.h"
#include "game/menu/sbmenu/menu_subsys.h"

namespace sbmenu {
namespace {

constexpr float kPadPushed = 0.5f;  // of a stick's reach, as far as the controllers count a stick pushed

// `operation` runs on the input menu, if there is one; `reachesRegistered` decides whether the
// registered menus get the same call.
struct DeviceRoute {
    uint32_t eventClass;
    uint32_t eventType;
    void (CMenuBase::*operation)(const Event&);
    bool reachesRegistered;
};

// Key presses have no row, since OnKeyDown may have to hold them back; a row here would deliver
// them a second time. The mouse reports each axis as an event of its own, so a diagonal move can
// call OnMouseMove twice.
constexpr DeviceRoute kDeviceRoutes[] = {
    {CLASS_MOUSE, IEVENT_AXIS_POS_X, &CMenuBase::OnMouseMove, false},
    {CLASS_MOUSE, IEVENT_AXIS_POS_Y, &CMenuBase::OnMouseMove, false},
    {CLASS_MOUSE, IEVENT_BUTTON_DOWN, &CMenuBase::OnMouseButtonDown, true},
    {CLASS_MOUSE, IEVENT_BUTTON_UP, &CMenuBase::OnMouseButtonUp, true},
    {CLASS_MOUSE, IEVENT_AXIS_DELTA_X, &CMenuBase::OnMouseWheel, false},
    {CLASS_KEYBOARD, IEVENT_BUTTON_UP, &CMenuBase::OnKeyUp, true},
    {CLASS_GAMEPAD, IEVENT_AXIS_POS_X, &CMenuBase::OnControllerAxisX, true},
    {CLASS_GAMEPAD, IEVENT_AXIS_POS_Y, &CMenuBase::OnControllerAxisY, true},
    {CLASS_GAMEPAD, IEVENT_BUTTON_DOWN, &CMenuBase::OnControllerButtonDown, false},
    {CLASS_GAMEPAD, IEVENT_BUTTON_UP, &CMenuBase::OnControllerButtonUp, false},
};

/// By index and holding each menu, since the call may change the list.
template <class Call>
void ForEachRegistered(const CMenuSubsys& subsys, Call call) {
    // The size is read again on each pass, so a menu that is registered during the walk is called
    // too.
    for (size_t i = 0; i < subsys.GetRegisteredMenus().size(); ++i) {
        const OrmoPtr<CMenuBase> menu = subsys.GetRegisteredMenus()[i];
        call(*menu);
    }
}

}  // namespace

void CMenuEventHandler::ListenToDevices() {
    m_devices.Subscribe({CLASS_MOUSE, CLASS_KEYBOARD, CLASS_GAMEPAD}, this, &CMenuEventHandler::OnEvent,
                        kHighestReceiverPriority);
}

// The device and the pointer are noted before any menu is called, so a menu that asks
// IsPointerInUse or GetPointer from its handler gets the state after this event.
int32_t CMenuEventHandler::OnEvent(const Event& event) {
    NoteDeviceUsed(event);
    // Transitions must be tested before the general menu branch, where OnElementEvent would take
    // one that carries an element for a rollover.
    if (event.Is(CLASS_MENU, MENU_TRANSITION_START) || event.Is(CLASS_MENU, MENU_TRANSITION_END)) {
        OnTransitionEvent(event);
    } else if (event.eventClass == CLASS_MENU) {
        return OnElementEvent(event);
    } else if (event.Is(CLASS_KEYBOARD, IEVENT_BUTTON_DOWN)) {
        OnKeyDown(event);
    } else if (event.Is(CLASS_MOUSE, IEVENT_AXIS_POS_X)) {
        m_pointerX = event.value;
        ++m_pointerMoves;
    } else if (event.Is(CLASS_MOUSE, IEVENT_AXIS_POS_Y)) {
        m_pointerY = event.value;
        ++m_pointerMoves;
    }
    for (const DeviceRoute& route : kDeviceRoutes) {
        if (!event.Is(route.eventClass, route.eventType)) continue;
        const auto call = [&](CMenuBase& menu) { (menu.*route.operation)(event); };
        if (const auto top = m_subsys.GetInputMenu()) call(*top);
        if (route.reachesRegistered) ForEachRegistered(m_subsys, call);
    }
    return kEventPassed;
}

// Key releases and slight stick movements change nothing. A pad axis at -0.6 switches away from
// the pointer, since its size counts and not its sign, while one at 0.3 doesn't.
void CMenuEventHandler::NoteDeviceUsed(const Event& event) {
    const bool isPadAxis = event.eventType == IEVENT_AXIS_POS_X || event.eventType == IEVENT_AXIS_POS_Y;
    if (event.eventClass == CLASS_MOUSE) {
        m_pointerInUse = true;
    } else if (event.Is(CLASS_KEYBOARD, IEVENT_BUTTON_DOWN) || event.Is(CLASS_GAMEPAD, IEVENT_BUTTON_DOWN)) {
        m_pointerInUse = false;
    } else if (event.eventClass == CLASS_GAMEPAD && isPadAxis && std::abs(event.value) >= kPadPushed) {
        m_pointerInUse = false;
    }
}

void CMenuEventHandler::OnKeyDown(const Event& event) {
    if (m_subsys.IsOpeningTypedPopup()) {
        // Typed for the popup, which is being made or faded in: nothing under it, and no menu action, takes it.
        m_typedAhead.push_back(event);
        m_handledButtons |= sbinput::GetKeyButtonBit(event.elementID);
        return;
    }
    // Held keys go first, or this key would overtake those typed before it.
    DeliverTypedAhead();
    HandleKeyDown(event);
}

// The list is emptied before the keys are handled, so a menu's reaction to one can't have the same
// keys delivered twice. If the popup isn't ready they are lost, so call this only once it has
// stopped opening.
void CMenuEventHandler::DeliverTypedAhead() {
    if (m_typedAhead.empty()) return;
    const std::vector<Event> typed = std::exchange(m_typedAhead, {});
    if (!m_subsys.IsTypedPopupReady()) return;
    for (const Event& event : typed) HandleKeyDown(event);
}

void CMenuEventHandler::HandleKeyDown(const Event& event) {
    const OrmoPtr<CMenuBase> top = m_subsys.GetInputMenu();
    // Only the input menu's answer marks the key as handled; what the registered menus return is
    // ignored.
    if (top && top->OnKeyDown(event)) m_handledButtons |= sbinput::GetKeyButtonBit(event.elementID);
    ForEachRegistered(m_subsys, [&](CMenuBase& menu) { menu.OnKeyDown(event); });
}

// Each mark works once. With buttons 0b0110 pressed and 0b0010 handled, this returns 0b0100 and
// clears the handled bit; a mark whose button isn't in `pressed` stays for a later call.
uint32_t CMenuEventHandler::DropHandledKeys(uint32_t pressed) {
    const uint32_t handled = pressed & m_handledButtons;
    m_handledButtons &= ~handled;
    return pressed & ~handled;
}

void CMenuEventHandler::ShowPointerTo(IGameObject& root) const {
    const OrmoPtr<IMenuComponent> menu = root.GetComponent<IMenuComponent>();
    if (menu && m_pointerX && m_pointerY) menu->PlacePointer(*m_pointerX, *m_pointerY);
}

std::optional<ScreenPoint> CMenuEventHandler::GetPointer() const {
    if (!m_pointerX || !m_pointerY) return std::nullopt;
    return ScreenPoint{*m_pointerX, *m_pointerY};
}

int32_t CMenuEventHandler::OnElementEvent(const Event& event) {
    const OrmoPtr<IGameObject> element = QueryPtr<IGameObject>(event.object1);
    if (!element) return kEventPassed;
    // Consumed before any menu is called, registered ones included.
    if (m_subsys.IsElementIgnored(element)) return kEventConsumed;

    const auto call = [&](CMenuBase& menu) {
        if (event.eventType == MENU_ELEMENT_BUTTON_DOWN) {
            menu.OnElementSelect(*element);
        } else if (event.eventType == MENU_ELEMENT_CLICK) {
            menu.Click(*element);
        } else {
            // Every other element event counts as a rollover, and only MENU_ELEMENT_ENTER as
            // entering.
            menu.OnElementRollover({*element, event.eventType == MENU_ELEMENT_ENTER, true});
        }
    };
    if (const auto top = m_subsys.GetInputMenu()) call(*top);
    ForEachRegistered(m_subsys, call);
    return kEventPassed;
}

void CMenuEventHandler::OnTransitionEvent(const Event& event) {
    const auto call = [&](CMenuBase& menu) {
        event.eventType == MENU_TRANSITION_START ? menu.OnTransitionStart() : menu.OnTransitionEnd();
    };
    // The top menu itself, not the input menu: a menu that is inactive or has to wait must still
    // learn that its transition started or ended.
    if (const auto top = m_subsys.GetTopMenu()) call(*top);
    ForEachRegistered(m_subsys, call);
}

}  // namespace sbmenu
