/*
 * Drives a popup from the controller, the keyboard and the pointer through one shared tab order.
 * Entering builds that order and lights its focus before the transition in starts, and later
 * updates settle it again as buttons change. Menu actions step or press the focus until the popup
 * is closed; the pointer moves the same focus by rolling over elements.
 */
#include "game/menu/base/game_dialog.h"

#include "game/base/options/display_options.h"
#include "game/menu/base/menu_effects.h"

namespace menus {

CKelvarinModalDialog::CKelvarinModalDialog(std::string name, std::string_view scenePath)
    : CModalDialog(std::move(name), InArtFolder(scenePath)) {}

void CKelvarinModalDialog::Enter(bool asScreen) {
    CModalDialog::Enter(asScreen);
    m_tabOrder.Build();
    m_tabOrder.Restore();
    m_tabOrder.Draw();
    StartTransitionIn(*this);
}

void CKelvarinModalDialog::Update(float seconds) {
    CModalDialog::Update(seconds);
    // The owner sets a popup up once it shows, and only then does it know which of its buttons can act.
    m_tabOrder.Settle();
}

void CKelvarinModalDialog::Exit() {
    CModalDialog::Exit();
    StartTransitionOut(*this);
}

bool CKelvarinModalDialog::UseTransitions() const {
    return DisplayOptions().GetFullscreenFXOn();
}

void CKelvarinModalDialog::OnMenuAction(MenuAction action, uint32_t) {
    // An action that still arrives after the popup was answered is dropped, so it can't be
    // answered twice.
    if (IsClosed()) return;
    switch (action) {
        // Escape backs out of a popup, as the pad's cancel does.
        case kActionCancel:
        case kActionPause: return OnCancel();
        case kActionAccept:
            PressFocused();
            // The press may have closed the popup, so its state is read anew. With nothing focused
            // the press does nothing, and OnAccepted still runs.
            if (!IsClosed()) OnAccepted();
            return;
        case kActionUp: return OnUp();
        case kActionDown: return OnDown();
        case kActionRight: return OnRight();
        case kActionLeft: return OnLeft();
        default: return;
    }
}

void CKelvarinModalDialog::PressFocused() {
    if (const auto focused = m_tabOrder.GetFocused()) Press(*focused);
}

std::string CKelvarinModalDialog::GetFocusName() const {
    const OrmoPtr<IGameObject> focused = m_tabOrder.GetFocused();
    return focused ? focused->GetName() : std::string();
}

void CKelvarinModalDialog::FocusOn(std::string_view name) {
    // An unknown name leaves the focus where it was.
    if (const auto element = FindElement(name)) m_tabOrder.SetFocus(*element);
}

void CKelvarinModalDialog::OnElementRollover(const Rollover& rollover) {
    // Skipping the base here is what keeps the element lit, since the base would handle the
    // pointer's leaving.
    if (!m_tabOrder.IsLeftByPointer(rollover)) CModalDialog::OnElementRollover(rollover);
}

void CKelvarinModalDialog::OnElementSelect(IGameObject& element) {
    PlayClickSound();
    CModalDialog::OnElementSelect(element);
}

void CKelvarinModalDialog::OnRolloverOn(const Rollover& rollover) {
    AnnounceRollover();
    m_tabOrder.FollowRollover(rollover);
}

void CKelvarinModalDialog::OnCancel() {
    PlayBackSound();
}

void CKelvarinModalDialog::OnAccepted() {
    PlayBackSound();
}

}  // namespace menus
