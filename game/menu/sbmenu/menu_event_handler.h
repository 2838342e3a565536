/// Turns the input devices' events, and the GUI events of the scenes that it listens to, into calls on the top menu and
/// on the registered ones.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/event/event_subscription.h"
#include "engine/render/core/icamera.h"
#include "game/menu/sbmenu/fwd.h"

namespace sbmenu {

class CMenuEventHandler : public virtual IEventReceiver {
public:
    explicit CMenuEventHandler(CMenuSubsys& subsys) : m_subsys(subsys) {}

    void ListenToDevices();
    /// Consumes only the events of ignored elements.
    int32_t OnEvent(const Event& event) override;

    /// Hands the keys typed while a popup that takes typing was on its way to it, in order, once it takes input; drops
    /// them when it never came or has gone again.
    void DeliverTypedAhead();
    /// `pressed`, the keyboard's controller buttons, without those whose keys the top menu has dealt with.
    uint32_t DropHandledKeys(uint32_t pressed);
    /// Tells a scene that is being shown where the pointer is, so that it takes a click there. The mouse reports
    /// only the coordinate that changes, so a scene would otherwise look for it at 0 on the other axis until that one
    /// moved too. Nothing is highlighted until the pointer moves, or the menu looks under it for the mouse's player.
    void ShowPointerTo(IGameObject& root) const;
    /// The mouse has been used since the keys or a pad last were. Then what comes under the still pointer is lit as if
    /// the pointer had moved there; otherwise the keys' focus keeps the light.
    [[nodiscard]] bool IsPointerInUse() const { return m_pointerInUse; }
    /// In the window's pixels; empty until the mouse has reported both coordinates.
    std::optional<ScreenPoint> GetPointer() const;
    /// Counts the moves that the mouse has reported, so that a menu can tell whether the pointer has moved since.
    uint64_t CountPointerMoves() const { return m_pointerMoves; }

private:
    void OnKeyDown(const Event& event);
    void HandleKeyDown(const Event& event);
    void NoteDeviceUsed(const Event& event);
    int32_t OnElementEvent(const Event& event);
    void OnTransitionEvent(const Event& event);

    CMenuSubsys& m_subsys;
    CEventSubscription m_devices;
    uint32_t m_handledButtons = 0;
    std::vector<Event> m_typedAhead;
    std::optional<float> m_pointerX;  ///< In the window's pixels, since the mouse last reported it.
    std::optional<float> m_pointerY;
    bool m_pointerInUse = false;
    uint64_t m_pointerMoves = 0;
};

}  // namespace sbmenu
