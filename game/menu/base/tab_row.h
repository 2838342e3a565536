/// A row of tabs: one picture whose frame n shows tab n as the current one, and over each tab a control, counted from
/// 1, that the pointer lights like a button. A click on a tab, or Return on the lit one, turns to it; each turn also
/// puts the focus on the current tab, so that the screen shows lit what Left and Right turn.
#pragma once

#include <optional>

#include "game/menu/base/numbered_elements.h"
#include "game/menu/menu_ids.h"

namespace menus {

class CTabRow {
public:
    /// `picture` and `tabs` name elements of `menu`, which outlives the row.
    CTabRow(CMenuBase& menu, std::string_view picture, const NumberedElements& tabs)
        : m_menu(menu), m_picture(picture), m_tabs(tabs) {}

    int32_t GetCount() const { return m_tabs.count; }
    /// The tab that a press of the element `name` turns to, if it is an available one.
    std::optional<int32_t> FindPressed(std::string_view name) const;
    /// Shows tab `index` as the current one, and leaves the focus where it is.
    void Show(int32_t index) const;
    /// The focus goes to tab `index`, where the menu's focus can go.
    void Focus(int32_t index) const;
    /// An unavailable tab is greyed, and takes neither the pointer nor the focus.
    void SetAvailable(int32_t index, bool available) const;

private:
    CMenuBase& m_menu;
    std::string_view m_picture;
    NumberedElements m_tabs;
};

}  // namespace menus
