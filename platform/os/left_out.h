/// Tells of a data file that the game plays on without, so that whoever wonders what is missing learns which file it
/// was and what is wrong with it.
#pragma once

#include <string_view>

namespace platform {

/// Writes `The file "<path>" <fault>; it is left out.` on stderr, once a run for each file: paths that differ only in
/// case or separators are one file, so a file that two readers meet is told of once. Safe on any thread.
void TellLeftOut(std::string_view path, std::string_view fault);

}  // namespace platform
