/*
 * Reads and writes a scene's view state through the current tour.
 */
#include "game/save/viewed_scenes.h"

#include "game/base/options/menu_options.h"
#include "game/save/save_load.h"

namespace zb_skateboarding {

ViewState GetSceneViewState(std::string_view name) {
    // The cheat is asked first, so it answers even without a tour, and it leaves the stored state
    // untouched.
    if (MenuOptions().GetCheats().m_bSeenItAll) return kViewed;
    const CTourData* tour = SaveLoad().GetCurrentTour();
    return tour ? tour->GetViewState(name) : kViewInvalid;
}

void SetSceneViewState(std::string_view name, ViewState state) {
    if (CTourData* tour = SaveLoad().GetCurrentTour()) tour->SetViewState(name, state);
}

}  // namespace zb_skateboarding
