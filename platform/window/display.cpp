/*
 * Lists the displays that SDL knows, each with a windowed mode and its full-screen sizes at two
 * depths, while holding the video part running.
 */
#include "platform/window/display.h"

#include <SDL.h>

#include <set>

#include "platform/window/subsystem.h"

namespace platform {
namespace {

std::optional<Adapter> DescribeDisplay(int display) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return std::nullopt;
    const char* name = SDL_GetDisplayName(display);
    Adapter adapter{name ? name : "", {{mode.w, mode.h, 32, false}}};

    // A full-screen picture is scaled to the desktop, so the classic sizes work on every display.
    std::set<std::pair<int, int>> sizes = {{640, 480}, {800, 600}};
    for (int index = 0; index < SDL_GetNumDisplayModes(display); ++index) {
        if (SDL_GetDisplayMode(display, index, &mode) == 0) sizes.emplace(mode.w, mode.h);
    }
    // The set drops sizes that differ only in refresh rate, and sorts by width, then height. A
    // display whose only mode is 1920 x 1080 gets three sizes, so 1 + 3 * 2 = 7 modes.
    for (const auto& [width, height] : sizes) {
        for (const int depth : {16, 32}) adapter.modes.push_back({width, height, depth, true});
    }
    return adapter;
}

}  // namespace

std::optional<std::vector<Adapter>> EnumerateAdapters(std::string& error) {
    const CSubsystem video(CSubsystem::kVideo);
    if (!video.IsRunning()) {
        error = video.GetError();
        return std::nullopt;
    }
    std::vector<Adapter> adapters;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        // A display without a desktop mode is left out, so an index here can differ from SDL's.
        if (auto adapter = DescribeDisplay(display)) adapters.push_back(std::move(*adapter));
    }
    return adapters;
}

}  // namespace platform
