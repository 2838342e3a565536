/// The base of the game's popups: transitions, sounds and a focus, which nothing has at first.
#pragma once

#include "game/menu/base/igame_menu.h"
#include "game/menu/base/tab_order.h"
#include "game/menu/sbmenu/popup_layer.h"

namespace menus {

class CKelvarinModalDialog : public CModalDialog, public virtual IGameMenu {
public:
    void Enter(bool asScreen) override;
    void Exit() override;
    bool UseTransitions() const override;

    /// Accept presses the focused element and then, unless that closed the popup, runs OnAccepted.
    void OnMenuAction(MenuAction action, uint32_t controller) override;
    void OnElementSelect(IGameObject& element) override;
    void OnRolloverOn(const Rollover& rollover) override;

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
