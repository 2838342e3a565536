#include "tools/datagen/output.h"

#include <algorithm>
#include <cstdarg>
#include <fstream>
#include <stdexcept>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/text.h"
#include "platform/os/file_system.h"

namespace datagen {

namespace fs = std::filesystem;

void Require(bool condition, const char* format, ...) {
    if (condition) return;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = ormo::FormatList(format, arguments);
    va_end(arguments);
    throw std::runtime_error(message);
}

void COutput::Write(std::string_view name, std::span<const uint8_t> bytes) {
    const fs::path path = m_folder / name;
    {
        const std::lock_guard lock(m_lock);
        Require(m_names.insert(ormo::ToLower(name)).second, "%s is written twice", path.c_str());
        fs::create_directories(path.parent_path());
    }
    const auto present = platform::ReadWholeFile(path.string());
    if (present && std::ranges::equal(*present, bytes)) return;

    std::ofstream file(path, std::ios::binary);
    file << ormo::AsText(bytes);
    file.close();
    Require(file.good(), "can't write %s", path.c_str());
}

void COutput::Write(std::string_view name, std::string_view text) {
    Write(name, ormo::AsBytes(text));
}

std::string COutput::Read(std::string_view name) const {
    const fs::path path = m_folder / name;
    const auto bytes = platform::ReadWholeFile(path.string());
    Require(bytes.has_value(), "can't read %s", path.c_str());
    return std::string(ormo::AsText(*bytes));
}

void COutput::CopyFolder(const fs::path& source) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        const auto bytes = platform::ReadWholeFile(entry.path().string());
        Require(bytes.has_value(), "can't read %s", entry.path().c_str());
        Write(entry.path().lexically_relative(source).generic_string(), *bytes);
    }
}

}  // namespace datagen
