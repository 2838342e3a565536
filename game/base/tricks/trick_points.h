/// The check that the points file prices every trick of the trick table: a trick without its row would score nothing.
#pragma once

#include <string_view>

#include "game/base/app_settings.h"

namespace zb_skateboarding {

/// After `fileName` has filled `tables`: a trick that has no points there is a fatal error that names the file and the
/// trick's id as the file writes it.
void CheckTrickPoints(const ScoreTables& tables, std::string_view fileName);
/// The same for a bonus that the score pays and `fileName` lacks: that of each second of a held trick (a grab, a
/// manual, a grind or a lip) and that of each half turn of the ollie spin. The bonus of any other trick is never paid,
/// so its row may leave it out.
void CheckTrickBonuses(const ScoreTables& tables, std::string_view fileName);

}  // namespace zb_skateboarding
