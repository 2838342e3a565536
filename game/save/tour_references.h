/// The check of the names by which the data files speak of the challenges: the new tour and the tutorial list them, and
/// the menus' texts, the HUD's pickup lines and the unlockables refer to them.
#pragma once

#include <string_view>

namespace zb_skateboarding {

/// Reads the files in `folder` (the XML folder): a challenge that the tours list without its text in
/// "challenges.xml", and a name in "challenges.xml", "pickups.xml" or an unlock of "variables.xml" that no tour lists
/// (or, for an unlocked level or skater, that is no level or skater; for "3*NEI_", a level with fewer challenges), is a
/// fatal error that names the file that lacks the name or that names what isn't there. Once, at start-up.
void CheckTourReferences(std::string_view folder);

}  // namespace zb_skateboarding
