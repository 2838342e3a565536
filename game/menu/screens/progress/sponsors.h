/// Each level's five sponsors, and which of them the tour has signed.
#pragma once

#include "game/menu/screens/progress/spinner_screen.h"

namespace menus {

class CMenuStateSponsors : public CSpinnerScreen {
public:
    CMenuStateSponsors();

private:
    void ShowPage(uint32_t index) override;
    void RefreshSponsors(uint32_t level);
    void ShowSponsorCounts();
};

}  // namespace menus
