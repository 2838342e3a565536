/// What is wrong with a data file that could not be loaded, in words for a message.
#pragma once

#include <string>
#include <string_view>

namespace ormo {

inline constexpr std::string_view kFileMissing = "is missing";
inline constexpr std::string_view kFileDamaged = "is damaged";

/// "is missing" (kFileMissing), "is a folder, not a file", "cannot be read (...)" with the system's reason, "is empty"
/// or, when its bytes are there, "is damaged" (kFileDamaged). Looks in the mounted packs and then on the disk, as a
/// load does.
std::string DescribeFileFault(std::string_view name);

}  // namespace ormo
