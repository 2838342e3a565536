/*
 * Carries a popup's closing from request to removal and reports its stages to an owner held
 * weakly. Close reports at once and sets a flag; Update then removes a modal popup through
 * ClosePopup, or another by its id. A modal dialog also takes the event handlers from the other
 * menus while it is up.
 */
#include "game/menu/sbmenu/popup_layer.h"

#include "game/menu/sbmenu/menu_subsys.h"

namespace sbmenu {

CPopupLayer::CPopupLayer(std::string name, std::string scenePath, bool modal)
    : CMenuBase(std::move(name), std::move(scenePath), kDrawLast, false), m_modal(modal) {}

CPopupLayer::~CPopupLayer() {
    if (const auto owner = m_owner.Lock()) owner->OnPopupDestroyed(GetMenuId());
}

void CPopupLayer::Enter(bool) {
    CMenuBase::Enter(false);
}

void CPopupLayer::Update(float) {
    if (TakeReadyRequest()) OnReady();
    if (!m_closeRequested) return;
    // A request that has to wait stays set, so the next update tries again.
    CMenuSubsys& subsys = *GetMenuSubsys();
    // ClosePopup takes whatever is on top, and closing may have brought up the save dialog.
    if (m_modal && subsys.GetTopMenu() != this) return;
    m_modal ? subsys.ClosePopup() : subsys.CloseOverlay(GetMenuId());
    m_closeRequested = false;
}

void CPopupLayer::OnReady() {
    if (const auto owner = m_owner.Lock()) owner->OnPopupShown(*this);
}

void CPopupLayer::Close() {
    if (m_closed) return;
    ReportClosed();
    m_closeRequested = true;
}

void CPopupLayer::ReportClosed() {
    // The flag is set before the owner is told, so a Close from inside OnPopupClosed does nothing.
    if (std::exchange(m_closed, true)) return;
    if (const auto owner = m_owner.Lock()) owner->OnPopupClosed(*this);
}

CModalDialog::CModalDialog(std::string name, std::string scenePath)
    : CPopupLayer(std::move(name), std::move(scenePath), true) {}

void CModalDialog::Enter(bool asScreen) {
    CPopupLayer::Enter(asScreen);
    // This detaches the whole stack, so the dialog's own handler has to go on afterwards.
    GetMenuSubsys()->DetachHandlerFromAll();
    AttachEventHandler();
}

void CModalDialog::Exit() {
    // Its own scene is heard until its transition has ended.
    GetMenuSubsys()->AttachHandlerToAll();
    CPopupLayer::Exit();
}

}  // namespace sbmenu
