/*
 * Shows, greys and letters the parts of the toolbar, and hands presses of its two buttons to the
 * menu that has the input. The toolbar decides nothing about a press itself. Visible and active
 * are separate states of a button, and it is on offer only with both.
 */
#include "game/menu/layers/toolbar.h"

#include "game/menu/base/menu_effects.h"
#include "game/menu/base/menu_titles.h"

namespace menus {
namespace {

constexpr std::string_view kBackButton = "backButton";
constexpr std::string_view kAcceptButton = "acceptButton";

}  // namespace

CToolbarMenu::CToolbarMenu() : CMenuLayer("baseMenuFooter", "menus/BaseMenu/BaseMenuFooter.osf", kDrawToolbar, false) {
    SetRolloverElement("rolloverText");
}

void CToolbarMenu::ShowButtonsUnlit() {
    for (const std::string_view button : {kBackButton, kAcceptButton}) {
        // An inactive button is left as it is drawn, since the normal look would make it seem
        // usable.
        if (IsElementActive(button)) SetElementFrame(button, kGuiNormal);
    }
}

void CToolbarMenu::OnButtonPressed(std::string_view name) {
    // Null when there is no input menu or it is not an IGameMenu; the press then does nothing.
    const auto top = QueryPtr<IGameMenu>(GetManager().GetInputMenu());
    if (top && name == kBackButton) top->GoTo(kMenuBack);
    if (top && name == kAcceptButton) top->Accept(kMenuBack);
}

void CToolbarMenu::ShowFooter(bool show) {
    ShowElement("baseMenuFooter", show);
    // Both buttons follow the footer, so a screen that wants just one of them must hide the other
    // after this call.
    SetBackVisible(show);
    SetAcceptVisible(show);
}

void CToolbarMenu::SetBackVisible(bool visible) {
    ShowElement(kBackButton, visible);
}

void CToolbarMenu::SetAcceptVisible(bool visible) {
    ShowElement(kAcceptButton, visible);
}

void CToolbarMenu::SetStripeVisible(bool visible) {
    ShowElement("Left_Stripe", visible);
}

void CToolbarMenu::SetAcceptActive(bool active) {
    SetElementEnabled(kAcceptButton, active);
}

void CToolbarMenu::SetTitle(bool show, int32_t frame) {
    ShowElement("menuTitle", show);
    // Menu 25 gives frame 15, "GEAR". Menu 12 has no row in the table and gives kKeepTitle, so the
    // picture keeps its last frame.
    if (show && frame != kKeepTitle) SetElementFrame("menuTitle", frame);
}

void CToolbarMenu::SetBackButtonImage(bool isBack) {
    SetElementGraphic(kBackButton,
                      InArtFolder(isBack ? "menus/Toolkit/btn_back_PC.txa" : "menus/Toolkit/btn_cancel_PC.txa"));
}

bool CToolbarMenu::IsAcceptOffered() const {
    return IsOffered(kAcceptButton);
}

bool CToolbarMenu::IsBackOffered() const {
    return IsOffered(kBackButton);
}

bool CToolbarMenu::IsOffered(std::string_view button) const {
    const OrmoPtr<IGameObject> element = FindElement(button);
    // SetAcceptActive changes the first state and SetAcceptVisible the second; a missing element
    // counts as not offered.
    return element && element->IsActive() && element->IsVisible();
}

}  // namespace menus
