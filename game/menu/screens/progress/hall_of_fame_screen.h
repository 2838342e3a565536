/// The record lists of all tours, followed by the best times of the timed challenges.
#pragma once

#include "game/menu/screens/progress/spinner_screen.h"

namespace menus {

class CMenuStateHallOfFame : public CSpinnerScreen {
public:
    CMenuStateHallOfFame();

private:
    /// The scene names the record lists, and a challenge's text names its times.
    void FillSpinner(CCaptionSpinner& spinner) override;
    void ShowPage(uint32_t index) override;
};

}  // namespace menus
