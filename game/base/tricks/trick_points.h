/// The check that the points file prices every trick of the trick table: a trick without its row would score nothing.
#pragma once

#include <string_view>

#include "game/base/app_settings.h"

namespace zb_skateboarding {

/// After `fileName` has filled `tables`: a trick that has no points there is a fatal error that names the file and the
/// trick's id as the file writes it.
void CheckTrickPoints(const ScoreTables& tables, std::string_view fileName);

}  // namespace zb_skateboarding
