/// Where the user's files and the program's own live. Results are absolute disk paths without a final separator,
/// or empty when the place is unknown. The folders need not exist yet: see `MakeFolder`.
#pragma once

#include <string>

namespace platform {

/// The desktop's documents folder, else "Documents" in the home folder.
std::string GetDocumentsFolder();

/// A private place for locks: the session's runtime folder, else the user's cache folder.
std::string GetRuntimeFolder();

/// The folder that holds the running program.
std::string GetExecutableFolder();

}  // namespace platform
