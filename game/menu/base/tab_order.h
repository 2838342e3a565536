/// The elements of a menu that a controller can reach, and the one that has the focus. An element takes part by being a
/// direct child of the root with a "tabOrder" variable, counted from 1. Inactive and hidden ones are passed over.
#pragma once

#include <optional>
#include <vector>

#include "game/menu/menu_ids.h"
#include "game/menu/sbmenu/menu_base.h"

namespace menus {

class CTabOrder {
public:
    explicit CTabOrder(CMenuBase& menu) : m_menu(menu) {}

    /// Leaves the focus and its index as they are.
    void Build();
    /// After Build: the focus stays on its element while that can still take it, as on coming back to a screen, and
    /// otherwise goes to the first that can. The index follows. Nothing is drawn.
    void Restore();
    /// When the focused element can no longer take the focus, or nothing has it, the next one that can takes it, drawn
    /// lit. True when the focus moved.
    bool Settle();
    /// Null while nothing has the focus.
    OrmoPtr<IGameObject> GetFocused() const { return m_focused; }
    /// Draws the focused element lit, unless it is inactive.
    void Draw() const;

    /// For screens: the search goes round the ends.
    void CycleUp();
    void CycleDown();
    /// For popups: only a search that starts at an end goes round it.
    void StepUp();
    void StepDown();

    /// Once something has the focus, it follows the pointer onto an element.
    void FollowRollover(const Rollover& rollover);
    /// The pointer has left the focused element, which stays focused and lit.
    [[nodiscard]] bool IsLeftByPointer(const Rollover& rollover) const {
        return rollover.byPointer && !rollover.entered && m_focused == &rollover.element;
    }
    /// Nothing for an element that is inactive or not in the order. The one that had it is drawn normal again.
    void SetFocus(IGameObject& element);
    /// Nothing has the focus, and the one that had it is drawn normal; Restore then gives it to the first.
    void DropFocus();

private:
    [[nodiscard]] static bool CanTakeFocus(const IGameObject* element);
    int32_t GetSize() const { return static_cast<int32_t>(m_elements.size()); }
    /// The first place that can take the focus, from `start` on in steps of `step`.
    std::optional<int32_t> Search(int32_t start, int32_t step) const;
    void MoveTo(std::optional<int32_t> index);

    CMenuBase& m_menu;
    std::vector<OrmoPtr<IGameObject>> m_elements;  ///< Null where no child has that number.
    OrmoPtr<IGameObject> m_focused;
    int32_t m_index = 0;
};

}  // namespace menus
