/// The base of the game's popups: transitions, sounds and a focus, drawn lit from the first frame on the first element
/// that can act.
#pragma once

#include "game/menu/base/igame_menu.h"
#include "game/menu/base/tab_order.h"
#include "game/menu/sbmenu/popup_layer.h"

namespace menus {

class CKelvarinModalDialog : public CModalDialog, public virtual IGameMenu {
public:
    void Enter(bool asScreen) override;
    void Exit() override;
    /// Moves the focus off an element that can no longer act.
    void Update(float seconds) override;
    [[nodiscard]] bool UseTransitions() const override;

    /// Accept presses the focused element and then, unless that closed the popup, runs OnAccepted.
    void OnMenuAction(MenuAction action, uint32_t controller) override;
    /// The focus stays lit where the pointer leaves it.
    void OnElementRollover(const Rollover& rollover) override;
    void OnElementSelect(IGameObject& element) override;
    void OnRolloverOn(const Rollover& rollover) override;
    /// Nothing for an element that can't act or isn't in the tab order.
    void FocusOn(std::string_view name) override;
    std::string GetFocusName() const override;

    /// The toolbar has no say while a popup is up.
    void GoTo(int32_t /*id*/) final {}
    void Accept(int32_t /*id*/) final {}

protected:
    /// `name` is also the root element's; `scenePath` lies under the art folder.
    CKelvarinModalDialog(std::string name, std::string_view scenePath);

    virtual void OnUp() { m_tabOrder.StepUp(); }
    virtual void OnDown() { m_tabOrder.StepDown(); }
    virtual void OnRight() {}
    virtual void OnLeft() {}
    /// Both only play the back sound.
    virtual void OnCancel();
    virtual void OnAccepted();

    void PressFocused();

private:
    CTabOrder m_tabOrder{*this};
};

}  // namespace menus
