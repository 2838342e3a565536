/*
 * Keeps an index into a ring of values and shows the current one as a caption on a menu element.
 * Steps go through SetValue, which stores the index, refreshes the element and then tells the
 * menu. The menu is held by reference and is used again on destruction if an element is set, so it
 * must outlive the spinner.
 */
#include "game/menu/sbmenu/spinner.h"

#include <algorithm>

#include "engine/scene/component/ivariables_component.h"
#include "game/menu/sbmenu/menu_subsys.h"
#include "game/world/object_variables.h"

namespace sbmenu {

CBaseSpinner::CBaseSpinner(CMenuBase& menu, std::string_view elementName) : m_menu(menu), m_elementName(elementName) {
    menu.AddSpinner(*this);
}

CBaseSpinner::~CBaseSpinner() {
    SetElement(nullptr);
}

void CBaseSpinner::SetElement(IGameObject* element) {
    // The old element leaves the ignored list before the pointer to it is replaced.
    if (m_element) m_menu.GetMenuSubsys()->RemoveIgnoredElement(m_element);
    m_element = element;
    if (m_element) m_menu.GetMenuSubsys()->AddIgnoredElement(m_element);
}

void CBaseSpinner::SetValue(uint32_t index, bool refresh, bool notify) {
    const uint32_t count = GetCount();
    if (count == 0) return;
    // With 5 values, 5 gives 0 and 9 gives 4.
    m_index = index == count ? 0 : std::min(index, count - 1);
    if (!refresh) return;
    Refresh();
    if (notify) m_menu.OnSpinnerChanged(*this, m_index);
}

void CBaseSpinner::Step(uint32_t stride) {
    const uint32_t count = GetCount();
    uint32_t index = m_index;
    // Previous steps by count - 1: of 4 values, index 1 goes to (1 + 3) % 4 = 0. The last try is
    // the current index itself, so a lone enabled value is set and notified again. A count of 0
    // skips the loop, and with it the modulo by zero.
    for (uint32_t tried = 0; tried < count; ++tried) {
        index = (index + stride) % count;
        if (IsEnabled(index)) return SetValue(index, true, true);
    }
}

CCaptionSpinner::CCaptionSpinner(CMenuBase& menu, std::string_view elementName, std::span<const std::string_view> texts)
    : CBaseSpinner(menu, elementName) {
    for (const std::string_view text : texts) AddCaption(text);
}

uint32_t CCaptionSpinner::ReadCaptions() {
    const auto variables = m_menu.FindComponent<IVariablesComponent>(m_elementName);
    if (!variables) return 0;
    // Its captions are among its variables, beside the count.
    const int32_t mostCaptions = static_cast<int32_t>(variables->GetNumVars()) - 1;
    const auto count = static_cast<uint32_t>(zb_skateboarding::CObjectVariables(m_menu.FindElement(m_elementName))
                                                 .GetInt("captionCount", 0, std::max(mostCaptions, 0)));
    for (uint32_t i = 0; i < count; ++i) {
        const char* text = variables->GetString("caption" + std::to_string(i));
        // A missing text still takes a place, so the captions after it keep their numbers.
        AddCaption(text ? text : "");
    }
    return count;
}

void CCaptionSpinner::AddCaption(std::string_view text, uint32_t index) {
    // The cap turns kNoIndex into the end. The current index does not move with an insertion
    // before it.
    m_captions.insert(m_captions.begin() + std::min(index, GetCount()), {std::string(text)});
}

uint32_t CCaptionSpinner::FindCaption(std::string_view text) const {
    const auto found = std::ranges::find(m_captions, text, &Caption::text);
    return found == m_captions.end() ? kNoIndex : static_cast<uint32_t>(found - m_captions.begin());
}

void CCaptionSpinner::SetEnabled(uint32_t index, bool enabled) {
    if (index < GetCount()) m_captions[index].enabled = enabled;
}

void CCaptionSpinner::Refresh() {
    // After Clear the index may lie past the captions; the element then keeps its old text.
    if (GetValue() < GetCount()) m_menu.SetElementCaption(m_elementName, m_captions[GetValue()].text);
}

}  // namespace sbmenu
