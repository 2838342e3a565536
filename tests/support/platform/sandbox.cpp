/*
 * Finds the running program through Linux's /proc and moves whole files in and out as raw bytes,
 * the span overload by way of the text one.
 */
#include "tests/support/platform/sandbox.h"

#include <fstream>
#include <sstream>

namespace test {

std::filesystem::path BinFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void WriteFile(const std::filesystem::path& path, std::string_view contents) {
    // A bare name such as "scene.osf" has no parent, hence no folder to make.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> contents) {
    WriteFile(path, std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream contents;
    contents << std::ifstream(path, std::ios::binary).rdbuf();
    return std::move(contents).str();
}

}  // namespace test
