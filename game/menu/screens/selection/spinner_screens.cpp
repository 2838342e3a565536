/*
 * Runs the screens that are one caption spinner. Entering builds the spinner from the scene's
 * element, and presses on the arrows end in the same OnLeft and OnRight as the directions do. The
 * controls screen loads the stored set on entry and writes it back only on accept, while the
 * head-to-head screen sets up the mode on accept and leaves for the loading screen once a new tour
 * exists.
 */
#include "game/menu/screens/selection/spinner_screens.h"

#include "engine/core/event/event_manager.h"
#include "game/base/game_env.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/options/menu_options.h"
#include "game/menu/screens/control_pictures.h"
#include "game/save/save_load.h"

namespace menus {
namespace {

bool IsGamePadPresent() {
    const auto events = Env().GetEventManager();
    // Either of the two pad sources is enough.
    return events->FindEventSource(CLASS_GAMEPAD, 0) || events->FindEventSource(CLASS_GAMEPAD, 1);
}

}  // namespace

CMenuStateSpinner::CMenuStateSpinner(std::string name, std::string_view scenePath, uint32_t layerFlags,
                                     const MenuRow& elements)
    : CSkateboardingMenuBase(std::move(name), scenePath, layerFlags), m_elements(elements) {}

void CMenuStateSpinner::ListLayoutElements(std::vector<std::string_view>& names) const {
    CSkateboardingMenuBase::ListLayoutElements(names);
    names.insert(names.end(), {m_elements.leftArrow, m_elements.rightArrow, m_elements.spinner});
}

void CMenuStateSpinner::Enter(bool asScreen) {
    CSkateboardingMenuBase::Enter(asScreen);
    // The spinner is made anew on each entry, and GetSpinner dereferences it unchecked, so a
    // derived screen may use it only after this Enter has run.
    m_spinner = std::make_unique<CCaptionSpinner>(*this, m_elements.spinner);
    m_spinner->ReadCaptions();
    m_spinner->Refresh();
    // A single choice has nothing to turn to.
    const bool turns = m_spinner->GetCount() > 1;
    for (const std::string_view arrow : {m_elements.leftArrow, m_elements.rightArrow}) {
        ShowElement(arrow, turns);
        SetElementEnabled(arrow, turns);
    }
}

void CMenuStateSpinner::OnButtonPressed(std::string_view name) {
    if (name == m_elements.leftArrow) OnLeft();
    if (name == m_elements.rightArrow) OnRight();
}

CMenuStateSelectControls::CMenuStateSelectControls()
    : CMenuStateSpinner("ControlsMenu", "menus/controls/controls.osf", kSwooshWide | kBackIsCancel,
                        {{}, "ControllerScrollLeft", "ControllerScrollRight", "ControlSpinner"}) {}

void CMenuStateSelectControls::Enter(bool asScreen) {
    CMenuStateSpinner::Enter(asScreen);
    CCaptionSpinner& spinner = GetSpinner();
    // Availability is set before the value, because the check below asks whether the stored set
    // can still be chosen. If the game pad's set was stored and no pad is found now, the spinner
    // steps on from it.
    spinner.SetEnabled(kControlSetGamepad, IsGamePadPresent());
    spinner.SetValue(MenuOptions().GetControlSet(), true, true);
    if (!spinner.IsEnabled(spinner.GetValue())) spinner.Next();
}

void CMenuStateSelectControls::OnSpinnerChanged(CBaseSpinner&, uint32_t index) {
    // The caption's index is also the frame number, so the captions and the frames of the picture
    // must keep the same order.
    SetElementFrame("CONFIGURATIONS", index);
    SetElementCaption("ControlsPlayer", index == kSecondPlayerControlsPage ? "PLAYER 2" : "PLAYER 1");
}

void CMenuStateSelectControls::Accept(int32_t id) {
    // The second player's page shows his keys, which are no choice: the first player's set stays.
    if (const uint32_t page = GetSpinner().GetValue(); page != kSecondPlayerControlsPage)
        MenuOptions().SetControlSet(page);
    SetTarget(kScreenSettings);
    CMenuStateSpinner::Accept(id);
}

void CMenuStateSelectControls::GoTo(int32_t) {
    // The id is ignored: the way out is the settings screen, and the choice is stored in Accept
    // alone.
    CMenuStateSpinner::GoTo(kScreenSettings);
}

CMenuStateH2HOptions::CMenuStateH2HOptions()
    : CMenuStateSpinner("H2HOptionsMenu", "menus/H2HOptions/H2HOptions.osf", kSwooshNarrow | kSkaterShifted,
                        {{}, "ModeLeft", "ModeRight", "ModeSpinner"}) {}

void CMenuStateH2HOptions::Accept(int32_t) {
    GetManager().SetMenuMode(kMenuModeNormal);
    // The second player has chosen a skater of his own by now.
    MenuOptions().SetGameMode(kGameModeHeadToHead);
    // If no tour could be made, no target is set here.
    if (SaveLoad().NewUnsavedTour("H2H")) SetTarget(kScreenLoading);
}

}  // namespace menus
