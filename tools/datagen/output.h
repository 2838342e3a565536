/// Where generators put their files, and how they give up.
///
/// Everything in the data generator reports a failure by throwing: the run then ends with the message and exit code 1.
/// The same program must write the same bytes on every run, so nothing here may depend on clocks or addresses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

using Bytes = std::vector<uint8_t>;

/// Throws a std::runtime_error with the message unless `condition` holds.
[[gnu::format(printf, 2, 3)]] void Require(bool condition, const char* format, ...);

/// The folder of generated data. Safe on any thread.
class COutput {
public:
    explicit COutput(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    /// `name` is relative to the folder, with '/'. A file that already holds these bytes is left untouched.
    /// Writing one name twice, in whatever case, is a failure.
    void Write(std::string_view name, std::span<const uint8_t> bytes);
    void Write(std::string_view name, std::string_view text);
    /// A file that has been written, such as one of the hand-written data.
    std::string Read(std::string_view name) const;
    /// Writes every file below `source` under its relative name.
    void CopyFolder(const std::filesystem::path& source);

private:
    std::filesystem::path m_folder;
    std::mutex m_lock;
    std::set<std::string> m_names;  ///< In lower case, since the game finds files without regard to case.
};

}  // namespace datagen
