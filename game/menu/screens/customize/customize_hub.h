/// Where the current skater is customised: it leads to the five editors. Only the custom skater's info, looks and
/// skills can be changed; every skater's gear and board can.
#pragma once

#include "game/menu/screens/tour_hubs.h"

namespace menus {

class CMenuStateCustomizeSkater : public CMenuStateHub {
public:
    CMenuStateCustomizeSkater();

    void Enter(bool asScreen) override;
    /// Back is always the tour's hub.
    void GoTo(int32_t id) override;
};

}  // namespace menus
