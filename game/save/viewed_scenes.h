/// Which scenes the current tour has seen: the cut scenes, the challenges' scenes and the levels' intros, by name. The
/// tour keeps them and its file stores them; the "seen it all" cheat shows every one as seen.
#pragma once

#include <string_view>

#include "game/save/lock_state.h"

namespace zb_skateboarding {

/// kViewInvalid without a tour, or for a name that it doesn't know.
ViewState GetSceneViewState(std::string_view name);
/// Nothing without a tour.
void SetSceneViewState(std::string_view name, ViewState state);

}  // namespace zb_skateboarding
