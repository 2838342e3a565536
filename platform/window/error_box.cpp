#include "platform/window/error_box.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/window/subsystem.h"

namespace platform {

bool ShowErrorBox(std::string_view caption, std::string_view text) {
    const std::string title(caption);
    const std::string message(text);
    std::fprintf(stderr, "%s: %s%s", title.c_str(), message.c_str(), message.ends_with('\n') ? "" : "\n");
    // Headless, the library would try every other video driver, and wait for a click that never comes. Without a
    // running video part no display has answered us, and one that answers late could hold the box for ever.
    return !IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
           SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace platform
