/// A screen of rows, each a button with two arrows and, mostly, a spinner. Up and down choose a row, whose arrows then
/// show; left, right and the arrows step its spinner. Going back and accepting both lead to the id that they are given.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/menu/base/game_screen.h"
#include "game/menu/base/menu_rows.h"
#include "game/menu/sbmenu/spinner.h"

namespace menus {

class CMenuStateButtonMenu : public CSkateboardingMenuBase {
public:
    /// Drops the spinners of the last visit and highlights the current row.
    void Enter(bool asScreen) override;
    void ListLayoutElements(std::vector<std::string_view>& names) const override;
    void Accept(int32_t id) override;
    void OnElementRollover(const Rollover& rollover) override;
    void OnElementSelect(IGameObject& /*element*/) override {}
    /// The focus is the current row's button.
    std::string GetFocusName() const override { return std::string(m_rows[m_currentRow].button); }
    void FocusOn(std::string_view name) override;
    void KeepFocus(std::string name) override;
    /// An arrow steps its row.
    void OnButtonPressed(std::string_view name) override;

protected:
    /// `rows` is borrowed, and not empty.
    CMenuStateButtonMenu(std::string name, std::string_view scenePath, uint32_t layerFlags,
                         std::span<const MenuRow> rows);

    void OnUp() override { SelectRow(m_currentRow + m_rows.size() - 1); }
    void OnDown() override { SelectRow(m_currentRow + 1); }
    void OnRight() override { StepIfAvailable(m_currentRow, 1); }
    void OnLeft() override { StepIfAvailable(m_currentRow, -1); }
    /// Steps the row's spinner, if it has one, forward (1) or back (-1).
    virtual void StepRow(size_t row, int32_t delta);

    std::span<const MenuRow> GetRows() const { return m_rows; }
    size_t GetCurrentRow() const { return m_currentRow; }
    /// An empty one on the row's element, which lives until the next Enter.
    CCaptionSpinner& CreateSpinner(size_t row);
    /// Null for a row without one.
    CCaptionSpinner* GetSpinner(size_t row) const { return m_spinners[row].get(); }
    std::optional<size_t> FindSpinnerRow(const CBaseSpinner& spinner) const;
    void HighlightRow(bool on) { Highlight(m_currentRow, on); }
    /// Unavailable, every row's button is faded and no row steps, until the next Enter.
    void SetRowsAvailable(bool available);
    /// Before the next Enter, which does it anyway.
    void DropSpinners();

private:
    std::optional<size_t> FindRowName(std::string_view name, std::string_view MenuRow::*column) const;
    void StepIfAvailable(size_t row, int32_t delta);
    void SelectRow(size_t row);
    void Highlight(size_t row, bool on);
    void ShowArrows(size_t row, bool show);
    void OnRowRollover(const Rollover& rollover, size_t row);
    void OnArrowRollover(const Rollover& rollover, size_t row);
    void OnListButton(const Rollover& rollover);

    std::span<const MenuRow> m_rows;
    std::vector<std::unique_ptr<CCaptionSpinner>> m_spinners;  ///< One place for each row.
    size_t m_currentRow = 0;
    bool m_rowsAvailable = true;
};

}  // namespace menus
