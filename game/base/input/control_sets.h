/// The control sets that a player picks from, "c0.xml" to "c4.xml", as a whole: each must let its player do all that
/// the others do.
#pragma once

#include <string>
#include <string_view>

#include "game/base/options/gameplay_options.h"

namespace zb_skateboarding {

/// "c0.xml" for the first set.
std::string GetControlSetFile(uint32_t set);

/// Reads every control set in `folder`, with the bindings that all of them share (`sharedFile`, in the same folder):
/// a set that binds no action that another binds, or an action of the trick table that no file binds, is a fatal error
/// that names the set's file and the action. Once, at start-up, since a level reads only the set that was picked.
void CheckControlSets(std::string_view folder, std::string_view sharedFile);

}  // namespace zb_skateboarding
