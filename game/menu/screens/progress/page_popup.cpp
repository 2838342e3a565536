/*
 * Runs a tour book page as a popup: Enter shows the popup's own parts, keys and buttons scroll or
 * page through hooks that the derived page fills in, and Close hides the groups again and reports.
 * Up, down and the page keys first move the focus to the back button.
 */
#include "game/menu/screens/progress/page_popup.h"

#include "engine/input/input_device.h"

namespace menus {
namespace {

constexpr std::string_view kBackButton = "InGameBack";

void ShowPopupParts(CMenuBase& menu, bool show) {
    menu.SetGroupVisible("inGame_inactive", show);
    menu.SetGroupVisible("inGame_active", show);
}

}  // namespace

void HidePopupParts(CMenuBase& screen) {
    ShowPopupParts(screen, false);
}

CPagePopup::CPagePopup(std::string name, std::string_view scenePath, std::span<const std::string_view> pageGroups)
    : CKelvarinModalDialog(std::move(name), scenePath), m_pageGroups(pageGroups) {
    AddWheelList({"InGameScrollUp", "InGameScrollDown", "STATUS_1", "STATUS_5"});
}

void CPagePopup::Enter(bool asScreen) {
    CKelvarinModalDialog::Enter(asScreen);
    SetGroupVisible("arrows", false);
    ShowPopupParts(*this, true);
}

void CPagePopup::Close() {
    // Everything this popup showed must be hidden before ReportClosed, because the scene is shared
    // with the page's screen.
    for (const std::string_view group : m_pageGroups) SetGroupVisible(group, false);
    ShowPopupParts(*this, false);
    ReportClosed();
}

void CPagePopup::OnMenuAction(MenuAction action, uint32_t controller) {
    action == kActionBack ? Close() : CKelvarinModalDialog::OnMenuAction(action, controller);
}

bool CPagePopup::OnKeyDown(const Event& event) {
    if (event.elementID == kKeyPageDown || event.elementID == kKeyPageUp) {
        FocusOn(kBackButton);
        OnPage(event.elementID == kKeyPageDown ? 1 : -1);
        return true;
    }
    // Other keys are left unhandled. Escape is taken even when the popup has closed already, but
    // then doesn't close it twice.
    if (event.elementID != kKeyEscape) return false;
    if (!IsClosed()) Close();
    return true;
}

void CPagePopup::OnUp() {
    FocusOn(kBackButton);
    Scroll(-1);
}

void CPagePopup::OnDown() {
    FocusOn(kBackButton);
    Scroll(1);
}

void CPagePopup::OnButtonPressed(std::string_view name) {
    if (IsClosed()) return;
    if (name == "InGameScrollUp") Scroll(-1);
    if (name == "InGameScrollDown") Scroll(1);
    if (name == kBackButton) Close();
}

}  // namespace menus
