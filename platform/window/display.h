/// The displays and the picture sizes that they offer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;  ///< Bits for each pixel. Modes of 16 bits are drawn at 32.
    bool fullScreen = false;
};

struct Adapter {
    std::string name;
    /// Index 0 is the windowed mode, at the desktop's size. The rest are full screen, from the smallest.
    std::vector<DisplayMode> modes;
    size_t currentMode = 0;
};

/// One for each display; needs no window. Nothing when the window system cannot be reached, and then `error` says why
/// for the user.
std::optional<std::vector<Adapter>> EnumerateAdapters(std::string& error);

}  // namespace platform
