#include "platform/window/subsystem.h"

#include <SDL.h>

#include <string_view>

#include "platform/os/contract.h"

namespace platform {
namespace {

/// The drivers that keep windows in memory, for runs that nobody watches.
bool IsHeadlessDriver(std::string_view name) {
    return name == "offscreen" || name == "dummy";
}

std::string_view GetRequestedVideoDriver() {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver ? driver : "";
}

std::string DescribeMissingDisplay(std::string_view requested) {
    std::string displays;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(variable);
        if (value && *value) displays += std::string(displays.empty() ? "" : " ") + variable + "=" + value;
    }
    std::string why = "No window can be shown: ";
    if (!requested.empty())
        why += "the video driver SDL_VIDEODRIVER=" + std::string(requested) + " did not start, and ";
    why += displays.empty() ? "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)"
                            : "no display answers at " + displays;
    return why + ". SDL_VIDEODRIVER=offscreen runs the game without one.";
}

}  // namespace

CSubsystem::CSubsystem(Part part) {
    ORMO_CHECK_MAIN_THREAD();
    if (IsHeadless()) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const uint32_t flags = part == kVideo ? SDL_INIT_VIDEO : SDL_INIT_GAMECONTROLLER;
    const bool started = SDL_InitSubSystem(flags) == 0;
    if (part != kVideo) {
        if (started) m_flags = flags;
        return;
    }
    // Where no display answers, the library falls back on a window in memory, which nobody would ever see: that
    // one is taken only when it was asked for.
    const std::string_view requested = GetRequestedVideoDriver();
    const char* current = started ? SDL_GetCurrentVideoDriver() : nullptr;
    if (started && (!requested.empty() || !current || !IsHeadlessDriver(current))) {
        m_flags = flags;
        return;
    }
    if (started) SDL_QuitSubSystem(flags);
    m_error = DescribeMissingDisplay(requested);
}

CSubsystem::~CSubsystem() {
    if (IsRunning()) SDL_QuitSubSystem(m_flags);
}

bool IsHeadless() {
    const char* current = SDL_GetCurrentVideoDriver();
    return IsHeadlessDriver(current ? current : GetRequestedVideoDriver());
}

}  // namespace platform
