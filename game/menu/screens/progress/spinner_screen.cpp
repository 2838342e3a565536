/*
 * Ties a screen's content to one spinner that lives from Enter to Exit. Arrows and left or right
 * turn it, and each change comes back through OnSpinnerChanged to the derived ShowPage.
 */
#include "game/menu/screens/progress/spinner_screen.h"

namespace menus {

CSpinnerScreen::CSpinnerScreen(std::string name, std::string_view scenePath, const SpinnerElements& elements)
    : CSkateboardingMenuBase(std::move(name), scenePath, kPageLayers), m_elements(elements) {}

void CSpinnerScreen::ListLayoutElements(std::vector<std::string_view>& names) const {
    CSkateboardingMenuBase::ListLayoutElements(names);
    names.insert(names.end(), {m_elements.value, m_elements.leftArrow, m_elements.rightArrow});
}

void CSpinnerScreen::Enter(bool asScreen) {
    CSkateboardingMenuBase::Enter(asScreen);
    // A fresh spinner for each visit, so captions don't pile up. It must be filled before
    // SetValue, whose notification shows the first page.
    FillSpinner(m_spinner.emplace(*this, m_elements.value));
    m_spinner->SetValue(0, /*refresh=*/true, /*notify=*/true);
}

void CSpinnerScreen::Exit() {
    m_spinner.reset();
    CSkateboardingMenuBase::Exit();
}

void CSpinnerScreen::OnButtonPressed(std::string_view name) {
    if (name == m_elements.leftArrow) TurnSpinner(-1);
    if (name == m_elements.rightArrow) TurnSpinner(1);
}

void CSpinnerScreen::TurnSpinner(int32_t delta) {
    if (m_spinner) delta > 0 ? m_spinner->Next() : m_spinner->Previous();
}

}  // namespace menus
