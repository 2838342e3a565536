/*
 * Runs a menu made of a table of rows, each with a button and, where it has a choice, two arrows
 * and a spinner. Keys and pointer both end in SelectRow, which keeps one row current, lit and
 * explained by the rollover text. Element names from the scene are matched against the table's
 * columns to find the row they belong to. Spinners live from one Enter to the next, so they have
 * to be created after it.
 */
#include "game/menu/base/button_menu.h"

#include <algorithm>

#include "platform/os/contract.h"

namespace menus {

// The rows are kept as a span, not copied, so the table must outlive the menu. It may not be
// empty, because SelectRow divides by its size.
CMenuStateButtonMenu::CMenuStateButtonMenu(std::string name, std::string_view scenePath, uint32_t layerFlags,
                                           std::span<const MenuRow> rows)
    : CSkateboardingMenuBase(std::move(name), scenePath, layerFlags), m_rows(rows), m_spinners(rows.size()) {
    ORMO_CHECK_MSG(!rows.empty(), "menu %.*s has no rows", static_cast<int>(scenePath.size()), scenePath.data());
}

void CMenuStateButtonMenu::Enter(bool asScreen) {
    CSkateboardingMenuBase::Enter(asScreen);
    DropSpinners();
    m_rowsAvailable = true;
    SelectRow(m_currentRow);
}

void CMenuStateButtonMenu::ListLayoutElements(std::vector<std::string_view>& names) const {
    CSkateboardingMenuBase::ListLayoutElements(names);
    for (const MenuRow& row : m_rows) {
        for (const std::string_view name : {row.button, row.leftArrow, row.rightArrow, row.spinner}) {
            if (!name.empty()) names.push_back(name);
        }
    }
}

void CMenuStateButtonMenu::DropSpinners() {
    // Empties the slots but keeps their number, so that every row still has a place for its
    // spinner. References from CreateSpinner end here.
    std::ranges::generate(m_spinners, [] { return nullptr; });
}

void CMenuStateButtonMenu::SetRowsAvailable(bool available) {
    m_rowsAvailable = available;
    for (const MenuRow& row : m_rows) SetButtonAvailable(row.button, available);
    if (available) HighlightRow(true);
}

void CMenuStateButtonMenu::Accept(int32_t id) {
    // Applying may save, and the frames that then run must not find the target yet.
    CSkateboardingMenuBase::Accept(kMenuBack);
    SetTarget(id);
}

void CMenuStateButtonMenu::FocusOn(std::string_view name) {
    if (const auto row = FindRowName(name, &MenuRow::button)) SelectRow(*row);
}

void CMenuStateButtonMenu::KeepFocus(std::string name) {
    // Only notes the row, without lighting it; the next Enter selects it. An unknown name falls
    // back to the first row, whereas FocusOn leaves the selection as it is.
    m_currentRow = FindRowName(name, &MenuRow::button).value_or(0);
}

CCaptionSpinner& CMenuStateButtonMenu::CreateSpinner(size_t row) {
    return *(m_spinners[row] = std::make_unique<CCaptionSpinner>(*this, m_rows[row].spinner));
}

std::optional<size_t> CMenuStateButtonMenu::FindSpinnerRow(const CBaseSpinner& spinner) const {
    // Compares addresses, so a spinner that belongs to another menu is not found, and empty slots
    // never match.
    const auto found = std::ranges::find_if(m_spinners, [&](const auto& own) { return own.get() == &spinner; });
    return found == m_spinners.end() ? std::nullopt : std::optional<size_t>(found - m_spinners.begin());
}

std::optional<size_t> CMenuStateButtonMenu::FindRowName(std::string_view name,
                                                        std::string_view MenuRow::*column) const {
    const auto found = std::ranges::find(m_rows, name, column);
    return found == m_rows.end() ? std::nullopt : std::optional<size_t>(found - m_rows.begin());
}

void CMenuStateButtonMenu::OnButtonPressed(std::string_view name) {
    if (const auto row = FindRowName(name, &MenuRow::leftArrow)) StepIfAvailable(*row, -1);
    if (const auto row = FindRowName(name, &MenuRow::rightArrow)) StepIfAvailable(*row, 1);
}

void CMenuStateButtonMenu::StepIfAvailable(size_t row, int32_t delta) {
    if (m_rowsAvailable) StepRow(row, delta);
}

void CMenuStateButtonMenu::StepRow(size_t row, int32_t delta) {
    // Only the sign of `delta` counts: 3 steps once, like 1. A row without a spinner ignores the
    // step.
    if (CCaptionSpinner* spinner = GetSpinner(row)) delta > 0 ? spinner->Next() : spinner->Previous();
}

void CMenuStateButtonMenu::SelectRow(size_t row) {
    HighlightRow(false);
    // Wraps past the end: with 5 rows, row 5 becomes 0. The index is unsigned, so a step up from
    // row 0 has to be passed as 0 + 5 - 1, which gives 4.
    m_currentRow = row % m_rows.size();
    HighlightRow(true);
    if (const auto button = FindElement(m_rows[m_currentRow].button)) SetRolloverText(GetRolloverText(*button));
}

void CMenuStateButtonMenu::Highlight(size_t row, bool on) {
    ShowArrows(row, on);
    if (const auto button = FindElement(m_rows[row].button))
        SetLookIfActive(*button, on ? kGuiHighlighted : kGuiNormal);
}

void CMenuStateButtonMenu::ShowArrows(size_t row, bool show) {
    ShowElement(m_rows[row].leftArrow, show);
    ShowElement(m_rows[row].rightArrow, show);
}

void CMenuStateButtonMenu::OnElementRollover(const Rollover& rollover) {
    // Inactive elements are ignored before any row is looked up, so the pointer cannot select a
    // row through a disabled button.
    if (!rollover.element.IsActive()) return;
    const std::string& name = rollover.element.GetName();
    if (const auto row = FindRowName(name, &MenuRow::button)) return OnRowRollover(rollover, *row);
    for (const auto column : {&MenuRow::leftArrow, &MenuRow::rightArrow}) {
        if (const auto row = FindRowName(name, column)) return OnArrowRollover(rollover, *row);
    }
    CSkateboardingMenuBase::OnElementRollover(rollover);
}

void CMenuStateButtonMenu::OnRowRollover(const Rollover& rollover, size_t row) {
    // The row that the pointer leaves stays the current one, lit with its arrows, until the keys or the pointer move
    // on.
    if (!rollover.entered) return;
    SelectRow(row);
    CSkateboardingMenuBase::OnElementRollover(rollover);
}

void CMenuStateButtonMenu::OnArrowRollover(const Rollover& rollover, size_t row) {
    // Entering an arrow makes its row current, but leaving it changes only the arrow's own look.
    // The row must be selected first, as that shows the arrows.
    if (rollover.entered) SelectRow(row);
    OnListButton(rollover);
}

void CMenuStateButtonMenu::OnListButton(const Rollover& rollover) {
    // While the menu is not idle the look stays as it is, for entering and leaving alike.
    if (IsIdle()) SetLookIfActive(rollover.element, rollover.entered ? kGuiHighlighted : kGuiNormal);
}

}  // namespace menus
