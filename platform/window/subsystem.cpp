#include "platform/window/subsystem.h"

#include <SDL.h>

#include <string_view>

#include "platform/os/contract.h"

namespace platform {

CSubsystem::CSubsystem(Part part) {
    ORMO_CHECK_MAIN_THREAD();
    if (IsHeadless()) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const uint32_t flags = part == kVideo ? SDL_INIT_VIDEO : SDL_INIT_GAMECONTROLLER;
    if (SDL_InitSubSystem(flags) == 0) m_flags = flags;
}

CSubsystem::~CSubsystem() {
    if (IsRunning()) SDL_QuitSubSystem(m_flags);
}

bool IsHeadless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
    const std::string_view name = driver ? driver : "";
    return name == "offscreen" || name == "dummy";
}

}  // namespace platform
