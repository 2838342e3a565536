/*
 * Gathers the changes of each open controller through an SDL event watch and hands them over in
 * batches. The watch picks out its own controller's events by instance id and queues them in
 * m_pending, and Read swaps that queue with the one the caller sees.
 */
#include "platform/window/gamepad.h"

#include <SDL.h>

#include <algorithm>

#include "platform/os/contract.h"

namespace platform {

std::vector<std::unique_ptr<CGamepad>> CGamepad::OpenAll() {
    // Keeps the part running while the devices are counted; each pad then holds it by its own
    // m_subsystem.
    const CSubsystem subsystem(CSubsystem::kGamepads);
    std::vector<std::unique_ptr<CGamepad>> pads;
    for (int index = 0; subsystem.IsRunning() && index < SDL_NumJoysticks(); ++index) {
        std::unique_ptr<CGamepad> pad(new CGamepad(index));
        // The id is still -1 when the device couldn't be opened.
        if (pad->m_id >= 0) pads.push_back(std::move(pad));
    }
    return pads;
}

CGamepad::CGamepad(int deviceIndex) {
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick) return;
    m_id = SDL_JoystickInstanceID(joystick);
    FindSticks(deviceIndex);
    // A watch sees each change, whether this pad's read or the window's poll makes the library notice it.
    SDL_AddEventWatch(Watch, this);
}

CGamepad::~CGamepad() {
    // Without an id there is neither a watch nor an open joystick. Otherwise the watch must go,
    // since it holds a pointer to this object.
    if (m_id < 0) return;
    SDL_DelEventWatch(Watch, this);
    SDL_JoystickClose(SDL_JoystickFromInstanceID(m_id));
}

/// Many controllers put a trigger between their sticks; the library knows which.
void CGamepad::FindSticks(int deviceIndex) {
    SDL_GameController* controller = SDL_IsGameController(deviceIndex) ? SDL_GameControllerOpen(deviceIndex) : nullptr;
    if (!controller) return;
    for (size_t index = 0; index < m_stickAxes.size(); ++index) {
        // SDL numbers left x, left y, right x and right y in a row, in the order of m_stickAxes.
        // An axis set to -1 matches no event.
        const auto bind =
            SDL_GameControllerGetBindForAxis(controller, SDL_GameControllerAxis(SDL_CONTROLLER_AXIS_LEFTX + index));
        m_stickAxes[index] = bind.bindType == SDL_CONTROLLER_BINDTYPE_AXIS ? bind.value.axis : -1;
    }
    SDL_GameControllerClose(controller);
}

std::string CGamepad::GetName() const {
    const char* name = SDL_JoystickName(SDL_JoystickFromInstanceID(m_id));
    return name ? name : "";
}

std::span<const PadEvent> CGamepad::Read() {
    ORMO_CHECK_MAIN_THREAD();
    SDL_JoystickUpdate();
    // The update comes first, so that its changes are in this batch. The swap lets both vectors
    // keep their memory.
    m_read.swap(m_pending);
    m_pending.clear();
    return m_read;
}

int CGamepad::Watch(void* self, SDL_Event* event) {
    CGamepad& pad = *static_cast<CGamepad*>(self);
    if (event->type == SDL_JOYAXISMOTION && event->jaxis.which == pad.m_id) {
        pad.OnAxis(event->jaxis.axis, event->jaxis.value);
    } else if (event->type == SDL_JOYHATMOTION && event->jhat.which == pad.m_id) {
        // Each direction is a bit, so a hat pushed up and right gives x = 1 and y = 1.
        const auto pushed = [event](int direction) { return int((event->jhat.value & direction) != 0); };
        pad.Keep(HatMoved{event->jhat.hat, pushed(SDL_HAT_RIGHT) - pushed(SDL_HAT_LEFT),
                          pushed(SDL_HAT_UP) - pushed(SDL_HAT_DOWN)});
    } else if ((event->type == SDL_JOYBUTTONDOWN || event->type == SDL_JOYBUTTONUP) &&
               event->jbutton.which == pad.m_id) {
        pad.Keep(PadButtonChanged{event->jbutton.button, event->type == SDL_JOYBUTTONDOWN});
    }
    return 0;
}

void CGamepad::OnAxis(int axis, int position) {
    // With axes {0, 1, 3, 4}, axis 4 is at index 3: stick 1, vertical. Axes that belong to no
    // stick, such as triggers, are dropped.
    const auto index = size_t(std::ranges::find(m_stickAxes, axis) - m_stickAxes.begin());
    if (index == m_stickAxes.size()) return;
    // The lowest position, -32768, divided by 32767 falls just below -1.
    const StickMoved moved{int(index / 2), index % 2 == 1, std::max(float(position) / SDL_JOYSTICK_AXIS_MAX, -1.0f)};

    // Sticks report far more often than frames are drawn, and must not crowd out the buttons.
    for (auto earlier = m_pending.rbegin(); earlier != m_pending.rend(); ++earlier) {
        StickMoved* stick = std::get_if<StickMoved>(&*earlier);
        // Looking back past a button or hat would move this change ahead of it.
        if (!stick) break;
        if (stick->stick == moved.stick && stick->vertical == moved.vertical) {
            *stick = moved;
            return;
        }
    }
    Keep(moved);
}

void CGamepad::Keep(const PadEvent& event) {
    // A full queue drops the newest change, though a stick that already has an entry after the
    // last button or hat still updates it.
    if (m_pending.size() < kBufferSize) m_pending.push_back(event);
}

}  // namespace platform
