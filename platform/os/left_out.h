/// Tells of a data file that the game plays on without, or with only part of, so that whoever wonders what is missing
/// learns which file it was and what is wrong with it.
#pragma once

#include <string_view>

namespace platform {

/// Writes `The file "<path>" <fault>; it is left out.` on stderr, once a run for each file: paths that differ only in
/// case or separators are one file, so a file that two readers meet is told of once. Safe on any thread.
void TellLeftOut(std::string_view path, std::string_view fault);

/// The same for a file that holds less than its own header says, of which what there is plays on:
/// `The file "<path>" is cut short; it plays as far as it goes.` Once a run for each file, counted with those above.
/// With `where`, it reads `is cut short: <where>;`.
void TellCutShort(std::string_view path, std::string_view where = {});

}  // namespace platform
