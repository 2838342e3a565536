/*
 * Keeps the numbered elements in a list and moves a single focus through it. Build fills the list,
 * and Restore or Settle then picks the focus; Search does the looking and CanTakeFocus decides
 * what counts. The Cycle and Step moves end in MoveTo, which tells the menu through rollovers,
 * while Settle, SetFocus and DropFocus draw the elements themselves.
 */
#include "game/menu/base/tab_order.h"

#include <algorithm>

#include "engine/scene/component/ivariables_component.h"

namespace menus {

void CTabOrder::Build() {
    m_elements.clear();
    const OrmoPtr<IGameObject> root = m_menu.FindRoot();
    if (!root) return;
    const OrmoPtr<CGameObjectSeq> children = root->GetChildren();
    m_elements.resize(children->Items().size());
    size_t count = 0;
    for (const auto& child : *children) {
        const auto variables = child->GetComponent<IVariablesComponent>();
        const int32_t place = variables ? variables->GetInt("tabOrder") : 0;
        // The list was sized to the number of children first, so this test also keeps the write
        // below in range.
        if (place < 1 || place > GetSize()) continue;
        m_elements[place - 1] = child;
        ++count;
    }
    // Cut to the number of children that had a place: numbers from 1 to n without gaps or repeats
    // keep them all.
    m_elements.resize(count);
}

void CTabOrder::Restore() {
    const auto kept = std::ranges::find(m_elements, m_focused.Get(), &OrmoPtr<IGameObject>::Get);
    // The test of m_focused itself is needed, since a null focus would match an empty place in the
    // list.
    if (m_focused && kept != m_elements.end() && CanTakeFocus(m_focused)) {
        m_index = static_cast<int32_t>(kept - m_elements.begin());
        return;
    }
    const auto first = Search(0, 1);
    m_index = first.value_or(0);
    m_focused = first ? m_elements[*first] : nullptr;
}

bool CTabOrder::Settle() {
    if (CanTakeFocus(m_focused)) return false;
    const int32_t start = m_focused ? m_index + 1 : 0;
    auto found = Search(std::max(start, 0), 1);
    // With the focus on the last of four, the first search starts at 4 and finds nothing, so this
    // one starts over from 0.
    if (!found) found = Search(0, 1);
    if (!found) return false;
    if (m_focused) SetLookIfActive(*m_focused, kGuiNormal);
    m_index = *found;
    m_focused = m_elements[m_index];
    Draw();
    return true;
}

void CTabOrder::Draw() const {
    if (m_focused) SetLookIfActive(*m_focused, kGuiHighlighted);
}

bool CTabOrder::CanTakeFocus(const IGameObject* element) {
    return element && element->IsActive() && element->IsVisible();
}

std::optional<int32_t> CTabOrder::Search(int32_t start, int32_t step) const {
    for (int32_t index = start; index >= 0 && index < GetSize(); index += step) {
        if (CanTakeFocus(m_elements[index])) return index;
    }
    return std::nullopt;
}

void CTabOrder::CycleUp() {
    const auto found = Search(m_index - 1, -1);
    MoveTo(found ? found : Search(GetSize() - 1, -1));
}

void CTabOrder::CycleDown() {
    const auto found = Search(m_index + 1, 1);
    MoveTo(found ? found : Search(0, 1));
}

void CTabOrder::StepUp() {
    MoveTo(Search((m_index == 0 ? GetSize() : m_index) - 1, -1));
}

void CTabOrder::StepDown() {
    const auto found = Search(m_index == GetSize() - 1 ? 0 : m_index + 1, 1);
    // The focus stays put, but the next step down starts from 0. With the last of three hidden and
    // the focus at 1, the first step finds nothing and the second goes to 0.
    if (!found) m_index = -1;
    MoveTo(found);
}

void CTabOrder::MoveTo(std::optional<int32_t> index) {
    if (!index) return;
    m_index = *index;
    // The focus changes before the menu hears of either rollover, so a handler that calls
    // GetFocused gets the new element.
    const OrmoPtr<IGameObject> previous = std::exchange(m_focused, m_elements[m_index]);
    if (previous) m_menu.OnElementRollover({*previous, false});
    m_menu.OnElementRollover({*m_focused, true});
}

void CTabOrder::FollowRollover(const Rollover& rollover) {
    // The pointer leaving an element takes nothing with it: the focus goes only where the pointer arrives.
    if (!rollover.byPointer || !rollover.entered || !m_focused || m_focused == &rollover.element) return;
    // SetFocus does nothing for an element outside the order; the old one is then drawn normal but
    // keeps the focus.
    SetLookIfActive(*m_focused, kGuiNormal);
    SetFocus(rollover.element);
}

void CTabOrder::SetFocus(IGameObject& element) {
    const auto found = std::ranges::find(m_elements, &element, &OrmoPtr<IGameObject>::Get);
    if (found == m_elements.end() || !element.IsActive()) return;
    m_index = static_cast<int32_t>(found - m_elements.begin());
    if (m_focused && m_focused != &element) SetLookIfActive(*m_focused, kGuiNormal);
    m_focused = &element;
    SetLookIfActive(element, kGuiHighlighted);
}

void CTabOrder::DropFocus() {
    if (const OrmoPtr<IGameObject> focused = std::exchange(m_focused, nullptr)) SetLookIfActive(*focused, kGuiNormal);
    m_index = 0;
}

}  // namespace menus
