// The menu options answer for the scenes that the current tour has seen, which the tour keeps.

#include "game/base/options/menu_options.h"
#include "game/save/save_load.h"

namespace zb_skateboarding {

ViewState CMenuOptions::GetViewState(std::string_view name) const {
    if (m_cheats.m_bSeenItAll) return kViewed;
    const CTourData* tour = SaveLoad().GetCurrentTour();
    return tour ? tour->GetViewState(name) : kViewInvalid;
}

void CMenuOptions::SetViewState(std::string_view name, ViewState state) {
    if (CTourData* tour = SaveLoad().GetCurrentTour()) tour->SetViewState(name, state);
}

}  // namespace zb_skateboarding
