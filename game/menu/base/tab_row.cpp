/*
 * Turns tab indexes, from 0, into element names and picture frames, and has the menu draw, focus
 * or enable them. No current tab is stored here, so turning to one takes both Show and Focus.
 */
#include "game/menu/base/tab_row.h"

#include "game/menu/sbmenu/menu_base.h"
#include "platform/os/contract.h"

namespace menus {

std::optional<int32_t> CTabRow::FindPressed(std::string_view name) const {
    const std::optional<int32_t> tab = m_tabs.Find(name);
    // "ROW2_BUTTON" would give 1 while that tab is active; a greyed tab gives nothing, just like a
    // name outside the row.
    return tab && m_menu.IsElementActive(name) ? tab : std::nullopt;
}

void CTabRow::Show(int32_t index) const {
    ORMO_CHECK_MSG(index >= 0 && index < GetCount(), "tab %d of %d", index, GetCount());
    m_menu.SetElementFrame(m_picture, index);
}

void CTabRow::Focus(int32_t index) const {
    ORMO_CHECK_MSG(index >= 0 && index < GetCount(), "tab %d of %d", index, GetCount());
    m_menu.FocusOn(m_tabs.GetName(index));
}

void CTabRow::SetAvailable(int32_t index, bool available) const {
    ORMO_CHECK_MSG(index >= 0 && index < GetCount(), "tab %d of %d", index, GetCount());
    const std::string name = m_tabs.GetName(index);
    // Enabling draws the tab normal, which would put out the focus's light.
    if (m_menu.IsElementActive(name) != available) m_menu.SetElementEnabled(name, available);
}

}  // namespace menus
