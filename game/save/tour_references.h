/// The check of the names by which the data files speak of the challenges: the new tour and the tutorial list them, and
/// the menus' texts, the HUD's pickup lines and the unlockables refer to them.
#pragma once

#include <string_view>

namespace zb_skateboarding {

/// Reads the files in `folder` (the XML folder). A fatal error names the file that lacks a name or names what isn't
/// there, and the name:
/// - a challenge that the tours list without its text in "challenges.xml", and a challenge's id there, in
///   "pickups.xml" or in an unlock of "variables.xml" (its name or its "if") that no tour lists; "3*NEI_" asks for
///   more challenges than the level has;
/// - an unlocked level or skater that the game doesn't have, and a song's unlock without its locked track or the other
///   way round;
/// - an action that a text of "challenges.xml" or of the dialog files names in braces, which the game doesn't have.
/// A challenge without a pickup line is none of these: it shows the count alone. Once, at start-up.
void CheckTourReferences(std::string_view folder);

}  // namespace zb_skateboarding
