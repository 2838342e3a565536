/// The screens that are one spinner: the choice of controls, and the head-to-head game.
#pragma once

#include <memory>

#include "game/menu/base/button_menu.h"

namespace menus {

/// Left, right and the two arrows step the spinner; a spinner of one caption shows no arrows.
class CMenuStateSpinner : public CSkateboardingMenuBase {
public:
    void Enter(bool asScreen) override;
    void OnButtonPressed(std::string_view name) override;
    void ListLayoutElements(std::vector<std::string_view>& names) const override;

protected:
    /// `elements` has no button.
    CMenuStateSpinner(std::string name, std::string_view scenePath, uint32_t layerFlags, const MenuRow& elements);

    void OnLeft() override { m_spinner->Previous(); }
    void OnRight() override { m_spinner->Next(); }
    CCaptionSpinner& GetSpinner() const { return *m_spinner; }

private:
    MenuRow m_elements;
    std::unique_ptr<CCaptionSpinner> m_spinner;
};

/// The game pad is offered only while there is one.
class CMenuStateSelectControls : public CMenuStateSpinner {
public:
    CMenuStateSelectControls();

    void Enter(bool asScreen) override;
    void OnSpinnerChanged(CBaseSpinner& spinner, uint32_t index) override;
    void Accept(int32_t id) override;
    void GoTo(int32_t id) override;
};

class CMenuStateH2HOptions : public CMenuStateSpinner {
public:
    CMenuStateH2HOptions();

    /// Starts the game, on a tour that is never saved.
    void Accept(int32_t id) override;
};

}  // namespace menus
