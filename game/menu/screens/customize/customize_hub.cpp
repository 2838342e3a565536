/*
 * Opens the editors of the current skater from a row of buttons, each linked to a screen. On entry
 * it sets the preview skater moving, shows the background and then decides which buttons this
 * skater may use.
 */
#include "game/menu/screens/customize/customize_hub.h"

#include "game/base/game_env.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/skater/custom/custom_skater_object.h"

namespace menus {
namespace {

constexpr MenuLink kCustomizeLinks[] = {
    {"INFO_Button", kScreenCustomizeInfo},     {"LOOKS_Button", kScreenCustomizeLooks},
    {"GEAR_Button", kScreenCustomizeGear},     {"BOARD_Button", kScreenCustomizeBoard},
    {"SKILLS_Button", kScreenCustomizeSkills},
};

// Gear and board are missing here, so they stay open to any skater.
constexpr std::string_view kCustomOnlyButtons[] = {"LOOKS_Button", "INFO_Button", "SKILLS_Button"};

}  // namespace

CMenuStateCustomizeSkater::CMenuStateCustomizeSkater()
    : CMenuStateHub("CustomizeSkaterMenu", "menus/CustomizeSkater/customizeSkater.osf", kCustomizeLinks,
                    kSwooshNarrow | kHideAccept | kSkaterShown) {}

void CMenuStateCustomizeSkater::Enter(bool asScreen) {
    CMenuStateHub::Enter(asScreen);
    // Without a preview skater the rest of the entry still runs.
    if (CCustomSkaterObject* preview = GetManager().GetPreviewSkater()) {
        preview->SetIdleAnimationsEnabled(true);
        preview->SetBlinkEnabled(true);
    }
    GetManager().ShowSkaterBackground(true, false);
    // The screen may be kept from a visit with another skater.
    const bool custom = Env().Get<CCustomSkaterManager>().SyncCurrentSkater(0) == kCustomSkater;
    // Sets both states, so buttons turned off for one skater come back for a custom one.
    for (const std::string_view button : kCustomOnlyButtons) SetButtonAvailable(button, custom);
}

// Whatever id is asked for, the way back leads to the tour home.
void CMenuStateCustomizeSkater::GoTo(int32_t) {
    CMenuStateHub::GoTo(kScreenTourHome);
}

}  // namespace menus
