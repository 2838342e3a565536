/*
 * Claims each name once per run, then writes its bytes below one folder unless the file there
 * already matches. Copied folders go through the same claim as generated files, so neither can
 * overwrite the other. A failed check ends in an exception that carries a formatted message.
 */
#include "tools/datagen/output.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/os/file_system.h"

namespace datagen {

namespace fs = std::filesystem;

namespace {

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void Require(bool condition, const char* format, ...) {
    if (condition) return;
    va_list arguments;
    va_start(arguments, format);
    // The first pass only measures and uses up its list, so it gets a copy and the second pass
    // still has the arguments.
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string message(std::max(length, 0), '\0');
    std::vsnprintf(message.data(), message.size() + 1, format, arguments);
    va_end(arguments);
    throw std::runtime_error(message);
}

void COutput::Write(std::string_view name, std::span<const uint8_t> bytes) {
    const fs::path path = m_folder / name;
    {
        // The lock covers the set of names and the making of folders. Reading and writing go on
        // without it, as no other call gets past the check with this name.
        const std::lock_guard lock(m_lock);
        Require(m_names.insert(ToLower(name)).second, "%s is written twice", path.c_str());
        fs::create_directories(path.parent_path());
    }
    const auto present = platform::ReadWholeFile(path.string());
    if (present && std::ranges::equal(*present, bytes)) return;

    std::ofstream file(path, std::ios::binary);
    file << AsText(bytes);
    // Closing flushes what is still buffered, so a full disk may show only in a check made after
    // it.
    file.close();
    Require(file.good(), "can't write %s", path.c_str());
}

void COutput::Write(std::string_view name, std::string_view text) {
    Write(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string COutput::Read(std::string_view name) const {
    const fs::path path = m_folder / name;
    const auto bytes = platform::ReadWholeFile(path.string());
    Require(bytes.has_value(), "can't read %s", path.c_str());
    return std::string(AsText(*bytes));
}

void COutput::CopyFolder(const fs::path& source) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        const auto bytes = platform::ReadWholeFile(entry.path().string());
        Require(bytes.has_value(), "can't read %s", entry.path().c_str());
        // Separators become '/', so that a name is the same on every platform.
        Write(entry.path().lexically_relative(source).generic_string(), *bytes);
    }
}

}  // namespace datagen
