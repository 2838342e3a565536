#include "platform/os/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "platform/os/file_system.h"

namespace platform {
namespace {

/// The desktop conventions call a relative path in these settings invalid.
std::string AbsoluteOrEmpty(std::string path) {
    if (!path.starts_with('/')) return {};
    while (path.size() > 1 && path.ends_with('/')) path.pop_back();
    return path;
}

std::string GetPathVariable(const char* name) {
    const char* value = std::getenv(name);
    return AbsoluteOrEmpty(value ? value : "");
}

std::string GetHomeFolder() {
    if (std::string home = GetPathVariable("HOME"); !home.empty()) return home;
    const passwd* account = getpwuid(getuid());
    return AbsoluteOrEmpty(account && account->pw_dir ? account->pw_dir : "");
}

/// `folder` when it is set, else `fallback` inside the home folder.
std::string OrInHome(std::string folder, std::string_view fallback) {
    if (!folder.empty()) return folder;
    std::string home = GetHomeFolder();
    return home.empty() ? home : home.append("/").append(fallback);
}

/// Reads the desktop's list of user folders, whose lines look like XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string ReadConfiguredDocumentsFolder() {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    constexpr std::string_view kHome = "$HOME";
    // Read as any file the game did not make: a FIFO in its place must not stop the start.
    const auto bytes = ReadWholeFile(OrInHome(GetPathVariable("XDG_CONFIG_HOME"), ".config") + "/user-dirs.dirs");
    std::istringstream settings(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
    for (std::string line; std::getline(settings, line);) {
        if (!line.starts_with(kKey)) continue;
        std::string folder = line.substr(kKey.size(), line.rfind('"') - kKey.size());
        if (folder.starts_with(kHome)) folder.replace(0, kHome.size(), GetHomeFolder());
        return AbsoluteOrEmpty(folder);
    }
    return {};
}

}  // namespace

std::string GetDocumentsFolder() {
    const std::string folder = GetPathVariable("XDG_DOCUMENTS_DIR");
    return OrInHome(folder.empty() ? ReadConfiguredDocumentsFolder() : folder, "Documents");
}

std::string GetRuntimeFolder() {
    const std::string folder = GetPathVariable("XDG_RUNTIME_DIR");
    return OrInHome(folder.empty() ? GetPathVariable("XDG_CACHE_HOME") : folder, ".cache");
}

std::string GetExecutableFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace platform
